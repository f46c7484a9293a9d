#!/usr/bin/env bash
# A player's game in a real X server: start the program, click MULAI, hold Up
# over the first cactus, let the score run, meet the second cactus, answer
# Yes, play a second game into a cactus and answer No.
# Screenshots of each step go to $E2E_SHOTS (default: ./e2e-shots).
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.bash"
shots=${E2E_SHOTS:-$PWD/e2e-shots}
mkdir -p "$shots"

e2e_start_x
"$game" 2>"$E2E_DIR/game.log" &
E2E_GAME=$!
win=$(e2e_wait_window "Gondravi v.0.0") || e2e_fail "the main window did not appear"
sleep 0.5
read -r ox oy < <(e2e_client_origin "$win")
# Play-field pixel (x, y) on the screen: the field sits at (8, 8) in the client area.
fx=$((ox + 8))
fy=$((oy + 8))
[ "$(ls "$TMPDIR" | wc -l)" -eq 1 ] || e2e_fail "the tune's temporary file is missing"

e2e_shot "$shots/1-settings.png"
ground_before=$(e2e_mean "$shots/1-settings.png" 200 1 $((fx + 100)) $((fy + 169)))

xdotool mousemove $((ox + 168)) $((oy + 152)) click 1
sleep 0.7
e2e_shot "$shots/2-prepared.png"
ground_after=$(e2e_mean "$shots/2-prepared.png" 200 1 $((fx + 100)) $((fy + 169)))
awk -v b="$ground_before" -v a="$ground_after" 'BEGIN { exit !(b > 0.9 && a < 0.6) }' ||
    e2e_fail "the play field did not replace the settings (ground line $ground_before -> $ground_after)"

# Up starts the game with the runner lifted over the first cactus. The steps
# keep to a clock from that press: cactus A passes the runner after about
# 0.55 s, cactus B reaches it after about 1.5 s.
xdotool keydown Up
start=$(date +%s.%N)
at() { sleep "$(awk -v s="$start" -v t="$1" -v now="$(date +%s.%N)" 'BEGIN { d = s + t - now; print (d > 0 ? d : 0) }')"; }
at 0.25
e2e_shot "$shots/3-up.png"
up_area=$(e2e_mean "$shots/3-up.png" 40 44 $((fx + 25)) $((fy + 70)))
ground_area=$(e2e_mean "$shots/3-up.png" 30 30 $((fx + 28)) $((fy + 128)))
awk -v u="$up_area" -v g="$ground_area" 'BEGIN { exit !(u < 0.95 && g > 0.97) }' ||
    e2e_fail "holding Up did not lift the runner (up $up_area, ground $ground_area)"
at 0.5
e2e_shot "$shots/4-moved.png"
moved=$(compare -metric AE "$shots/3-up.png" "$shots/4-moved.png" null: 2>&1 || true)
[ "${moved%% *}" -gt 0 ] || e2e_fail "the field did not move"

# Land once the first cactus has passed; the score counts until the second one.
at 0.75
xdotool keyup Up
at 0.85
e2e_shot "$shots/5-landed.png"
at 1.25
e2e_shot "$shots/6-scoring.png"
xdotool search --onlyvisible --name "^Gondravi\$" >/dev/null 2>&1 && e2e_fail "the game ended too early"
score_changed=$(compare -metric AE -extract 80x30+$((fx + 231))+$((fy + 12)) \
    "$shots/5-landed.png" "$shots/6-scoring.png" null: 2>&1 || true)
[ "${score_changed%% *}" -gt 0 ] || e2e_fail "the score did not rise"

box=$(e2e_wait_window "Gondravi") || e2e_fail "no end-of-game question captioned Gondravi"
sleep 0.3
e2e_shot "$shots/7-question.png"

# Yes: the high score shows, and the next key starts the second game.
xdotool windowactivate --sync "$box" key y || true
sleep 0.7
xdotool search --onlyvisible --name "^Gondravi\$" >/dev/null 2>&1 && e2e_fail "Yes did not close the question"
e2e_shot "$shots/8-replay.png"
hi_changed=$(compare -metric AE -extract 128x30+$((fx + 10))+$((fy + 12)) \
    "$shots/2-prepared.png" "$shots/8-replay.png" null: 2>&1 || true)
[ "${hi_changed%% *}" -gt 0 ] || e2e_fail "the high score did not show after Yes"
xdotool windowactivate --sync "$win" key space
box=$(e2e_wait_window "Gondravi") || e2e_fail "the second game did not end"
sleep 0.3
xdotool windowactivate --sync "$box" key n || true
e2e_wait_exit 5 "after No, the game"
[ "$E2E_CODE" -eq 0 ] || e2e_fail "exit code $E2E_CODE"
[ -z "$(ls -A "$TMPDIR")" ] || e2e_fail "left behind: $(ls -A "$TMPDIR")"
echo "1 passed, 0 failed"
