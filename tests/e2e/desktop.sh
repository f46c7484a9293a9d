#!/usr/bin/env bash
# The installed game as a desktop sees it: cmake --install into a scratch
# prefix puts the program, the menu entry, the icon at every drawn size and the
# AppStream metadata in their places; the entry validates; and the window the
# installed program opens carries the class the entry names, so the desktop
# can tie the two together.
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=$(dirname "$game")
. "$here/lib.bash"

e2e_start_x
prefix=$E2E_DIR/prefix
cmake --install "$build" --prefix "$prefix" >"$E2E_DIR/install.log"

entry=$prefix/share/applications/org.example.gondravi.desktop
metainfo=$prefix/share/metainfo/org.example.gondravi.metainfo.xml
[ -x "$prefix/bin/gondravi" ] || e2e_fail "no bin/gondravi"
[ -f "$entry" ] || e2e_fail "no desktop entry"
[ -f "$metainfo" ] || e2e_fail "no metainfo"
key() { sed -n "s/^$1=//p" "$entry"; }
[ "$(key Name)" = Gondravi ] || e2e_fail "Name is '$(key Name)'"
[ "$(key Categories)" = "Game;ArcadeGame;" ] || e2e_fail "Categories are '$(key Categories)'"
[ "$(key Icon)" = gondravi ] || e2e_fail "Icon is '$(key Icon)'"
[ "$(key Exec)" = gondravi ] || e2e_fail "Exec is '$(key Exec)'"
grep -q "<launchable type=\"desktop-id\">org.example.gondravi.desktop</launchable>" "$metainfo" ||
    e2e_fail "the metadata does not launch the entry"

sizes=0
for drawn in "$source_dir"/assets/icon/gondravi-*.png; do
    size=${drawn##*-}
    size=${size%.png}
    installed=$prefix/share/icons/hicolor/${size}x${size}/apps/gondravi.png
    cmp -s "$drawn" "$installed" || e2e_fail "icon $size missing or different"
    sizes=$((sizes + 1))
done
[ $sizes -ge 9 ] || e2e_fail "only $sizes icon sizes"

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || e2e_fail "the desktop entry does not validate"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" >"$E2E_DIR/appstream.log" ||
        { cat "$E2E_DIR/appstream.log" >&2; e2e_fail "the metainfo does not validate"; }
fi

# Started the way the menu starts it: by name, from the installed prefix.
PATH=$prefix/bin:$PATH e2e_launch gondravi
class=$(xprop -id "$E2E_WIN" WM_CLASS | sed -n 's/.*= "[^"]*", "\([^"]*\)"$/\1/p')
[ -n "$class" ] && [ "$class" = "$(key StartupWMClass)" ] ||
    e2e_fail "window class '$class', entry's StartupWMClass '$(key StartupWMClass)'"
kill -TERM "$E2E_GAME"
e2e_wait_exit 5
[ "$E2E_CODE" -eq 0 ] || e2e_fail "exit code $E2E_CODE"
echo "1 passed, 0 failed"
