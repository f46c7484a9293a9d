#!/usr/bin/env bash
# Every fuzz target for a bounded time, starting from its committed corpus
# (fuzz/corpus/<target>/). New inputs go to a scratch copy, so the committed
# corpus stays as it is; a crash is kept in <build>/fuzz-artifacts/.
#   scripts/fuzz.sh [seconds per target]     (default 60; FUZZ_BUILD=build-fuzz)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${FUZZ_BUILD:-$root/build-fuzz}
jobs=${JOBS:-$(nproc)}

command -v clang++ >/dev/null || { echo "fuzzing needs clang (apt-get install clang)" >&2; exit 1; }
args=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGONDRAVI_FUZZ=ON
    -DGONDRAVI_TESTS=OFF -DGONDRAVI_SANITIZE=ON -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link)
mkdir -p "$build"
cmake -S "$root" -B "$build" "${args[@]}" >/dev/null
# The build's own tools run sanitized too; what they keep until exit is no finding.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$build" -j "$jobs" \
    --target gondravi_fuzz_bitmap gondravi_fuzz_resource_lookup gondravi_fuzz_spin_text

work=$(mktemp -d /tmp/gondravi-fuzz.XXXXXX)
trap 'rm -rf "$work"' EXIT
artifacts=$build/fuzz-artifacts
mkdir -p "$artifacts"
failed=0
for target in bitmap resource_lookup spin_text; do
    binary=$(find "$build" -maxdepth 2 -type f -name "gondravi_fuzz_$target" | head -n 1)
    options=()
    environment=()
    if [ $target = spin_text ]; then
        # A real widget: Qt keeps caches across inputs, which are no leak of ours.
        environment=(ASAN_OPTIONS=detect_leaks=0)
        options=(-max_len=256)
    fi
    mkdir -p "$work/$target"
    echo "== $target: $seconds s"
    if env QT_QPA_PLATFORM=offscreen "${environment[@]}" "$binary" -max_total_time="$seconds" \
        -print_final_stats=1 -artifact_prefix="$artifacts/$target-" "${options[@]}" \
        "$work/$target" "$root/fuzz/corpus/$target" >"$work/$target.log" 2>&1; then
        grep -E '^stat::number_of_executed_units|^Done' "$work/$target.log" || true
    else
        echo "FAIL: $target found a fault; see $artifacts" >&2
        tail -n 40 "$work/$target.log" >&2
        failed=$((failed + 1))
    fi
done
[ $failed -eq 0 ] && echo "fuzzing: every target ran $seconds s without a fault"
[ $failed -eq 0 ]
