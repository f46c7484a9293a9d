#!/usr/bin/env bash
# Installs the Debian packages one make target needs, and nothing more: a
# player who only runs the game gets no test bench, no cross compilers and no
# Wine.
#   scripts/deps.sh [game|test|windows|windows-package|web|bench|fuzz|package]...
#                                       (default: game)
#   scripts/deps.sh --list SET...       prints the packages, installs nothing
# Idempotent: when everything is present it only asks dpkg and returns.
set -euo pipefail

# Building and running the game: the compiler, CMake, Qt (and its Wayland
# platform), X11's client library, SDL2_mixer (whose pkg-config file names
# mpg123's) and the font the small texts fall back on.
game=(g++ cmake make pkg-config
    qt6-base-dev qt6-wayland libfontconfig-dev libxcb1-dev libsdl2-mixer-dev libmpg123-dev
    fonts-dejavu-core)
# The Windows program: the host's compiler makes the tools that draw its
# pictures, mingw-w64 compiles it, and its test programs build GoogleTest
# from its sources.
windows=(mingw-w64 googletest)
windows_package=(nsis zip unzip)
# The page: emscripten (its tools run on node), a browser to play it in, and
# python3's static server for make web-run.
web=(emscripten nodejs chromium python3)
# The fuzzers: clang's libFuzzer and sanitizer runtimes.
fuzz=(clang libclang-rt-14-dev)
package=(dpkg-dev file desktop-file-utils appstream)
bench=(valgrind libbenchmark-dev libxcb1-dev libxcb-damage0-dev xvfb xauth openbox x11-utils)
# The whole suite: its own libraries, a private X server driven like a player,
# the Wayland compositors, and the Windows program played under Wine.
test=(libgtest-dev libgmock-dev
    xvfb xauth xdotool wmctrl openbox x11-utils imagemagick sox
    sway wtype grim jq weston xwayland
    wine wine64 fonts-wine gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    "${web[@]}"
    "${windows[@]}" "${windows_package[@]}" "${fuzz[@]}" "${package[@]}")

list=0
if [ "${1:-}" = --list ]; then
    list=1
    shift
fi
sets=("$@")
[ ${#sets[@]} -eq 0 ] && sets=(game)

packages=("${game[@]}")
for set in "${sets[@]}"; do
    case $set in
    game) ;;
    test) packages+=("${test[@]}") ;;
    windows) packages+=("${windows[@]}") ;;
    windows-package) packages+=("${windows[@]}" "${windows_package[@]}") ;;
    web) packages+=("${web[@]}") ;;
    fuzz) packages+=("${fuzz[@]}") ;;
    package) packages+=("${package[@]}") ;;
    bench) packages+=("${bench[@]}") ;;
    *)
        echo "deps.sh: no such set: $set" >&2
        exit 2
        ;;
    esac
done
mapfile -t packages <<<"$(printf '%s\n' "${packages[@]}" | sort -u)"

if [ $list = 1 ]; then
    printf '%s\n' "${packages[@]}"
    exit 0
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
