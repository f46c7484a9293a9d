#!/usr/bin/env bash
# The game under Weston, which runs as a window of the private X server and so
# takes xdotool's keys and pointer like any X client. Weston draws no title
# bars for Wayland windows, so the game goes to its X server (XWayland), where
# Weston's window manager draws a bar with a close button only; asked for
# Wayland it gets Qt's own bar, and there it plays a game, is closed from the
# bar and by SIGTERM in every phase, and its maximise button leaves it as it
# was. Screenshots go to $E2E_SHOTS/weston (default: ./e2e-shots/weston).
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.bash"
. "$here/wayland.bash"
shots=${E2E_SHOTS:-$PWD/e2e-shots}/weston
mkdir -p "$shots"

e2e_start_x nowm
e2e_check_compositor Weston "$XDG_RUNTIME_DIR"
read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')
# The screen's size, at its corner: no window manager is needed to place it.
weston --backend=x11-backend.so --width="$screen_w" --height="$screen_h" --use-pixman --idle-time=0 \
    --socket=gondravi-weston --xwayland >"$E2E_DIR/weston.log" 2>&1 &
E2E_WESTON=$!
weston_up() {
    kill -0 "$E2E_WESTON" 2>/dev/null || { cat "$E2E_DIR/weston.log" >&2; e2e_fail "weston ended as it started"; }
    [ -S "$XDG_RUNTIME_DIR/gondravi-weston" ] && grep -q "xserver listening on display" "$E2E_DIR/weston.log"
}
e2e_wait_for 20 weston_up || { cat "$E2E_DIR/weston.log" >&2; e2e_fail "weston did not start"; }
xwayland=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$E2E_DIR/weston.log" | head -n 1)
export WAYLAND_DISPLAY=gondravi-weston

# Weston follows the X pointer by its moves, not by where it is: a sweep from
# the far corner to the near one brings both to (0, 0), and from there on
# positions agree.
xdotool mousemove $((screen_w - 1)) $((screen_h - 1))
sleep 0.2
xdotool mousemove 0 0
sleep 0.2
# Rests on the panel, out of the screenshots' way.
park() { xdotool mousemove $((screen_w / 2)) 2; }
park

# Wayland asked for: Qt draws the bar (margins 3, 30, 3, 3).
export QT_QPA_PLATFORM=wayland SDL_AUDIODRIVER=dummy
wl_key() { xdotool key "$@"; }
wl_up_down() { xdotool keydown Up; }
wl_up_up() { xdotool keyup Up; }
wl_shot() { import -window root "$1"; }
# The bounding box of what is bright below the panel (32 pixels): "x y width height".
frame() {
    convert "$1" -crop "${screen_w}x$((screen_h - 32))+0+32" -threshold 90% -trim -format '%X %Y %w %h' info:
}
# The window is the one bright thing below the panel while no question shows;
# found once a game and kept.
wl_origin() {
    if [ ! -s "$E2E_DIR/origin" ]; then
        import -window root "$E2E_DIR/find.png"
        frame "$E2E_DIR/find.png" 2>/dev/null |
            awk '$3 > 300 && $3 < 400 && $4 > 200 && $4 < 300 {print $1 + 3, $2 + 30, $3}' \
                >"$E2E_DIR/origin" || true
    fi
    awk '{print $1, $2}' "$E2E_DIR/origin"
}
# The question's icon is the one coloured thing on the screen.
wl_question_open() {
    import -window root "$E2E_DIR/question.png"
    awk -v n="$(convert "$E2E_DIR/question.png" -scale 25% -colorspace HCL -channel G -separate +channel \
        -threshold 40% -format '%[fx:mean*w*h]' info:)" 'BEGIN { exit !(n > 10) }'
}
# The bar's close button: 17 pixels in from the right, 15 down from its top.
bar_button() {
    read -r ox oy width < "$E2E_DIR/origin"
    echo $((ox - 3 + width - 17 - 25 * $1)) $((oy - 30 + 15))
}
# Weston leaves the keyboard with nobody when the question closes.
wl_focus_main() {
    read -r ox oy < <(wl_origin)
    xdotool mousemove $((ox + 168)) $((oy + 100))
    sleep 0.2
    xdotool click 1
    park
}
wl_close() {
    read -r x y < <(bar_button 0)
    xdotool mousemove "$x" "$y"
    sleep 0.2
    xdotool click 1
    park
}
# Nothing bright below the panel: the last game's window has faded out.
screen_clear() {
    import -window root "$E2E_DIR/clear.png"
    [ "$(frame "$E2E_DIR/clear.png" 2>/dev/null)" = "-1 -1 1 1" ]
}
wl_launch() {
    rm -f "$E2E_DIR/origin"
    e2e_wait_for 20 screen_clear || e2e_fail "a window stays on the screen"
    env -u DISPLAY "$1" 2>>"$E2E_DIR/game.log" &
    E2E_GAME=$!
    e2e_wait_for 20 wl_origin_known || e2e_fail "the main window did not appear"
    e2e_wait_for 10 wl_tune_written || e2e_fail "the tune's temporary file is missing"
}

