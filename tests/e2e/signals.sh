#!/usr/bin/env bash
# The system's requests to end (SIGTERM, SIGHUP, SIGINT) in every phase of the
# program: on the settings, with a game prepared, with a game running and with
# the end-of-game question open. Each must end the program with exit code 0
# and leave nothing in the temporary directory.
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.bash"

e2e_start_x

# Brings the fresh program to the phase named.
reach() {
    read -r ox oy < <(e2e_client_origin "$E2E_WIN")
    [ "$(ls "$TMPDIR" | wc -l)" -eq 1 ] || e2e_fail "$1: no tune file"
    [ "$1" = settings ] && return
    xdotool mousemove $((ox + 168)) $((oy + 152)) click 1
    sleep 0.5
    case $1 in
    prepared) ;;
    running)
        # Up held: the runner flies over every cactus and the game goes on.
        xdotool keydown Up
        sleep 0.5
        ;;
    question)
        xdotool key space
        e2e_wait_window "Gondravi" >/dev/null || e2e_fail "no end-of-game question"
        ;;
    esac
}

# A failure is noted and the next case goes on, so one run shows every case.
passed=0
failed=0
note_failure() {
    echo "FAIL: $*" >&2
    failed=$((failed + 1))
    if [ -n "${E2E_GAME:-}" ]; then
        kill -KILL "$E2E_GAME" 2>/dev/null || true
        wait "$E2E_GAME" 2>/dev/null || true
    fi
    E2E_GAME=
    rm -f "$TMPDIR"/*
}

for phase in settings prepared running question; do
    for signal in TERM HUP INT; do
        case_name="SIG$signal while $phase"
        e2e_launch "$game"
        sleep 0.3
        reach $phase
        kill -s $signal "$E2E_GAME"
        for i in $(seq 50); do
            kill -0 "$E2E_GAME" 2>/dev/null || break
            sleep 0.1
        done
        xdotool keyup Up 2>/dev/null || true
        if kill -0 "$E2E_GAME" 2>/dev/null; then
            note_failure "$case_name: still running after 5 s (left: $(ls -A "$TMPDIR"))"
            continue
        fi
        e2e_wait_exit 1
        left=$(ls -A "$TMPDIR")
        if [ "$E2E_CODE" -ne 0 ] || [ -n "$left" ]; then
            note_failure "$case_name: exit code $E2E_CODE, left behind: ${left:-nothing}"
            continue
        fi
        echo "$case_name: exit code 0, nothing left"
        passed=$((passed + 1))
    done
done
echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
