#!/usr/bin/env bash
# A test program of the shared layer in a page of headless chromium:
# tests/web/layer.sh PROGRAM.js [GTEST-ARGUMENTS...]. Serves the program's
# folder on 127.0.0.1 (ports 8770-8779), prints the tests' output and exits
# with their verdict; nothing it started outlives it (tests/e2e/lib.bash).
source "$(dirname "$0")/../e2e/lib.bash"
set -euo pipefail
program=$(realpath -m "${1:?usage: tests/web/layer.sh PROGRAM.js [GTEST-ARGUMENTS...]}")
shift
[ -f "$program" ] || e2e_fail "no test program $program"
command -v "${GONDRAVI_CHROMIUM:-/usr/bin/chromium}" >/dev/null || e2e_fail "no chromium (scripts/deps.sh test installs it)"
export TMPDIR=$E2E_DIR
node "$(dirname "$0")/layer.mjs" "$program" "$@"
