# Shared by the end-to-end scripts: a private X server with a window manager,
# screenshots, and pixel measures. Sourced, not run.
#
# Sourcing it also guards the script: however the script ends, nothing it
# started outlives it. Every process it starts, its own subshells included,
# carries the script's token in GONDRAVI_E2E_RUN, which survives forks, new
# sessions and a changed user where the process tree does not (wineserver
# leaves it at once). On exit the script ends them all; when it is killed
# outright (ctest's timeout sends SIGSTOP and SIGKILL to the script's process
# tree, so no trap runs; `timeout -s KILL` kills the script alone) a watchdog
# outside the tree does it. For the token to reach the script's own environment
# the script is started again once, with the same arguments; sourcing must
# therefore come before anything that leaves a trace.

# The processes marked with token $1, but this shell: the subshell that reads
# them becomes a grep without the mark, so nothing transient is listed.
e2e_marked() {
    local file
    E2E_MARKED=()
    while IFS= read -r file; do
        file=${file#/proc/}
        file=${file%/environ}
        [ "$file" = $$ ] || [ "$file" = "$BASHPID" ] || E2E_MARKED+=("$file")
    done < <(exec env -u GONDRAVI_E2E_RUN grep -lsz -E "^GONDRAVI_E2E_RUN=(.* )?$1( .*)?\$" /proc/[0-9]*/environ)
}

# Ends every process marked with token $1: SIGTERM, SIGKILL to what is left
# after 2 s. Never waits longer than that and a moment more.
e2e_sweep() {
    local i
    e2e_marked "$1"
    [ ${#E2E_MARKED[@]} -gt 0 ] || return 0
    kill -TERM "${E2E_MARKED[@]}" 2>/dev/null || true
    for i in $(seq 20); do
        sleep 0.1
        e2e_marked "$1"
        [ ${#E2E_MARKED[@]} -gt 0 ] || return 0
    done
    kill -CONT "${E2E_MARKED[@]}" 2>/dev/null || true
    kill -KILL "${E2E_MARKED[@]}" 2>/dev/null || true
}

# Removes the script's folder and what it listed in it to be removed.
e2e_remove() {
    local dir=$1 path
    [ -n "$dir" ] && [ -d "$dir" ] || return 0
    if [ -f "$dir/remove" ]; then
        while IFS= read -r path; do
            rm -rf "$path"
        done <"$dir/remove"
    fi
    rm -rf "$dir"
}

# Run outside the script's process tree: waits for the script ($1, started at
# $2 in clock ticks, so a reused number is not mistaken for it) to end, then
# ends what carries its token ($3) and removes its folder ($4).
e2e_watchdog() {
    local stat
    while read -r stat 2>/dev/null </proc/"$1"/stat; do
        stat=${stat##*) }
        set -- "$1" "$2" "$3" "$4" $stat
        [ "$5" != Z ] && [ "${24}" = "$2" ] || break
        set -- "$1" "$2" "$3" "$4"
        sleep 0.2
    done
    e2e_sweep "$3"
    e2e_remove "$4"
}

# Called once, as lib.bash is sourced; not for an interactive shell, which is
# there to end its own session.
e2e_guard() {
    [[ $- == *i* ]] && return 0
    if [ "${E2E_GUARD:-}" != "$$" ] && [ "${BASH_SOURCE[-1]}" = "$0" ]; then
        local token=$$.$SRANDOM trace=()
        [[ $- != *x* ]] || trace=(-x)
        exec env E2E_GUARD=$$ E2E_TOKEN="$token" \
            GONDRAVI_E2E_RUN="${GONDRAVI_E2E_RUN:+$GONDRAVI_E2E_RUN }$token" "$BASH" "${trace[@]}" "$0" "$@"
    fi
    if [ "${E2E_GUARD:-}" != "$$" ]; then
        # Sourced by a shell that cannot be started again: its children are
        # marked, its subshells are not.
        E2E_GUARD=$$ E2E_TOKEN=$$.$SRANDOM
        export GONDRAVI_E2E_RUN="${GONDRAVI_E2E_RUN:+$GONDRAVI_E2E_RUN }$E2E_TOKEN"
    fi
    E2E_DIR=$(mktemp -d /tmp/gondravi-e2e.XXXXXX)
    local stat
    read -r stat </proc/$$/stat
    stat=${stat##*) }
    set -- $stat
    env -u GONDRAVI_E2E_RUN E2E_WATCHDOG="$(declare -f e2e_marked e2e_sweep e2e_remove e2e_watchdog)" \
        setsid -f "$BASH" -c 'eval "$E2E_WATCHDOG"; e2e_watchdog "$@"' e2e-watchdog \
        $$ "${20}" "$E2E_TOKEN" "$E2E_DIR" </dev/null >/dev/null 2>&1
    trap e2e_stop EXIT
    # A trap runs on these only when they are caught.
    trap 'exit 129' HUP
    trap 'exit 130' INT
    trap 'exit 143' TERM
}

# Lists a path outside the script's folder to be removed with it.
e2e_remove_later() {
    echo "$1" >>"$E2E_DIR/remove"
}

# True while the game started last runs, or when none is started.
e2e_game_runs() {
    [ -z "${E2E_GAME:-}" ] || kill -0 "$E2E_GAME" 2>/dev/null
}

e2e_fail() {
    if e2e_game_runs; then
        echo "FAIL: $*" >&2
    else
        echo "FAIL: $* (the game has ended)" >&2
    fi
    exit 1
}

# Ends a process this shell started: SIGTERM, SIGKILL after 2 s; reaps it
# once it is gone, and waits 3 s at the most.
e2e_end() {
    local i
    kill -TERM "$1" 2>/dev/null || true
    for i in $(seq 30); do
        kill -0 "$1" 2>/dev/null || break
        [ "$i" -ne 20 ] || kill -KILL "$1" 2>/dev/null || true
        sleep 0.1
    done
    kill -0 "$1" 2>/dev/null || wait "$1" 2>/dev/null || true
}

# Warns in one line when this machine lacks what a Wayland compositor needs: a
# /dev/shm it can write (wlroots allocates its buffers and keymaps there) and a
# runtime directory of its own. $1 names the compositor, $2 is its runtime
# directory, the rest a command that runs a command as the compositor's user.
e2e_check_compositor() {
    local name=$1 run=$2 problems=()
    shift 2
    "$@" bash -c 'f=$(mktemp -p /dev/shm gondravi-probe.XXXXXX) && rm -f "$f"' >/dev/null 2>&1 ||
        problems+=("/dev/shm is missing or not writable for $("$@" id -un)")
    "$@" bash -c '[ -d "$1" ] && [ -O "$1" ] && [ -w "$1" ] && [ "$(stat -c %a "$1")" = 700 ]' _ "$run" ||
        problems+=("its runtime directory $run is not a writable folder of its user's alone")
    [ ${#problems[@]} -eq 0 ] && return 0
    local joined
    joined=$(printf '%s; ' "${problems[@]}")
    echo "WARNING: $name may fail here: ${joined%; }" >&2
}

e2e_guard "$@"

# Starts Xvfb on a free display and openbox on it (not with "nowm": a
# compositor in a full-screen window wants the screen to itself); fails (never
# skips) when the server cannot start. Xvfb chooses the display itself, so
# scripts started together never race for one, and names it once it takes
# clients: on a loaded machine that can take many seconds.
e2e_start_x() {
    E2E_DIR=${E2E_DIR:-$(mktemp -d /tmp/gondravi-e2e.XXXXXX)}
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

# Ends everything the script started and removes its folder; safe under
# set -e and when some of it has already ended. The game goes first, so that
# it ends with its display still there.
e2e_stop() {
    [ -z "${E2E_GAME:-}" ] || e2e_end "$E2E_GAME"
    E2E_GAME= E2E_WM= E2E_XVFB=
    [ -z "${E2E_TOKEN:-}" ] || e2e_sweep "$E2E_TOKEN"
    e2e_remove "${E2E_DIR:-}"
}

# Runs its arguments every 0.1 s until they succeed; fails after $1 seconds,
# or at once when the game has ended.
e2e_wait_for() {
    local until
    until=$(e2e_after "$1")
    shift
    while :; do
        "$@" && return 0
        e2e_game_runs && e2e_before "$until" || return 1
        sleep 0.1
    done
}

# The clock in microseconds $1 seconds from now, and whether that time is yet
# to come: a wait is bounded by the clock, not by a count of slow probes.
e2e_after() {
    echo $((${EPOCHREALTIME/[.,]/} + $1 * 1000000))
}
e2e_before() {
    [ "${EPOCHREALTIME/[.,]/}" -lt "$1" ]
}

# Waits up to $2 seconds (default 10) for a window whose name matches
# exactly and prints its id; fails at once when the game has ended.
e2e_wait_window() {
    local name=$1 until id
    until=$(e2e_after "${2:-10}")
    while :; do
        id=$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        e2e_game_runs && e2e_before "$until" || return 1
        sleep 0.1
    done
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

# --- Ending the program in each phase (signals.sh, desktop-close.sh).

# Brings the program just launched to the phase named: settings, prepared,
# running (Up held, so no cactus ends the game) or question, whose window id
# goes to E2E_QUESTION.
e2e_reach() {
    local ox oy
    read -r ox oy < <(e2e_client_origin "$E2E_WIN")
    [ "$(ls "$TMPDIR" | wc -l)" -eq 1 ] || e2e_fail "$1: no tune file"
    [ "$1" = settings ] && return
    xdotool mousemove $((ox + 168)) $((oy + 152)) click 1
    sleep 0.5
    case $1 in
    prepared) ;;
    running)
        xdotool keydown Up
        sleep 0.5
        ;;
    question)
        xdotool key space
        E2E_QUESTION=$(e2e_wait_window "Gondravi") || e2e_fail "no end-of-game question"
        ;;
    esac
}

# A failed case is counted and the next goes on, so one run shows every case.
E2E_PASSED=0
E2E_FAILED=0
e2e_case_failed() {
    echo "FAIL: $*" >&2
    E2E_FAILED=$((E2E_FAILED + 1))
    if [ -n "${E2E_GAME:-}" ]; then
        kill -KILL "$E2E_GAME" 2>/dev/null || true
        wait "$E2E_GAME" 2>/dev/null || true
    fi
    E2E_GAME=
    rm -f "$TMPDIR"/*
}
e2e_case_passed() {
    echo "$*"
    E2E_PASSED=$((E2E_PASSED + 1))
}

# After the case named $1 asked the program to end: it must be gone within
# 5 s with exit code 0 and nothing left in the temporary directory.
e2e_expect_clean_end() {
    local i left
    for i in $(seq 50); do
        kill -0 "$E2E_GAME" 2>/dev/null || break
        sleep 0.1
    done
    xdotool keyup Up 2>/dev/null || true
    if kill -0 "$E2E_GAME" 2>/dev/null; then
        e2e_case_failed "$1: still running after 5 s (left: $(ls -A "$TMPDIR"))"
        return
    fi
    e2e_wait_exit 1
    left=$(ls -A "$TMPDIR")
    if [ "$E2E_CODE" -ne 0 ] || [ -n "$left" ]; then
        e2e_case_failed "$1: exit code $E2E_CODE, left behind: ${left:-nothing}"
        return
    fi
    e2e_case_passed "$1: exit code 0, nothing left"
}

# The cases' tally; fails when any failed.
e2e_cases_done() {
    echo "$E2E_PASSED passed, $E2E_FAILED failed"
    [ $E2E_FAILED -eq 0 ]
}
