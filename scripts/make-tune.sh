#!/usr/bin/env bash
# Rebuilds the background tune assets/bgm.mp3: synthesise it with tools/tune,
# then encode it with lame 3.100 at a constant 128 kbit/s in plain stereo
# without CRC, followed by an empty ID3v1 tag. The result is committed; the
# build only embeds it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-assets}"
command -v lame >/dev/null || { echo "make-tune.sh: lame is not installed" >&2; exit 1; }
case "$(lame --version | head -n 1)" in
    *"version 3.100 "*) ;;
    *) echo "make-tune.sh: needs lame 3.100 (other versions write other frames)" >&2; exit 1 ;;
esac

cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target gondravi_tune -j2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/tools/tune/gondravi_tune" "$work/bgm.wav"
# -m s: two independent channels; --id3v1-only --tt "": the empty ID3v1 tag.
lame --quiet -b 128 --cbr -m s --id3v1-only --tt "" "$work/bgm.wav" "$work/bgm.mp3"
size=$(stat -c %s "$work/bgm.mp3")
if [ "$size" -ne 738242 ]; then
    echo "make-tune.sh: encoded $size bytes, expected 738242" >&2
    exit 1
fi
cp "$work/bgm.mp3" "$root/assets/bgm.mp3"
echo "assets/bgm.mp3: $size bytes"
