#!/usr/bin/env bash
# make bench: a Release build of the benchmarks in its own directory, a private
# X server with a window manager (or Qt's offscreen platform when there is no
# Xvfb, or BENCH_QPA=offscreen), then the tables on standard output.
# BENCH_START_UPS (21) sets the start-ups per program, BENCH_RUNS (5) and
# BENCH_SECONDS (10) the runs of play and their length, BENCH_PEER_RUNS (5)
# the start-ups of each peer and of the Windows programs; BENCH_PEERS=0 leaves
# the peers out. The Windows build (BENCH_WINDOWS_EXE, else what make windows
# builds when this tree has that target) runs under Wine beside a bare Win32
# window and that window playing the tune; BENCH_WINDOWS=0 leaves it out.
# BENCH_BEFORE names a bench_game built from an earlier tree, measured in the
# same run for a before and after; for its instruction counts it must be built
# with this tree's bench/ folder (copied into the earlier tree's worktree).
# Instructions are counted with callgrind when valgrind is here
# (BENCH_COUNT_RUNS start-ups a program, 3; BENCH_CALLGRIND=0 leaves them out).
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
# a dependency of the toolkit's development files) and its DAMAGE extension.
install_packages libxcb1-dev libxcb-damage0-dev ||
    echo "bench: cannot install libxcb1-dev and libxcb-damage0-dev; the build may fail" >&2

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
wine_prefix=
# Leaves with the status the script had: the clean-up's own must not replace it.
stop() {
    local status=$?
    set +e
    if [ -n "$wine_prefix" ]; then
        WINEPREFIX=$wine_prefix wineserver -k 2>/dev/null
        WINEPREFIX=$wine_prefix wineserver -w 2>/dev/null
    fi
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work" 2>/dev/null
    exit "$status"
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

# The Windows baselines built here from one source: the bare window, and
# the bare window with the tune as a resource, played through MCI.
build_bare_windows() {
    local cxx=(x86_64-w64-mingw32-g++-posix -O2 -municode -mwindows -static -s)
    printf 'BGM RCDATA "%s"\n' "$PWD/assets/bgm.mp3" >"$work/tune.rc" &&
        x86_64-w64-mingw32-windres "$work/tune.rc" -O coff -o "$work/tune.o" &&
        "${cxx[@]}" -o "$work/bare.exe" bench/win32/BareWindow.cpp &&
        "${cxx[@]}" -DBENCH_TUNE -o "$work/bare-tune.exe" bench/win32/BareWindow.cpp "$work/tune.o" -lwinmm
}

# The Windows build under Wine, against the bare Win32 windows.
wine_args=()
if [ "${BENCH_WINDOWS:-1}" = 0 ]; then
    wine_args=(--wine-note "left out (BENCH_WINDOWS=0)")
elif [ -z "${DISPLAY:-}" ]; then
    wine_args=(--wine-note "no X server")
elif ! command -v wine >/dev/null || ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
    wine_args=(--wine-note "no Wine or no mingw-w64 here")
else
    exe=${BENCH_WINDOWS_EXE:-}
    if [ -z "$exe" ] && grep -q '^windows:' Makefile; then
        echo "building the Windows program (make windows)..." >&2
        if make --no-print-directory windows >"$work/windows.log" 2>&1; then
            exe=${WINDOWS_BUILD:-build-windows}/gondravi.exe
        fi
    fi
    if [ -z "$exe" ] || [ ! -f "$exe" ]; then
        wine_args=(--wine-note "no Windows build in this tree (make windows), and BENCH_WINDOWS_EXE unset")
    elif ! build_bare_windows >"$work/bare-exe.log" 2>&1; then
        cat "$work/bare-exe.log" >&2
        wine_args=(--wine-note "the bare Win32 windows did not build")
    else
        # Run as the packages ship it: Wine reads a program's whole image into
        # memory, symbols included.
        x86_64-w64-mingw32-strip --strip-all -o "$work/stripped.exe" "$exe"
        # A prefix and a home of their own; the tune's player needs an ALSA
        # output, and on a machine without a sound card only this gives one.
        wine_prefix=$work/wine
        mkdir -p "$work/wine-home"
        echo 'pcm.!default { type null }' >"$work/wine-home/.asoundrc"
        printf '#!/bin/sh\nHOME=%s WINEPREFIX=%s WINEDEBUG=-all exec wine "$@"\n' \
            "$work/wine-home" "$wine_prefix" >"$work/wine.sh"
        chmod +x "$work/wine.sh"
        echo "preparing Wine..." >&2
        "$work/wine.sh" wineboot -i >"$work/wineboot.log" 2>&1 || true
        # Straight to ALSA, as the tests' prefix: without a sound server Wine
        # would first try PulseAudio in every program that plays, loading its
        # libraries for nothing (2.3 MiB here); a desktop would have one of the
        # two, not both.
        "$work/wine.sh" reg add 'HKCU\Software\Wine\Drivers' /v Audio /d alsa /f \
            >>"$work/wineboot.log" 2>&1 || true
        WINEPREFIX=$wine_prefix wineserver -p 2>/dev/null || true
        wine_args=(--wine "$work/wine.sh" --wine-game "$work/stripped.exe" --wine-bare "$work/bare.exe"
            --wine-bare-tune "$work/bare-tune.exe" --exe-bytes "$(stat -c %s "$exe")"
            --exe-stripped-bytes "$(stat -c %s "$work/stripped.exe")")
    fi
fi

log=$build/bench.log
: >"$log"
table=("$build/bench/bench_table" --runs "$runs" --start-ups "$start_ups" --seconds "$play"
    --peer-runs "$peer_runs" --log "$log" "${peer_args[@]}" "${wine_args[@]}"
    ${BENCH_BEFORE:+--before "$(realpath "$BENCH_BEFORE")"}
    --count-runs "${BENCH_COUNT_RUNS:-3}")
if [ "${BENCH_CALLGRIND:-1}" != 0 ] && command -v valgrind >/dev/null; then
    table+=(--valgrind valgrind)
else
    echo "bench: no valgrind (or BENCH_CALLGRIND=0): instructions not counted" >&2
fi
table+=(
    --bare "$build/bench/bench_bare" --text "$build/bench/bench_text"
    --text-audio "$build/bench/bench_text_audio" --game "$build/bench/bench_game"
    --handlers "$build/bench/bench_handlers")
# A desktop session has a message bus, and every program here looks for one
# (without it each forks a launcher that is not there); so they get one. What
# the bus and the services it starts print goes to the log; the table maker
# keeps the terminal.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
    dbus-run-session -- sh -c 'exec "$@" >&4 2>&3' sh "${table[@]}" 3>&2 4>&1 >>"$log" 2>&1
else
    "${table[@]}"
fi
# The web page against its floor page, in headless chromium.
bench/web/run.sh "$work/web"
echo "(the programs' own output, Google Benchmark's report included: $log)" >&2
