#!/usr/bin/env bash
# The portable zip holds one folder with the very program that was tested, a
# read-me and the licence, both with Windows line endings, and nothing else.
#   tests/wine/portable.sh PORTABLE.zip PROGRAM.exe
set -euo pipefail
zip=$(realpath -e "$1")
exe=$(realpath -e "$2")
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
folder=$(unzip -Z1 "$zip" | head -n 1)
[[ $folder == Gondravi-*/ ]] || fail "the zip does not start with the program's folder: $folder"
expected=$(printf '%s\n' "$folder" "${folder}LICENSE.txt" "${folder}README.txt" "${folder}gondravi.exe")
[ "$(unzip -Z1 "$zip" | sort)" = "$expected" ] || fail "the zip holds: $(unzip -Z1 "$zip" | tr '\n' ' ')"
cmp -s <(unzip -p "$zip" "${folder}gondravi.exe") "$exe" || fail "the zipped program is not $exe"
for text in README.txt LICENSE.txt; do
    lines=$(unzip -p "$zip" "$folder$text" | wc -l)
    crlf=$(unzip -p "$zip" "$folder$text" | grep -c $'\r$' || true)
    [ "$lines" -gt 0 ] && [ "$crlf" -eq "$lines" ] || fail "$text: $crlf of $lines lines end in CR LF"
done
unzip -p "$zip" "${folder}LICENSE.txt" | grep -q '^MIT License' || fail "LICENSE.txt is not the MIT licence"
echo "portable zip: $folder with the program, read-me and licence"
