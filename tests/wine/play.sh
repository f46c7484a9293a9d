#!/usr/bin/env bash
# The Windows program under Wine, played like tests/e2e/play.sh plays the
# Linux one: click MULAI, hold Up (the runner is up and the field moves), let
# go into a cactus, answer Yes to the question captioned "Gondravi", play
# again into a cactus and answer No; then a second run closed with Alt+F4 in
# the middle of a game, and a third ended by a log-off. Every run must end
# with exit code 0 and leave nothing in Wine's temporary folder. The tune is captured through an ALSA file
# device and measured with sox: sound while a game is prepared, silence
# while the question shows.
# Every step waits for the state it needs (a loaded machine may be slow);
# nothing depends on how long a step takes.
#   tests/wine/play.sh GAME.exe
# Screenshots and the program's error output go to $E2E_SHOTS/wine (default:
# ./e2e-shots/wine).
set -euo pipefail
game=$(realpath -e "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/wine-env.sh"
shots=${E2E_SHOTS:-$PWD/e2e-shots}/wine
mkdir -p "$shots"
rm -f "$shots"/*.png "$shots/game.log"
wine_env_start --capture

# A visible window with this exact name and a real size: the program's
# application window, named "Gondravi" for its taskbar button, is mapped too,
# as one pixel.
visible_window() {
    local id
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        xdotool getwindowgeometry "$id" | awk '/Geometry/ {split($2, s, "x"); exit !(s[1] >= 50 && s[2] >= 30)}' &&
            { echo "$id"; return 0; }
    done
    return 1
}
await_window() {
    local id
    id=$(e2e_wait_for "$2" visible_window "$1") || return 1
    echo "$id" | tail -n 1
}
one_tune_file() { [ "$(ls -A "$WINE_TEMP" | grep -c '\.mp3$')" -eq 1 ]; }
gone() { ! xdotool search --onlyvisible --name "^Gondravi\$" 2>/dev/null | grep -qx "$1"; }

# Starts the game: directly, or with "start" through Wine's start program,
# which ends with the game's Windows exit code however the game ended.
launch() {
    if [ "${1:-}" = start ]; then
        wine start /wait /unix "$game" 2>>"$shots/game.log" &
    else
        wine "$game" 2>>"$shots/game.log" &
    fi
    E2E_GAME=$!
    win=$(await_window "Gondravi v.0.0" 20) || e2e_fail "the main window did not appear"
    e2e_wait_for 30 one_tune_file || e2e_fail "the tune's temporary file is missing: $(ls -A "$WINE_TEMP")"
    read -r ox oy < <(e2e_client_origin "$win")
    # Play-field pixel (x, y) on the screen: the field sits at (8, 8) in the client area.
    fx=$((ox + 8))
    fy=$((oy + 8))
}

# Shot $1 and the brightness of the field's ground line in it.
ground_line() { e2e_mean "$1" 200 1 $((fx + 100)) $((fy + 169)); }
field_shown() {
    e2e_shot "$1"
    awk -v g="$(ground_line "$1")" 'BEGIN { exit !(g < 0.6) }'
}
# The runner's upper place dark, its ground place white (when no cactus
# passes there).
runner_up() {
    e2e_shot "$1"
    local up ground
    up=$(e2e_mean "$1" 40 44 $((fx + 25)) $((fy + 70)))
    ground=$(e2e_mean "$1" 30 30 $((fx + 28)) $((fy + 128)))
    awk -v u="$up" -v g="$ground" 'BEGIN { exit !(u < 0.95 && g > 0.97) }'
}
still_up() { awk -v u="$(e2e_mean "$1" 40 44 $((fx + 25)) $((fy + 70)))" 'BEGIN { exit !(u < 0.95) }'; }
# Shot $1's rectangle $2 (w x h + x + y) has the very pixels of shot $3's
# rectangle $4.
same_pixels() {
    convert "$1" -crop "$2" +repage "$E2E_DIR/a.png"
    convert "$3" -crop "$4" +repage "$E2E_DIR/b.png"
    local ae
    ae=$(compare -metric AE "$E2E_DIR/a.png" "$E2E_DIR/b.png" null: 2>&1 || true)
    [ "${ae%% *}" -eq 0 ]
}
# Shot $2 differs from $1 in the rectangle $3.
changed() {
    e2e_shot "$2"
    local ae
    ae=$(compare -metric AE -extract "$3" "$1" "$2" null: 2>&1 || true)
    [ "${ae%% *}" -gt 0 ]
}

# The capture: 16-bit stereo at 44100 Hz, 4 bytes a frame.
frame_bytes=4
second_bytes=$((44100 * frame_bytes))
captured() { stat -c %s "$WINE_CAPTURE" 2>/dev/null || echo 0; }
captured_at_least() { [ "$(captured)" -ge "$1" ]; }
# "rms peak seconds" of the capture's bytes from $1 to $2.
tune_figures() {
    local from=$(($1 / frame_bytes * frame_bytes)) to=$(($2 / frame_bytes * frame_bytes))
    if [ "$to" -le "$from" ]; then
        echo "0 0 0"
        return
    fi
    dd if="$WINE_CAPTURE" iflag=skip_bytes,count_bytes skip=$from count=$((to - from)) bs=64K status=none |
        sox -t raw -e signed-integer -b 16 -c 2 -r 44100 - -n stat 2>&1 |
        awk '/^RMS +amplitude/ {r=$3} /^Maximum amplitude/ {m=$3} /^Length/ {l=$3} END {print r, m, l}'
}
# The figures of the next $1 seconds of sound from now on, after skipping
# $2 seconds of it, waiting at most $3 seconds for them: a device that is
# closed or stopped may write nothing at all.
next_sound() {
    local start=$(($(captured) + $2 * second_bytes)) want=$(($1 * second_bytes))
    e2e_wait_for "$3" captured_at_least $((start + want)) || true
    tune_figures "$start" "$(($(captured) < start + want ? $(captured) : start + want))"
}
loud() { awk -v r="$1" 'BEGIN { exit !(r > 0.01) }'; }
silent() { awk -v p="$1" 'BEGIN { exit !(p < 0.001) }'; }

# --- First run: a game, Yes, a second game, No.
launch
e2e_shot "$shots/1-settings.png"
awk -v g="$(ground_line "$shots/1-settings.png")" 'BEGIN { exit !(g > 0.9) }' ||
    e2e_fail "the settings panel is not what shows first"

xdotool mousemove $((ox + 168)) $((oy + 152)) click 1
e2e_wait_for 30 field_shown "$shots/2-prepared.png" || e2e_fail "MULAI did not show the play field"
read -r rms peak seconds < <(next_sound 2 1 60)
echo "tune while a game is prepared: RMS $rms, peak $peak over $seconds s"
loud "$rms" || e2e_fail "the tune is silent while a game is prepared (RMS $rms)"

# Up starts the game with the runner lifted; held, it flies over every cactus.
xdotool windowactivate --sync "$win"
xdotool keydown Up
e2e_wait_for 30 runner_up "$shots/3-up.png" || { xdotool keyup Up; e2e_fail "holding Up did not lift the runner"; }
e2e_wait_for 30 changed "$shots/3-up.png" "$shots/4-moved.png" 320x180+$fx+$fy ||
    { xdotool keyup Up; e2e_fail "the field did not move"; }
still_up "$shots/4-moved.png" || { xdotool keyup Up; e2e_fail "the runner came down while Up was held"; }
xdotool keyup Up

box=$(await_window "Gondravi" 120) || e2e_fail "no end-of-game question captioned Gondravi"
e2e_shot "$shots/5-question.png"
read -r rms peak seconds < <(next_sound 2 1 10)
if [ "$seconds" = 0 ]; then
    echo "tune while the question shows: no sound written for 10 s"
else
    echo "tune while the question shows: RMS $rms, peak $peak over $seconds s"
fi
silent "$peak" || e2e_fail "the tune plays on while the question shows (peak $peak)"

# Yes: the score back to 00000 and, when the game scored, the high score no
# longer 00000 (which of its last points count is the score rules' business);
# the tune plays again, the next key starts a game. The digits' places, from
# the stored layout, on the question's screenshot above its box.
score_digits=80x24+$((fx + 231))+$((fy + 12))
hi_digits=80x24+$((fx + 58))+$((fy + 12))
scored=yes
same_pixels "$shots/5-question.png" "$score_digits" "$shots/2-prepared.png" "$score_digits" && scored=no
replayed() {
    e2e_shot "$shots/6-replay.png"
    same_pixels "$shots/6-replay.png" "$score_digits" "$shots/2-prepared.png" "$score_digits" &&
        { [ $scored = no ] || ! same_pixels "$shots/6-replay.png" "$hi_digits" "$shots/2-prepared.png" "$hi_digits"; }
}
xdotool windowactivate --sync "$box" key y || true
e2e_wait_for 30 gone "$box" || e2e_fail "Yes did not close the question"
e2e_wait_for 30 replayed || e2e_fail "after Yes the score is not 00000 or the high score is (the game scored: $scored)"
read -r rms peak seconds < <(next_sound 2 1 60)
echo "tune after Yes: RMS $rms, peak $peak over $seconds s"
loud "$rms" || e2e_fail "the tune is silent after Yes (RMS $rms)"
xdotool windowactivate --sync "$win" key space
box=$(await_window "Gondravi" 120) || e2e_fail "the second game did not end"
e2e_shot "$shots/7-question.png"
xdotool windowactivate --sync "$box" key n || true
e2e_wait_exit 60 "after No, the game"
[ "$E2E_CODE" -eq 0 ] || e2e_fail "after No: exit code $E2E_CODE"
[ -z "$(ls -A "$WINE_TEMP")" ] || e2e_fail "after No, left behind: $(ls -A "$WINE_TEMP")"
echo "No: exit code 0, nothing left"

# --- Second run: closed with Alt+F4 while a game runs.
launch
xdotool mousemove $((ox + 168)) $((oy + 152)) click 1
e2e_wait_for 30 field_shown "$shots/8-prepared.png" || e2e_fail "MULAI did not show the play field"
xdotool windowactivate --sync "$win"
xdotool keydown Up
e2e_wait_for 30 runner_up "$shots/9-running.png" || { xdotool keyup Up; e2e_fail "the second run's game did not start"; }
# Up stays held, so no cactus can end the game before the window closes.
xdotool key --clearmodifiers alt+F4
e2e_wait_exit 60 "after Alt+F4, the game"
xdotool keyup Up
[ "$E2E_CODE" -eq 0 ] || e2e_fail "after Alt+F4: exit code $E2E_CODE"
[ -z "$(ls -A "$WINE_TEMP")" ] || e2e_fail "after Alt+F4, left behind: $(ls -A "$WINE_TEMP")"
echo "Alt+F4: exit code 0, nothing left"

# --- Third run: the user logs off while a game is prepared, the tune
# playing. Wine's end of the session sends the query and the end of the
# session to every window, and kills (status 137) what still runs a moment
# later: the program started directly must end by itself, with 0, its file
# deleted.
launch
xdotool mousemove $((ox + 168)) $((oy + 152)) click 1
e2e_wait_for 30 field_shown "$shots/10-prepared.png" || e2e_fail "MULAI did not show the play field"
wine wineboot --end-session || e2e_fail "Wine could not end the session"
e2e_wait_exit 60 "after the end of the session, the game"
[ "$E2E_CODE" -eq 0 ] || e2e_fail "after the end of the session: exit code $E2E_CODE"
[ -z "$(ls -A "$WINE_TEMP")" ] || e2e_fail "after the end of the session, left behind: $(ls -A "$WINE_TEMP")"
echo "end of session: exit code 0, nothing left"
echo "3 passed, 0 failed"
