#!/usr/bin/env bash
# Redraws the application icon (assets/icon/) from the standing runner's art.
# The results are committed; the build only embeds them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-assets}"
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target gondravi_icon -j2
mkdir -p "$root/assets/icon"
"$build/tools/icon/gondravi_icon" "$root/assets/t.txt" "$root/assets/icon"
ls -l "$root/assets/icon"
