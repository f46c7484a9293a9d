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

# The question: no close (0x20), minimise (0x08) or maximise (0x10) asked of
# the window manager, a close from the desktop ignored, and No still ends it.
e2e_launch "$game"
sleep 0.3
e2e_reach question
functions=$(motif_functions "$E2E_QUESTION")
if [ $((functions & 0x38)) -ne 0 ]; then
    e2e_case_failed "the question allows close, minimise or maximise (Motif functions $functions)"
else
    wmctrl -i -c "$E2E_QUESTION"
    sleep 1
    if ! xdotool search --onlyvisible --name '^Gondravi$' >/dev/null; then
        e2e_case_failed "a close from the desktop took the question away"
    else
        xdotool key n
        e2e_wait_exit 5 "after No, the game"
        if [ "$E2E_CODE" -ne 0 ] || [ -n "$(ls -A "$TMPDIR")" ]; then
            e2e_case_failed "the question: exit code $E2E_CODE after No, left: $(ls -A "$TMPDIR")"
        else
            e2e_case_passed "the question: no close, minimise or maximise asked; a close ignored; No answers it"
        fi
    fi
fi

for phase in settings prepared running question; do
    for how in close alt+F4 destroy; do
        # Alt+F4 reaches the active window, which is the question while it shows.
        [ "$phase" = question ] && [ "$how" = alt+F4 ] && continue
        e2e_launch "$game"
        sleep 0.3
        e2e_reach $phase
        case $how in
        close) wmctrl -i -c "$E2E_WIN" ;;
        alt+F4)
            xdotool windowactivate --sync "$E2E_WIN" 2>/dev/null || true
            xdotool key alt+F4
            ;;
        destroy) xdotool windowclose "$E2E_WIN" ;;
        esac
        e2e_expect_clean_end "$how while $phase"
    done
done
e2e_cases_done
