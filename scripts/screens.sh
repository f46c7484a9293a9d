#!/usr/bin/env bash
# Screenshots of the settings panel, the play field with a game prepared and
# the end-of-game question, at scale 1 and 2: the Linux program in a private X
# server (Xvfb with openbox; QT_SCALE_FACTOR for 2) and the Windows program
# under Wine (96, 144 and 192 dpi, the last two at scale 2). Each is of one window's client area, taken where
# nothing moves, so two builds can be compared pixel for pixel:
#   scripts/screens.sh OUT [build/gondravi] [build-windows/gondravi.exe]
#   compare -metric AE before/x11-1-settings.png after/x11-1-settings.png null:
# A program that is not built is left out, with a line that says so.
root=$(cd "$(dirname "$0")/.." && pwd)
# Each desktop in a run of its own: a session of each ends with its script.
if [ "${1:-}" != --x11 ] && [ "${1:-}" != --wine ]; then
    set -euo pipefail
    "$0" --x11 "$@"
    "$0" --wine "$@"
    exit 0
fi
. "$root/scripts/wine-env.sh"
set -euo pipefail
mode=$1
out=$(realpath -m "$2")
game=$(realpath -m "${3:-$root/build/gondravi}")
exe=$(realpath -m "${4:-$root/build-windows/gondravi.exe}")
mkdir -p "$out"

# The client area of window $1 into $2.
shot_client() {
    local geometry
    geometry=$(xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
    import -window "$1" -crop "$geometry+0+0" +repage "$2"
}

# The question's window: under Wine the program's application window, named
# the same for its taskbar button, is mapped too, as one pixel.
question_window() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Gondravi$' 2>/dev/null); do
        xdotool getwindowgeometry "$id" | awk '/Geometry/ {split($2, s, "x"); exit !(s[1] >= 50 && s[2] >= 30)}' &&
            { echo "$id"; return 0; }
    done
    return 1
}

# The three phases of the program that has just shown E2E_WIN, at scale $2,
# named $1-<phase>.png; then No ends it.
shoot_phases() {
    local name=$1 scale=$2 ox oy question
    sleep 1
    shot_client "$E2E_WIN" "$out/$name-settings.png"
    read -r ox oy < <(e2e_client_origin "$E2E_WIN")
    xdotool mousemove $((ox + 168 * scale)) $((oy + 152 * scale)) click 1
    sleep 1
    # The pointer away from the field, where it would show in no shot.
    xdotool mousemove 0 0
    sleep 0.5
    shot_client "$E2E_WIN" "$out/$name-field.png"
    xdotool key space
    question=$(e2e_wait_for 60 question_window | tail -n 1) || e2e_fail "$name: no end-of-game question"
    sleep 1
    shot_client "$question" "$out/$name-question.png"
    xdotool key n
    e2e_wait_exit 20 "$name: after No, the game"
    echo "$name: settings, field and question"
}

if [ $mode = --x11 ] && [ -x "$game" ]; then
    e2e_start_x
    for scale in 1 2; do
        QT_SCALE_FACTOR=$scale e2e_launch "$game"
        shoot_phases "x11-$scale" "$scale"
    done
elif [ $mode = --x11 ]; then
    echo "x11: left out, $game is not built"
fi

if [ $mode = --wine ] && [ -f "$exe" ]; then
    wine_env_start
    for dpi in 96 144 192; do
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $dpi /f >/dev/null 2>&1
        wine "$exe" 2>>"$out/wine.log" &
        E2E_GAME=$!
        E2E_WIN=$(e2e_wait_window "Gondravi v.0.0" 20) || e2e_fail "wine-$dpi: the main window did not appear"
        shoot_phases "wine-$dpi" $(((dpi + 48) / 96))
    done
elif [ $mode = --wine ]; then
    echo "wine: left out, $exe is not built"
fi
