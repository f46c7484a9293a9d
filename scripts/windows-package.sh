#!/usr/bin/env bash
# The two Windows packages of the cross-built program:
#   gondravi-<version>-windows-x64.zip        the portable folder: the program,
#                                              a read-me and the licence
#   gondravi-<version>-windows-x64-setup.exe  the per-user installer (NSIS)
#   scripts/windows-package.sh [program] [out-dir]
#       (defaults: build-windows/gondravi.exe, build-windows/packages)
# Prints the two paths. The program goes in without its debugging
# information; Windows readers get Windows line endings.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=$(realpath -e "${1:-$root/build-windows/gondravi.exe}")
out=$(realpath -m "${2:-$root/build-windows/packages}")
version=$(sed -n 's/^project(gondravi VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || { echo "no version in CMakeLists.txt" >&2; exit 1; }
name=gondravi-$version-windows-x64
copyright=$(grep -m 1 '^Copyright' "$root/LICENSE")

# The same sources give the same packages: everything dated by the last commit.
stamp=$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)
stage=$out/stage/Gondravi-$version
rm -rf "$out/stage" "$out/$name.zip" "$out/$name-setup.exe"
mkdir -p "$stage"
SOURCE_DATE_EPOCH=$stamp x86_64-w64-mingw32-strip --strip-all -o "$stage/gondravi.exe" "$exe"
sed "s/@VERSION@/$version/; s/\$/\r/" "$root/packaging/windows/README.txt" >"$stage/README.txt"
sed 's/$/\r/' "$root/LICENSE" >"$stage/LICENSE.txt"
touch -d "@$stamp" "$stage" "$stage"/*
(cd "$out/stage" && TZ=UTC zip -q -X -r "$out/$name.zip" "Gondravi-$version")

size_kb=$(du -sk --apparent-size "$stage" | cut -f 1)
makensis -V2 \
    "-DVERSION=$version" "-DSTAGE=$stage" "-DICON=$root/assets/icon/gondravi.ico" \
    "-DSIZE_KB=$size_kb" "-DCOPYRIGHT=$copyright" "-DOUTFILE=$out/$name-setup.exe" \
    "$root/packaging/windows/gondravi.nsi"
rm -rf "$out/stage"
echo "$out/$name.zip"
echo "$out/$name-setup.exe"
