#!/usr/bin/env bash
# The page end to end in headless chromium: tests/web/run.sh SITE [NAME...]
# SITE is the folder make web builds (build-web). Serves it on 127.0.0.1
# (ports 8740-8744) from the test's own node process, drives Debian's
# chromium over its DevTools pipe, and leaves nothing running: the e2e
# library ends whatever carries this run's mark, however the script ends.
# Screenshots go to SITE-shots (GONDRAVI_WEB_SHOTS sets another folder).
source "$(dirname "$0")/../e2e/lib.bash"
set -euo pipefail
site=$(realpath -m "${1:?usage: tests/web/run.sh SITE [NAME...]}")
shift
[ -f "$site/index.html" ] || e2e_fail "no page in $site (make web builds it)"
command -v "${GONDRAVI_CHROMIUM:-/usr/bin/chromium}" >/dev/null || e2e_fail "no chromium (scripts/deps.sh test installs it)"
shots=${GONDRAVI_WEB_SHOTS:-$site-shots}
export TMPDIR=$E2E_DIR
node "$(dirname "$0")/run.mjs" "$site" "$shots" "$@"
