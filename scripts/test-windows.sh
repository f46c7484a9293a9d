#!/usr/bin/env bash
# The Windows program end to end under Wine: a played game (tests/wine/play.sh),
# then its two packages, built here, checked (the zip) and installed, run and
# removed again (the installer). Says so and passes when there is no Windows
# build to test.
#   scripts/test-windows.sh [windows-build-dir]     (default: build-windows)
# Screenshots go to $E2E_SHOTS/wine (default: <windows-build-dir>/e2e-shots/wine).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Whatever ends this script ends the tests it started.
. "$root/tests/e2e/lib.bash"
build=$(realpath -m "${1:-$root/build-windows}")
exe=$build/gondravi.exe
if [ ! -f "$exe" ]; then
    echo "Windows end-to-end tests: skipped, $exe is not built (make windows)"
    exit 0
fi
export E2E_SHOTS=${E2E_SHOTS:-$build/e2e-shots}

# A failure is reported and the next test goes on, so one run shows them all.
passed=0
failed=0
check() {
    local name=$1 start=$SECONDS
    shift
    if "$@"; then
        echo "PASS $name ($((SECONDS - start)) s)"
        passed=$((passed + 1))
    else
        echo "FAIL $name ($((SECONDS - start)) s)"
        failed=$((failed + 1))
    fi
}

check wine.play bash "$root/tests/wine/play.sh" "$exe"
packages=$("$root/scripts/windows-package.sh" "$exe" "$build/packages")
check wine.portable bash "$root/tests/wine/portable.sh" "$(echo "$packages" | grep '\.zip$')" "$exe"
check wine.installer bash "$root/tests/wine/installer.sh" "$(echo "$packages" | grep -- '-setup\.exe$')"
echo "Windows end-to-end tests: $passed passed, $failed failed"
[ $failed -eq 0 ]
