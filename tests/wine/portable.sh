#!/usr/bin/env bash
# The portable zip holds one folder with the program that was tested (less its
# debugging information), a read-me and the licence, both with Windows line
# endings, and nothing else.
#   tests/wine/portable.sh PORTABLE.zip PROGRAM.exe
set -euo pipefail
zip=$(realpath -e "$1")
exe=$(realpath -e "$2")
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
folder=$(unzip -Z1 "$zip" | sed -n 1p)
[[ $folder == Gondravi-*/ ]] || fail "the zip does not start with the program's folder: $folder"
expected=$(printf '%s\n' "$folder" "${folder}LICENSE.txt" "${folder}README.txt" "${folder}gondravi.exe")
[ "$(unzip -Z1 "$zip" | sort)" = "$expected" ] || fail "the zip holds: $(unzip -Z1 "$zip" | tr '\n' ' ')"
# Stripped alike, the two must be the same bytes.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
unzip -p "$zip" "${folder}gondravi.exe" >"$scratch/zipped.exe"
for program in "$scratch/zipped.exe" "$exe"; do
    SOURCE_DATE_EPOCH=0 x86_64-w64-mingw32-strip --strip-all -o "$scratch/$(basename "$program").stripped" "$program"
done
cmp -s "$scratch/zipped.exe.stripped" "$scratch/$(basename "$exe").stripped" || fail "the zipped program is not $exe"
for text in README.txt LICENSE.txt; do
    lines=$(unzip -p "$zip" "$folder$text" | wc -l)
    crlf=$(unzip -p "$zip" "$folder$text" | grep -c $'\r$' || true)
    [ "$lines" -gt 0 ] && [ "$crlf" -eq "$lines" ] || fail "$text: $crlf of $lines lines end in CR LF"
done
unzip -p "$zip" "${folder}LICENSE.txt" | grep -q '^MIT License' || fail "LICENSE.txt is not the MIT licence"
echo "portable zip: $folder with the program, read-me and licence"
