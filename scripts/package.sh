#!/usr/bin/env bash
# Builds the Debian package with CPack, then checks it: its dependencies can
# be met here, dpkg installs it into a scratch root, and the installed program
# starts, writes its tune file and ends cleanly on SIGTERM.
#   scripts/package.sh [build-dir]     (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target gondravi
(cd "$build" && cpack -G DEB)
deb=$(realpath "$(ls -t "$build"/gondravi_*.deb | head -n 1)")

dpkg-deb --field "$deb" Package Version Architecture Depends Recommends
dpkg-deb --contents "$deb" | awk '$6 !~ /\/$/ {print $6}'
apt-get install --simulate -qq "$deb" >/dev/null ||
    { echo "FAIL: the package's dependencies cannot be met" >&2; exit 1; }

scratch=$(mktemp -d /tmp/gondravi-package.XXXXXX)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$scratch"' EXIT
mkdir -p "$scratch/root/var/lib/dpkg/info" "$scratch/root/var/lib/dpkg/updates" "$scratch/tmp" "$scratch/run"
touch "$scratch/root/var/lib/dpkg/status"
# The scratch root has no other packages, so its dependencies are the system's.
dpkg --root="$scratch/root" --force-depends --force-script-chrootless --log=/dev/null -i "$deb" \
    >"$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log" >&2; exit 1; }
dpkg --root="$scratch/root" -L gondravi | grep -qx /usr/bin/gondravi

chmod 700 "$scratch/run"
TMPDIR=$scratch/tmp XDG_RUNTIME_DIR=$scratch/run QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
    "$scratch/root/usr/bin/gondravi" 2>"$scratch/game.log" &
pid=$!
for i in $(seq 100); do
    [ -n "$(ls -A "$scratch/tmp")" ] && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.05
done
[ "$(ls -A "$scratch/tmp" | wc -l)" -eq 1 ] || { echo "FAIL: the installed program did not start" >&2; cat "$scratch/game.log" >&2; exit 1; }
kill -TERM $pid
set +e
wait $pid
code=$?
set -e
pid=
[ $code -eq 0 ] && [ -z "$(ls -A "$scratch/tmp")" ] ||
    { echo "FAIL: the installed program ended with $code, leaving $(ls -A "$scratch/tmp")" >&2; exit 1; }
echo "package: $deb (installs and runs)"
