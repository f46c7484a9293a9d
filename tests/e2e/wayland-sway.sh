#!/usr/bin/env bash
# The game as a native Wayland client of a headless sway, whose window
# manager draws the title bar: a player's game with keys sent by wtype, then
# the compositor's close and SIGTERM in every phase, the question phase again
# and again (Qt's Wayland connection once hung the exit there).
# sway refuses to run as root, so as root it runs as nobody.
# Screenshots of the game go to $E2E_SHOTS/sway (default: ./e2e-shots/sway).
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.bash"
. "$here/wayland.bash"

chmod 711 "$E2E_DIR" # sway's user passes through to its own folders
export TMPDIR=$E2E_DIR/tmp XDG_RUNTIME_DIR=$E2E_DIR/run
mkdir -p "$TMPDIR"
mkdir -m 700 -p "$XDG_RUNTIME_DIR" "$E2E_DIR/sway-run" "$E2E_DIR/sway-home"
as=()
if [ "$(id -u)" -eq 0 ]; then
    chown 65534:65534 "$E2E_DIR/sway-run" "$E2E_DIR/sway-home"
    as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
printf 'output * resolution 1024x768\nxwayland disable\n' >"$E2E_DIR/sway.conf"
chmod 644 "$E2E_DIR/sway.conf"
e2e_check_compositor sway "$E2E_DIR/sway-run" "${as[@]}"

env -u DISPLAY -u WAYLAND_DISPLAY HOME="$E2E_DIR/sway-home" XDG_RUNTIME_DIR="$E2E_DIR/sway-run" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    "${as[@]}" sway -c "$E2E_DIR/sway.conf" >"$E2E_DIR/sway.log" 2>&1 &
E2E_SWAY=$!
sway_up() {
    kill -0 "$E2E_SWAY" 2>/dev/null || { cat "$E2E_DIR/sway.log" >&2; e2e_fail "sway ended as it started"; }
    ls "$E2E_DIR"/sway-run/sway-ipc.*.sock >/dev/null 2>&1 && ls "$E2E_DIR"/sway-run/wayland-? >/dev/null 2>&1
}
e2e_wait_for 20 sway_up || { cat "$E2E_DIR/sway.log" >&2; e2e_fail "sway did not start"; }
# The game and the tools are root's: the socket is named by its full path,
# and the runtime directory stays the game's own.
WAYLAND_DISPLAY=$(ls "$E2E_DIR"/sway-run/wayland-? | head -n 1)
SWAYSOCK=$(ls "$E2E_DIR"/sway-run/sway-ipc.*.sock | head -n 1)
export WAYLAND_DISPLAY SWAYSOCK QT_QPA_PLATFORM=wayland SDL_AUDIODRIVER=dummy
unset DISPLAY
# A keyboard that stays: the game binds its keyboard when it starts, and each
# wtype's own keyboard lasts only as long as that wtype.
keep_keyboard() {
    if [ -z "${E2E_KEYBOARD:-}" ] || ! kill -0 "$E2E_KEYBOARD" 2>/dev/null; then
        wtype -s 86400000 &
        E2E_KEYBOARD=$!
    fi
}
keep_keyboard

wl_key() {
    local key
    keep_keyboard
    for key in "$@"; do
        wtype -k "$key"
    done
}
# Up stays down until wl_up_up ends the wtype that holds it.
wl_up_down() {
    keep_keyboard
    wtype -P Up -s 60000 -p Up &
    E2E_UP=$!
}
wl_up_up() {
    [ -n "${E2E_UP:-}" ] || return 0
    e2e_end "$E2E_UP"
    E2E_UP=
    # A keyboard that goes away with Up down leaves it down; a tap lifts it.
    wtype -k Up
}
wl_shot() { grim "$1"; }
wl_focus_main() { :; } # sway gives it back
# The game's window of that title (not one of a game that has just ended):
# "x y" of the client area, the container's rectangle plus the window's place
# in it, and whether it has the keyboard.
wl_window() {
    swaymsg -t get_tree | jq -r --arg title "$1" --argjson pid "${E2E_GAME:-0}" \
        '.. | objects | select(.name? == $title and .pid? == $pid)
         | "\(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y) \(.focused)"' | head -n 1
}
wl_origin() { wl_window "Gondravi v.0.0" | cut -d' ' -f1,2; }
wl_main_focused() { [ "$(wl_window "Gondravi v.0.0" | cut -d' ' -f3)" = true ]; }
wl_question_open() { [ -n "$(wl_window Gondravi)" ]; }
wl_close() { swaymsg "[pid=$E2E_GAME title=\"^Gondravi v\\.0\\.0\$\"] kill" >/dev/null; }

wl_play "${E2E_SHOTS:-$PWD/e2e-shots}/sway" "$game"
echo "a game played: Yes, then No"

WL_PASSED=1
WL_FAILED=0
for round in $(seq "${WL_ROUNDS:-1}"); do
    for phase in settings prepared running question; do
        for how in close TERM; do
            wl_close_case $phase $how "$game"
        done
    done
done
for round in $(seq "${WL_QUESTION_ROUNDS:-8}"); do
    wl_close_case question close "$game"
done
echo "$WL_PASSED passed, $WL_FAILED failed"
[ "$WL_FAILED" -eq 0 ]
