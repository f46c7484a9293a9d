#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the test suite need.
# Idempotent: when everything is present it only asks dpkg and returns.
set -euo pipefail

packages=(
    g++ cmake make pkg-config
    qt6-base-dev libfontconfig-dev libsdl2-mixer-dev libmpg123-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core
    xvfb xauth xdotool openbox x11-utils imagemagick sox
    qt6-wayland sway wtype grim jq weston xwayland
    desktop-file-utils appstream dpkg-dev file
    clang libclang-rt-14-dev
    mingw-w64 wine wine64 fonts-wine gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    nsis zip unzip
)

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
