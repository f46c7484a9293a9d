#!/usr/bin/env bash
# The whole suite but the end-to-end scripts, built with AddressSanitizer and
# UndefinedBehaviorSanitizer, with LeakSanitizer on at every exit. Leaks that
# belong to the system libraries are suppressed (tests/sanitizers/lsan.supp);
# ours never are.
#   scripts/test-sanitizers.sh [build-dir]     (default: build-asan)
# SANITIZE_E2E=1 runs the end-to-end scripts too, on the sanitized program in
# Xvfb (about a minute more).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-asan}
jobs=${JOBS:-$(nproc)}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGONDRAVI_SANITIZE=ON
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:detect_invalid_pointer_pairs=0
export LSAN_OPTIONS=suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
exclude=('-E' '^e2e\.')
[ "${SANITIZE_E2E:-0}" = 1 ] && exclude=()
ctest --test-dir "$build" "${exclude[@]}" --output-on-failure -j "$jobs"
