#!/usr/bin/env bash
# The whole suite, headless.
set -euo pipefail
build=$1
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
# Then the same suite once more under the address, undefined-behaviour and leak sanitizers.
"$(dirname "$0")/test-sanitizers.sh"
# Then the Windows program end to end under Wine, when it has been built.
"$(dirname "$0")/test-windows.sh"
