#!/usr/bin/env bash
# The installer under Wine, as a user without administrator rights would use
# it: a silent install, the program started from its Start-menu shortcut and
# closed, then the silent uninstall that the list of installed programs names.
# A second install over the first keeps one entry; while the program runs,
# the installer and the uninstaller refuse silently and change nothing.
# Afterwards nothing of it may be left: no file or folder in the prefix, no
# shortcut, no registry key, no more mentions of it in the registry than
# before (the prefix's own path may hold the name).
#   tests/wine/installer.sh SETUP.exe
set -euo pipefail
setup=$(realpath -e "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/wine-env.sh"
wine_env_start

key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Gondravi'
{
    read -r local_app_data
    read -r app_data
} < <(wine cmd /c 'echo %LOCALAPPDATA%&echo %APPDATA%' | tr -d '\r')
windir=$local_app_data'\Programs\Gondravi'
dir=$(winepath -u "$windir")
shortcut=$(winepath -u "$app_data"'\Microsoft\Windows\Start Menu\Programs\Gondravi.lnk')

# The prefix's files and folders, and how often its registry names us.
snapshot() {
    wineserver -w
    (cd "$WINEPREFIX/drive_c" && find . | sort)
}
mentions() {
    wineserver -w
    cat "$WINEPREFIX"/*.reg | grep -ci gondravi || true
}
before=$(snapshot)
mentioned=$(mentions)

wine "$setup" /S || e2e_fail "the silent install ended with $?"
for f in gondravi.exe README.txt LICENSE.txt Uninstall.exe; do
    [ -f "$dir/$f" ] || e2e_fail "not installed: $f"
done
[ -f "$shortcut" ] || e2e_fail "no Start-menu shortcut"

# The entry in the list of installed programs, value by value.
entry=$(wine reg query "$key" | tr -d '\r')
while IFS='|' read -r name type value; do
    echo "$entry" | grep -qxF "    $name    $type    $value" ||
        e2e_fail "uninstall entry: $name is not $type $value in:"$'\n'"$entry"
done <<EOF
DisplayName|REG_SZ|Gondravi
DisplayIcon|REG_SZ|$windir\gondravi.exe,0
DisplayVersion|REG_SZ|$(sed -n 's/^project(gondravi VERSION \([0-9.]*\).*/\1/p' "$here/../../CMakeLists.txt")
Publisher|REG_SZ|The Gondravi developers
InstallLocation|REG_SZ|$windir
UninstallString|REG_SZ|"$windir\Uninstall.exe"
QuietUninstallString|REG_SZ|"$windir\Uninstall.exe" /S
NoModify|REG_DWORD|0x1
NoRepair|REG_DWORD|0x1
EOF
# Installed again over itself: still one entry in the list.
wine "$setup" /S || e2e_fail "the silent install over an installed one ended with $?"
entries=$(wine reg query "${key%\\*}" /s | tr -d '\r' | grep -c '^    DisplayName    REG_SZ    Gondravi$' || true)
[ "$entries" -eq 1 ] || e2e_fail "$entries uninstall entries after a second install"
size=$(echo "$entry" | sed -n 's/^    EstimatedSize    REG_DWORD    //p')
installed_kb=$(du -sk --apparent-size "$dir" | cut -f 1)
[ -n "$size" ] && [ $((size)) -gt 0 ] && [ $((size)) -le "$installed_kb" ] ||
    e2e_fail "EstimatedSize ${size:-missing} against $installed_kb kB installed"

# The shortcut starts the installed program; Alt+F4 closes its window.
# Opening a shortcut, Wine's start may return before the program's window
# shows: it is watched as the game only once the window is there.
wine start /wait "$(winepath -w "$shortcut")" 2>>"$E2E_DIR/game.log" &
launcher=$!
win=$(e2e_wait_window "Gondravi v.0.0" 25) || e2e_fail "the shortcut did not start the program"
E2E_GAME=$launcher
for i in $(seq 300); do
    compgen -G "$WINE_TEMP/*.mp3" >/dev/null && break
    sleep 0.1
done
compgen -G "$WINE_TEMP/*.mp3" >/dev/null || e2e_fail "the installed program wrote no tune file"

# While it runs, the installer and the uninstaller, silent, refuse with a
# non-zero exit code and change nothing. The uninstaller runs in place
# (_?=) to give its own exit code: as the entry starts it, it hands over to a
# copy of itself and returns 0 at once, so that way only the result counts.
installed() {
    (cd "$dir" && find . -type f -print0 | sort -z | xargs -0 md5sum)
    md5sum "$shortcut"
    wine reg query "$key" | tr -d '\r'
}
was=$(installed)
refused() {
    local what=$1 code=0
    shift
    timeout 60 wine "$@" || code=$?
    [ "$code" -ne 124 ] || e2e_fail "$what did not end within 60 s while the program ran"
    [ "$code" -ne 0 ] || e2e_fail "$what ended with 0 while the program ran"
    [ "$(installed)" = "$was" ] || e2e_fail "$what changed the installed program while it ran"
    xdotool getwindowname "$win" >/dev/null 2>&1 || e2e_fail "the program ended during $what"
}
refused "the silent install" "$setup" /S
refused "the silent uninstall" "$dir/Uninstall.exe" /S "_?=$windir"
wine "$dir/Uninstall.exe" /S || e2e_fail "the uninstaller's launcher ended with $?"
for i in $(seq 600); do
    pgrep -f '~nsu' >/dev/null || break
    sleep 0.1
done
! pgrep -f '~nsu' >/dev/null || e2e_fail "the uninstaller's copy did not end while the program ran"
[ "$(installed)" = "$was" ] || e2e_fail "the quiet uninstall changed the installed program while it ran"
xdotool getwindowname "$win" >/dev/null 2>&1 || e2e_fail "the program ended during the quiet uninstall"
xdotool windowactivate --sync "$win" key --clearmodifiers alt+F4
e2e_wait_exit 60 "the installed program"
[ "$E2E_CODE" -eq 0 ] || e2e_fail "the installed program ended with $E2E_CODE"

# The quiet uninstall as the entry states it. The uninstaller runs a copy of
# itself from the temporary folder and returns at once; the copy's work is
# done when the prefix's last program has ended.
quiet=$(echo "$entry" | sed -n 's/^    QuietUninstallString    REG_SZ    "\(.*\)" \/S$/\1/p')
wine "$quiet" /S || e2e_fail "the silent uninstall ended with $?"
timeout 120 wineserver -w || e2e_fail "the uninstaller did not end"

[ ! -e "$dir" ] || e2e_fail "left in the install folder: $(ls -A "$dir")"
[ ! -e "$shortcut" ] || e2e_fail "the Start-menu shortcut is left"
wine reg query "$key" >/dev/null 2>&1 && e2e_fail "the uninstall entry is left"
# Two empty folders may stay, as they do on Windows: the user's program
# folder (a known folder, like Program Files) once the install has made it,
# and the one in the temporary folder that held the uninstaller's copy (only
# a restart could remove it, which needs administrator rights).
rmdir "$(dirname "$dir")" 2>/dev/null || true
find "$WINE_TEMP" -mindepth 1 -maxdepth 1 -type d -name '~nsu*.tmp' -empty -delete
left=$(diff <(echo "$before") <(snapshot) || true)
[ -z "$left" ] || e2e_fail "the prefix changed:"$'\n'"$left"
[ "$(mentions)" -eq "$mentioned" ] ||
    e2e_fail "the registry still mentions the program: $(grep -i gondravi "$WINEPREFIX"/*.reg)"
echo "installed, started, closed, uninstalled: nothing left"
