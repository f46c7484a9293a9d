#!/usr/bin/env bash
# make bench: a Release build of the benchmarks in its own directory, a private
# X server with a window manager (or Qt's offscreen platform when there is no
# Xvfb, or BENCH_QPA=offscreen), then one table on standard output.
# BENCH_RUNS (5) and BENCH_SECONDS (10) set the runs and the play per run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BENCH_BUILD:-build-bench}
runs=${BENCH_RUNS:-5}
play=${BENCH_SECONDS:-10}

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
    cmake --build "$build" -j "${JOBS:-2}" --target bench_table bench_bare bench_game bench_handlers; } \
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
"$build/bench/bench_table" --runs "$runs" --seconds "$play" --log "$log" \
    --bare "$build/bench/bench_bare" --game "$build/bench/bench_game" --handlers "$build/bench/bench_handlers"
echo "(the programs' own output, Google Benchmark's report included: $log)" >&2
