# Shared by the end-to-end scripts: a private X server with a window manager,
# screenshots, and pixel measures. Sourced, not run.

e2e_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Starts Xvfb on a free display and openbox on it (not with "nowm": a
# compositor in a full-screen window wants the screen to itself); fails (never
# skips) when the server cannot start. Xvfb chooses the display itself, so
# scripts started together never race for one, and names it once it takes
# clients: on a loaded machine that can take many seconds.
e2e_start_x() {
    E2E_DIR=$(mktemp -d /tmp/gondravi-e2e.XXXXXX)
    export TMPDIR=$E2E_DIR/tmp XDG_RUNTIME_DIR=$E2E_DIR/run
    mkdir -p "$TMPDIR"
    mkdir -m 700 -p "$XDG_RUNTIME_DIR"
    trap e2e_stop EXIT
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$E2E_DIR/display" >"$E2E_DIR/xvfb.log" 2>&1 &
    E2E_XVFB=$!
    local i
    for i in $(seq 600); do
        [ -s "$E2E_DIR/display" ] && break
        kill -0 $E2E_XVFB 2>/dev/null || break
        sleep 0.1
    done
    [ -s "$E2E_DIR/display" ] || e2e_fail "the X server did not start: $(cat "$E2E_DIR/xvfb.log")"
    export DISPLAY=:$(cat "$E2E_DIR/display")
    if [ "${1:-}" != nowm ]; then
        openbox >"$E2E_DIR/openbox.log" 2>&1 &
        E2E_WM=$!
        # The window manager is up once it has named itself on the root window.
        for i in $(seq 300); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
            sleep 0.1
        done
    fi
    unset QT_QPA_PLATFORM
    export SDL_AUDIODRIVER=dummy
}

# Ends what e2e_start_x and e2e_launch started; safe under set -e and when
# some of it has already ended.
e2e_stop() {
    local pid
    for pid in "${E2E_GAME:-}" "${E2E_WM:-}" "${E2E_XVFB:-}"; do
        [ -z "$pid" ] && continue
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    E2E_GAME= E2E_WM= E2E_XVFB=
    rm -rf "$E2E_DIR"
}

# Runs its arguments every 0.1 s until they succeed; fails after $1 seconds.
e2e_wait_for() {
    local seconds=$1 i
    shift
    for i in $(seq $((seconds * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Waits up to $2 seconds (default 10) for a window whose name matches
# exactly and prints its id.
e2e_wait_window() {
    local name=$1 i id
    for i in $(seq $((${2:-10} * 10))); do
        id=$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# The screen position of a window's client area: "x y".
e2e_client_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}'
}

e2e_shot() {
    import -window root "$1"
}

# Mean brightness (0 to 1) of a rectangle w x h at (x, y) of a screenshot.
e2e_mean() {
    convert "$1" -crop "$2x$3+$4+$5" +repage -colorspace Gray -format "%[fx:mean]" info:
}

# Starts the game in the background (E2E_GAME), its stderr to the log, and
# waits for its main window, whose id goes to E2E_WIN.
e2e_launch() {
    "$1" 2>>"$E2E_DIR/game.log" &
    E2E_GAME=$!
    E2E_WIN=$(e2e_wait_window "Gondravi v.0.0") || e2e_fail "the main window did not appear"
}

# Waits up to $1 seconds for the game to end and puts its exit code in
# E2E_CODE; fails when it is still running. Not in a subshell: only the
# shell that started the game can wait for it.
e2e_wait_exit() {
    local i
    for i in $(seq $(($1 * 10))); do
        kill -0 "$E2E_GAME" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$E2E_GAME" 2>/dev/null && e2e_fail "${2:-the game} is still running after $1 s"
    set +e
    wait "$E2E_GAME"
    E2E_CODE=$?
    set -e
    E2E_GAME=
}
