# Shared by the Wayland end-to-end scripts: the game under a real compositor,
# played and closed in every phase. Sourced after lib.bash, not run.
#
# A script provides, for its compositor:
#   wl_key NAME...          taps keys in the focused window
#   wl_up_down / wl_up_up   presses and releases Up
#   wl_shot FILE            a screenshot of the whole output
#   wl_origin               "x y" of the main window's client area
#   wl_question_open        true while the end-of-game question shows
#   wl_close                asks the compositor to close the main window
#   wl_main_focused         true once the main window has the keyboard
#   wl_focus_main           gives the main window the keyboard back after the
#                           question (a click where the compositor does not)

# Brightness of the ground line: white on the settings, dark once the field
# shows (the field sits at (8, 8) in the client area).
wl_ground() {
    read -r ox oy < <(wl_origin)
    e2e_mean "$1" 200 1 $((ox + 108)) $((oy + 177))
}

wl_field_shows() {
    wl_shot "$E2E_DIR/probe.png"
    awk -v g="$(wl_ground "$E2E_DIR/probe.png")" 'BEGIN { exit !(g < 0.6) }'
}

# Starts the game; fails unless its window and its tune file appear.
wl_launch() {
    "$1" 2>>"$E2E_DIR/game.log" &
    E2E_GAME=$!
    e2e_wait_for 20 wl_origin_known || e2e_fail "the main window did not appear"
    e2e_wait_for 10 wl_tune_written || e2e_fail "the tune's temporary file is missing"
    e2e_wait_for 10 wl_main_focused || e2e_fail "the main window did not get the keyboard"
}

wl_origin_known() { [ -n "$(wl_origin)" ]; }
wl_tune_written() { [ "$(ls "$TMPDIR" | wc -l)" -eq 1 ]; }

# MULAI has the focus after two Tabs from the speed; Space clicks it. Keys
# that come while the window is still giving its first control the focus can
# be lost, so the focus is moved on and Space tried again (on the target it
# at worst leaves no number, a game without a target, which still ends at a
# cactus).
wl_prepare() {
    wl_key Tab Tab space
    local attempt
    for attempt in 1 2 3; do
        e2e_wait_for 10 wl_field_shows && return 0
        wl_key Tab space
    done
    cp "$E2E_DIR/probe.png" "${E2E_SHOTS:-$PWD/e2e-shots}/failed-prepare.png" 2>/dev/null || true
    e2e_fail "MULAI did not bring the play field"
}

# A player's game: prepare, hold Up (the runner lifts), let go, run into a
# cactus, answer Yes (the high score shows), play again and answer No.
wl_play() {
    local shots=$1 game=$2
    mkdir -p "$shots"
    wl_launch "$game"
    wl_shot "$shots/1-settings.png"
    awk -v g="$(wl_ground "$shots/1-settings.png")" 'BEGIN { exit !(g > 0.9) }' ||
        e2e_fail "the settings do not show"
    wl_prepare
    wl_shot "$shots/2-prepared.png"
    read -r ox oy < <(wl_origin)
    local fx=$((ox + 8)) fy=$((oy + 8))

    wl_lift || e2e_fail "holding Up did not lift the runner"
    wl_shot "$shots/3-up.png"
    wl_up_up
    e2e_wait_for 60 wl_question_open || e2e_fail "the game did not end at a cactus"
    wl_shot "$shots/4-question.png"

    wl_key y
    e2e_wait_for 10 wl_question_closed || e2e_fail "Yes did not close the question"
    wl_shot "$shots/5-replay.png"
    local changed
    changed=$(compare -metric AE -extract 128x30+$((fx + 10))+$((fy + 12)) \
        "$shots/2-prepared.png" "$shots/5-replay.png" null: 2>&1 || true)
    [ "${changed%% *}" -gt 0 ] || e2e_fail "the high score did not show after Yes"

    wl_focus_main
    wl_key space
    e2e_wait_for 60 wl_question_open || e2e_fail "the second game did not end"
    wl_key n
    e2e_wait_exit 10 "after No, the game"
    [ "$E2E_CODE" -eq 0 ] || e2e_fail "exit code $E2E_CODE after No"
    [ -z "$(ls -A "$TMPDIR")" ] || e2e_fail "left behind after No: $(ls -A "$TMPDIR")"
}

wl_question_closed() { ! wl_question_open; }

# Holds Up until the runner shows lifted; a press that went astray is let go
# and made again.
wl_lift() {
    local attempt
    for attempt in 1 2 3; do
        wl_up_down
        e2e_wait_for 10 wl_runner_up && return 0
        wl_up_up
    done
    return 1
}

# The runner drawn high: its usual place on the ground is empty.
wl_runner_up() {
    wl_shot "$E2E_DIR/probe.png"
    read -r ox oy < <(wl_origin)
    local up ground
    up=$(e2e_mean "$E2E_DIR/probe.png" 40 44 $((ox + 33)) $((oy + 78)))
    ground=$(e2e_mean "$E2E_DIR/probe.png" 30 30 $((ox + 36)) $((oy + 136)))
    awk -v u="$up" -v g="$ground" 'BEGIN { exit !(u < 0.95 && g > 0.97) }'
}

# Brings a fresh game to a phase: settings, prepared, running (Up held) or
# question.
wl_reach() {
    [ "$1" = settings ] && return
    wl_prepare
    case $1 in
    running)
        wl_lift || e2e_fail "running: the runner did not lift"
        ;;
    question)
        wl_key space
        e2e_wait_for 60 wl_question_open || e2e_fail "question: the game did not end"
        ;;
    esac
}

# Ends the game in a phase by $2 (close: the compositor; TERM: the signal) and
# expects exit code 0 with nothing left in the temporary directory. A failure
# is counted and the next case goes on.
wl_close_case() {
    local phase=$1 how=$2 game=$3
    local name="$how while $phase"
    wl_launch "$game"
    wl_reach "$phase"
    if [ "$how" = close ]; then
        wl_close
    else
        kill -s "$how" "$E2E_GAME"
    fi
    if ! e2e_wait_for 10 wl_game_ended; then
        echo "FAIL: $name: still running after 10 s" >&2
        kill -KILL "$E2E_GAME" 2>/dev/null || true
        wait "$E2E_GAME" 2>/dev/null || true
        E2E_GAME=
        rm -rf "${TMPDIR:?}"/*
        wl_up_up
        WL_FAILED=$((WL_FAILED + 1))
        return
    fi
    e2e_wait_exit 1
    wl_up_up
    local left
    left=$(ls -A "$TMPDIR")
    if [ "$E2E_CODE" -ne 0 ] || [ -n "$left" ]; then
        echo "FAIL: $name: exit code $E2E_CODE, left behind: ${left:-nothing}" >&2
        rm -rf "${TMPDIR:?}"/*
        WL_FAILED=$((WL_FAILED + 1))
        return
    fi
    echo "$name: exit code 0, nothing left"
    WL_PASSED=$((WL_PASSED + 1))
}

wl_game_ended() { ! kill -0 "$E2E_GAME" 2>/dev/null; }
