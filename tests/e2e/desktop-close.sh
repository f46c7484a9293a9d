#!/usr/bin/env bash
# The X11 desktop ending the game in every phase: the window manager's close
# (what its title bar button, its menu and a task bar send), Alt+F4 on the
# main window, and the main window destroyed outright. Each ends the program
# with exit code 0 and nothing left in the temporary directory, the
# end-of-game question included, whose owner takes no input. The question
# itself asks for no close, minimise or maximise, and ignores a close: only
# its buttons answer it.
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
        E2E_QUESTION=$(e2e_wait_window "Gondravi") || e2e_fail "no end-of-game question"
        ;;
    esac
}

# The functions a window's Motif hints allow (all when it names none).
motif_functions() {
    local hints
    hints=$(xprop -id "$1" _MOTIF_WM_HINTS | sed -n 's/.*= //p' | tr -d ' ')
    IFS=, read -r flags functions _ <<<"$hints"
    if [ -z "$hints" ] || [ $((flags & 1)) -eq 0 ] || [ $((functions & 1)) -ne 0 ]; then
        echo $((0x3e))
    else
        echo $((functions))
    fi
}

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

# The question: no close (0x20), minimise (0x08) or maximise (0x10) asked of
# the window manager, a close from the desktop ignored, and No still ends it.
e2e_launch "$game"
sleep 0.3
reach question
functions=$(motif_functions "$E2E_QUESTION")
if [ $((functions & 0x38)) -ne 0 ]; then
    note_failure "the question allows close, minimise or maximise (Motif functions $functions)"
else
    wmctrl -i -c "$E2E_QUESTION"
    sleep 1
    if ! xdotool search --onlyvisible --name '^Gondravi$' >/dev/null; then
        note_failure "a close from the desktop took the question away"
    else
        xdotool key n
        e2e_wait_exit 5 "after No, the game"
        if [ "$E2E_CODE" -ne 0 ] || [ -n "$(ls -A "$TMPDIR")" ]; then
            note_failure "the question: exit code $E2E_CODE after No, left: $(ls -A "$TMPDIR")"
        else
            echo "the question: no close, minimise or maximise asked; a close ignored; No answers it"
            passed=$((passed + 1))
        fi
    fi
fi

for phase in settings prepared running question; do
    for how in close alt+F4 destroy; do
        # Alt+F4 reaches the active window, which is the question while it shows.
        [ "$phase" = question ] && [ "$how" = alt+F4 ] && continue
        case_name="$how while $phase"
        e2e_launch "$game"
        sleep 0.3
        reach $phase
        case $how in
        close) wmctrl -i -c "$E2E_WIN" ;;
        alt+F4)
            xdotool windowactivate --sync "$E2E_WIN" 2>/dev/null || true
            xdotool key alt+F4
            ;;
        destroy) xdotool windowclose "$E2E_WIN" ;;
        esac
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
