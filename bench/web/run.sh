#!/usr/bin/env bash
# make bench's web table: the game's page against the floor page, in
# headless chromium. bench/web/run.sh WORK [SITE]
# WORK is a scratch folder; SITE the game's page (default: build-web, which
# make web builds first). BENCH_WEB_LOADS (7) sets the page loads of each
# for the first frame, BENCH_WEB_RUNS (3) the runs of play and BENCH_SECONDS
# (10) their length. A missing browser or compiler gives a note, not a failure.
source "$(dirname "$0")/../../tests/e2e/lib.bash"
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(realpath -m "${1:?usage: bench/web/run.sh WORK [SITE]}")
site=${2:-$root/build-web}
mkdir -p "$work"
export TMPDIR=$E2E_DIR

note() {
    echo
    echo "Web page: not measured: $*"
    exit 0
}

# make web also installs the browser and the compiler (scripts/deps.sh web).
if [ -z "${2:-}" ] && grep -q '^web:' "$root/Makefile"; then
    echo "building the web page (make web)..." >&2
    make -C "$root" --no-print-directory web >"$work/web.log" 2>&1 || note "make web failed (see $work/web.log)"
fi
command -v "${GONDRAVI_CHROMIUM:-/usr/bin/chromium}" >/dev/null || note "no chromium here"
command -v em++ >/dev/null || note "no emscripten here (make web installs it)"
[ -f "$site/index.html" ] || note "no page in $site"
echo "building the floor page..." >&2
"$root/bench/web/build-floor.sh" "$work/floor" >"$work/floor.log" 2>&1 ||
    note "the floor page did not build: $(tail -n 3 "$work/floor.log")"
node "$root/bench/web/bench.mjs" "$(realpath "$site")" "$work/floor/site" \
    --loads "${BENCH_WEB_LOADS:-7}" --runs "${BENCH_WEB_RUNS:-3}" --seconds "${BENCH_SECONDS:-10}"
