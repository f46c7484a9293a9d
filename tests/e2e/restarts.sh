#!/usr/bin/env bash
# A hundred starts and stops in a row: each run writes its tune file and
# deletes it again on SIGTERM, so nothing piles up in the temporary directory.
set -euo pipefail
game=$1
. "$(dirname "$0")/lib.bash"
export TMPDIR=$E2E_DIR/tmp XDG_RUNTIME_DIR=$E2E_DIR/run QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
mkdir -p "$TMPDIR"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
pid=

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for run in $(seq 100); do
    "$game" 2>>"$E2E_DIR/game.log" &
    pid=$!
    # Up once its tune file is written.
    for i in $(seq 100); do
        [ -n "$(ls -A "$TMPDIR")" ] && break
        kill -0 $pid 2>/dev/null || fail "run $run ended by itself"
        sleep 0.05
    done
    [ "$(ls -A "$TMPDIR" | wc -l)" -eq 1 ] || fail "run $run: $(ls -A "$TMPDIR" | wc -l) files at start"
    kill -TERM $pid
    set +e
    wait $pid
    code=$?
    set -e
    pid=
    [ $code -eq 0 ] || fail "run $run: exit code $code"
    left=$(ls -A "$TMPDIR")
    [ -z "$left" ] || fail "run $run left behind: $left"
done
echo "100 passed, 0 failed"