# Two screenshots of the client area a moment apart agree (nothing fades or
# moves); the second stays as $1.
settled() {
    read -r ox oy < <(wl_origin)
    import -window root "$E2E_DIR/settle.png"
    sleep 0.3
    import -window root "$1"
    local d
    d=$(compare -metric AE -extract 336x219+$ox+$oy "$E2E_DIR/settle.png" "$1" null: 2>&1 || true)
    [ "${d%% *}" -eq 0 ]
}

# Maximise asks Weston for the whole screen, which the fixed size cannot take:
# the window is put back (the protocol log shows both requests) where it was,
# as it was, and the game goes on.
WAYLAND_DEBUG=client wl_launch "$game"
e2e_wait_for 20 settled "$shots/maximise-before.png" || e2e_fail "the window does not settle"
read -r x y < <(bar_button 1)
xdotool mousemove "$x" "$y"
sleep 0.2
xdotool click 1
park
e2e_wait_for 20 settled "$shots/maximise-after.png" || e2e_fail "the window does not settle after maximise"
kill -0 "$E2E_GAME" 2>/dev/null || e2e_fail "maximise ended the game: $(tail -n 2 "$E2E_DIR/game.log")"
[ "$(frame "$shots/maximise-after.png")" = "$(frame "$shots/maximise-before.png")" ] ||
    e2e_fail "after maximise the window is at $(frame "$shots/maximise-after.png"), was at $(frame "$shots/maximise-before.png")"
grep -q 'xdg_toplevel@[0-9]*\.set_maximized()' "$E2E_DIR/game.log" &&
    grep -q 'xdg_toplevel@[0-9]*\.unset_maximized()' "$E2E_DIR/game.log" ||
    e2e_fail "maximise was not asked for and put back"
kill -TERM "$E2E_GAME"
e2e_wait_exit 10
[ "$E2E_CODE" -eq 0 ] && [ -z "$(ls -A "$TMPDIR")" ] ||
    e2e_fail "after maximise, SIGTERM: exit code $E2E_CODE, left behind: $(ls -A "$TMPDIR")"
echo "maximise on Qt's bar: the window stays as it was"

wl_play "$shots" "$game"
echo "a game played: Yes, then No"

WL_PASSED=2
WL_FAILED=0
for round in $(seq "${WL_ROUNDS:-1}"); do
    # With the question open the main window's close button does nothing
    # until it is answered, and Weston has no close of its own: SIGTERM only.
    for phase in settings prepared running question; do
        for how in close TERM; do
            [ "$phase" = question ] && [ "$how" = close ] && continue
            wl_close_case $phase $how "$game"
        done
    done
done
for round in $(seq "${WL_QUESTION_ROUNDS:-4}"); do
    wl_close_case question TERM "$game"
done
# Last (its window lingers on the screen a while): without QT_QPA_PLATFORM
# the game picks the X server and is an X11 client there.
env -u QT_QPA_PLATFORM DISPLAY=$xwayland "$game" 2>>"$E2E_DIR/game.log" &
E2E_GAME=$!
xwin=$(DISPLAY=$xwayland e2e_wait_window "Gondravi v.0.0") ||
    e2e_fail "without a title bar from Weston the game did not open on its X server"
e2e_wait_for 10 wl_tune_written || e2e_fail "the tune's temporary file is missing"
sleep 0.5
e2e_shot "$shots/xwayland.png"
kill -TERM "$E2E_GAME"
e2e_wait_exit 10 "on XWayland after SIGTERM, the game"
[ "$E2E_CODE" -eq 0 ] && [ -z "$(ls -A "$TMPDIR")" ] ||
    e2e_fail "on XWayland: exit code $E2E_CODE, left behind: $(ls -A "$TMPDIR")"
echo "the game chose XWayland under Weston; SIGTERM: exit code 0, nothing left"
WL_PASSED=$((WL_PASSED + 1))

echo "$WL_PASSED passed, $WL_FAILED failed"
[ "$WL_FAILED" -eq 0 ]
