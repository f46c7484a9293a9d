#!/usr/bin/env bash
# The whole suite, headless.
set -euo pipefail
build=$1
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
# Then the same suite once more under the address, undefined-behaviour and leak sanitizers.
"$(dirname "$0")/test-sanitizers.sh"
# Then every fuzzer over its corpus and a few seconds beyond, also sanitized:
# one that no longer builds or finds a crash fails the suite.
"$(dirname "$0")/fuzz.sh" "${FUZZ_SECONDS:-10}"
# Then the Windows program, cross-built with the shared tests, which run under
# Wine in a private X server.
root=$(cd "$(dirname "$0")/.." && pwd)
make -C "$root" --no-print-directory windows BUILD="$build" WINDOWS_TARGET=all
"$root/scripts/wine-env.sh" ctest --test-dir "$root/build-windows" --output-on-failure -j "$(nproc)"
# Then the Windows program end to end under Wine: a played game, the packages.
"$root/scripts/test-windows.sh"
# Then the browser's build: the game's, the resources' and the shared layer's
# rules tests built with em++ and run by node, the shared layer's and the
# window's tests in a page of headless chromium, and the page played there.
make -C "$root" --no-print-directory web
NODE_PATH=/usr/share/nodejs cmake --build "$root/build-wasm" -j "$(nproc)"
ctest --test-dir "$root/build-wasm" --output-on-failure -j "$(nproc)"
"$root/tests/web/run.sh" "$root/build-web"
