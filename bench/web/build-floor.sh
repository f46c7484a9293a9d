#!/usr/bin/env bash
# Builds the web benchmarks' floor page into $1: floor.html as index.html,
# floor.js, floor.wasm and the tune, with Debian's emscripten. The font is
# made from its art by the build's own tools, built here with the host's
# compiler.
set -euo pipefail
out=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
tools=$out/tools
mkdir -p "$out/site" "$tools"
cmake -S "$root/tools" -B "$tools" -DCMAKE_BUILD_TYPE=Release -DGONDRAVI_BUILD_TOOLS_ONLY=ON >/dev/null
cmake --build "$tools" -j "${JOBS:-2}" --target gondravi_fontmake gondravi_embed >/dev/null
"$tools/font/gondravi_fontmake" "$root/assets/font.txt" "$out/GondraviPixel.ttf"
"$tools/embed/gondravi_embed" --array "$out/FontData.cpp" gondraviFixedFont "$out/GondraviPixel.ttf"
# em++ runs its JavaScript tools with node, which need Debian's own modules.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
# What a minimal module asks for: a small stack and the memory it uses,
# growing when it must (em++'s defaults would reserve 16 MiB).
em++ -std=c++20 -O2 -fexceptions -sENVIRONMENT=web -sEXPORTED_FUNCTIONS=_main,_floor_play \
    -sINITIAL_MEMORY=1048576 -sTOTAL_STACK=65536 -sALLOW_MEMORY_GROWTH \
    --js-library "$root/bench/web/FloorPage.js" \
    -o "$out/site/floor.js" "$root/bench/web/Floor.cpp" "$out/FontData.cpp"
cp "$root/bench/web/floor.html" "$out/site/index.html"
cp "$root/assets/bgm.mp3" "$out/site/bgm.mp3"
