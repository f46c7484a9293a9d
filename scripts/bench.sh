#!/usr/bin/env bash
# make bench: a Release build of the benchmarks in its own directory, a private
# X server with a window manager (or Qt's offscreen platform when there is no
# Xvfb, or BENCH_QPA=offscreen), then the tables on standard output.
# BENCH_START_UPS (21) sets the start-ups per program, BENCH_RUNS (5) and
# BENCH_SECONDS (10) the runs of play and their length, BENCH_PEER_RUNS (5)
# the start-ups of each peer; BENCH_PEERS=0 leaves the peers out.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BENCH_BUILD:-build-bench}
runs=${BENCH_RUNS:-5}
start_ups=${BENCH_START_UPS:-21}
play=${BENCH_SECONDS:-10}
peer_runs=${BENCH_PEER_RUNS:-5}

installed() {
    dpkg-query -W -f='${Status}\n' "$1" 2>/dev/null | grep -q '^install ok installed$'
}

# Installs the Debian packages given when they are missing and the package
# manager can be used; says so and returns 1 when it cannot.
install_packages() {
    local missing=()
    for p in "$@"; do
        installed "$p" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null && sudo -n true 2>/dev/null || return 1
        sudo="sudo -n"
    fi
    echo "bench: installing ${missing[*]}" >&2
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" \
        >/dev/null 2>&1 && return 0
    # The package lists may be missing or stale on a fresh machine.
    DEBIAN_FRONTEND=noninteractive $sudo apt-get update -qq >/dev/null 2>&1 || true
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" \
        >/dev/null 2>&1
}

# The table maker watches the X server through xcb (usually already there as
# a dependency of the toolkit's development files).
install_packages libxcb1-dev || echo "bench: cannot install libxcb1-dev; the build may fail" >&2

# The peers: other games a player might choose, measured for context only.
peer_args=()
if [ "${BENCH_PEERS:-1}" != 0 ]; then
    for peer in xjump:/usr/games/xjump gnome-mines:/usr/games/gnome-mines; do
        name=${peer%%:*}
        program=${peer#*:}
        if [ -x "$program" ] || install_packages "$name"; then
            peer_args+=(--peer "$name=$program")
        else
            peer_args+=(--peer-note "$name skipped: not installed, and apt-get could not install it")
        fi
    done
fi

work=$(mktemp -d /tmp/gondravi-bench.XXXXXX)
xvfb_pid=
wm_pid=
stop() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap stop EXIT

echo "building the benchmarks (Release, $build)..." >&2
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DGONDRAVI_BENCH=ON &&
    cmake --build "$build" -j "${JOBS:-2}" --target bench_table bench_bare bench_text bench_text_audio \
        bench_game bench_handlers; } \
    >"$work/build.log" 2>&1; then
    cat "$work/build.log" >&2
    exit 1
fi

export SDL_AUDIODRIVER=dummy LC_ALL=C.UTF-8 XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
if [ "${BENCH_QPA:-xcb}" != offscreen ] && command -v Xvfb >/dev/null; then
    # -displayfd: the server takes a free display and tells us which.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.05
    done
    [ -s "$work/display" ] || { echo "bench: the X server did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    export DISPLAY=:$(head -n 1 "$work/display")
    unset QT_QPA_PLATFORM
    if command -v openbox >/dev/null; then
        openbox --sm-disable >"$work/openbox.log" 2>&1 &
        wm_pid=$!
        sleep 0.5
    fi
else
    export QT_QPA_PLATFORM=offscreen
    unset DISPLAY
fi

log=$build/bench.log
: >"$log"
# A desktop session has a message bus, and every program here looks for one
# (without it each forks a launcher that is not there); so they get one.
session=()
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
    session=(dbus-run-session --)
fi
"${session[@]}" "$build/bench/bench_table" --runs "$runs" --start-ups "$start_ups" --seconds "$play" \
    --peer-runs "$peer_runs" --log "$log" "${peer_args[@]}" \
    --bare "$build/bench/bench_bare" --text "$build/bench/bench_text" \
    --text-audio "$build/bench/bench_text_audio" --game "$build/bench/bench_game" \
    --handlers "$build/bench/bench_handlers"
echo "(the programs' own output, Google Benchmark's report included: $log)" >&2
