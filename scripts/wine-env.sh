#!/usr/bin/env bash
# A private Wine for the Windows build's tests, in a private X server.
#
#   scripts/wine-env.sh [--capture] COMMAND [ARG...]
#       runs COMMAND in a fresh session and ends the session after it,
#       with COMMAND's exit code; e.g.
#           scripts/wine-env.sh ctest --test-dir build-windows
#           scripts/wine-env.sh wine build-windows/gondravi.exe
#   . scripts/wine-env.sh; wine_env_start [--capture]
#       the same for the sourcing shell, which the session lasts; it ends on
#       EXIT (wine_env_stop).
#
# A session is an Xvfb with openbox (tests/e2e/lib.bash), DISPLAY set to it,
# WINEDEBUG=-all, a HOME of its own and a Wine prefix of its own, so nothing
# reaches the user's home or ~/.wine and two sessions never share a wine
# server. The prefix is made once by `wineboot -i` into build-wine/prefix
# (GONDRAVI_WINE_CACHE moves it; made again when the Wine version changes)
# and every session gets a clone of it: its program files hard-linked (Wine
# only reads them), everything else copied. That takes a fraction of a second
# where a new prefix takes ten.
#
# Sound: MCI plays only when ALSA has a default device, and a CI machine has
# no sound card, so the session's ~/.asoundrc makes the default a null device.
# With --capture it is a file device instead: everything played lands in the
# file WINE_CAPTURE as raw signed 16-bit little-endian stereo at 44100 Hz,
# silence included while a sound device is open. The null device takes
# samples as fast as they come, so the file grows faster than real time: it
# tells what was played in which order, not when.
#
# Exported to the session: DISPLAY, HOME, WINEPREFIX, WINEDEBUG, WINE_TEMP
# (the Unix path of the Windows temporary folder) and with --capture
# WINE_CAPTURE. The session's folder, removed at its end, is WINE_ENV_SESSION.

wine_env_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$wine_env_root/tests/e2e/lib.bash"

# The Windows programs we test are 64-bit; the launcher would otherwise
# print a hint about the 32-bit loader on every start. The menu builder would
# turn Start-menu shortcuts into desktop entries of the session's HOME.
export WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d

# Makes the shared prefix when it is missing, or was made by another Wine
# version or another recipe (raise the number when the steps below change).
# Needs DISPLAY. Several sessions may start at once: one makes it, the
# others wait on the lock.
wine_env_template() {
    local cache=$1 version
    version="$(wine --version), recipe 1"
    mkdir -p "$cache"
    (
        flock 9
        [ "$(cat "$cache/prefix/.gondravi-wine" 2>/dev/null)" = "$version" ] && exit 0
        rm -rf "${cache:?}/prefix" "$cache/prefix.new" "$cache/home"
        mkdir -p "$cache/home"
        # No Mono or Gecko: their installers would wait for a click.
        HOME=$cache/home WINEPREFIX=$cache/prefix.new WINEDLLOVERRIDES="mscoree,mshtml=;$WINEDLLOVERRIDES" \
            wine wineboot -i >"$cache/wineboot.log" 2>&1 ||
            { cat "$cache/wineboot.log" >&2; exit 1; }
        # ALSA even when a sound server runs: the sessions' sound goes through
        # their ~/.asoundrc.
        HOME=$cache/home WINEPREFIX=$cache/prefix.new \
            wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d alsa /f >>"$cache/wineboot.log" 2>&1 ||
            { cat "$cache/wineboot.log" >&2; exit 1; }
        WINEPREFIX=$cache/prefix.new wineserver -w
        # The user's shell folders link to HOME; make them plain folders so the
        # prefix holds everything a test puts on the desktop or in documents.
        local link
        while IFS= read -r -d '' link; do
            rm "$link" && mkdir "$link"
        done < <(find "$cache/prefix.new/drive_c/users" -type l -print0)
        # It names the wine server's socket folder, made in the session's
        # TMPDIR; each session makes its own.
        rm -f "$cache/prefix.new/wineserver"
        echo "$version" >"$cache/prefix.new/.gondravi-wine"
        mv "$cache/prefix.new" "$cache/prefix"
    ) 9>"$cache/.lock"
}

# Clones the shared prefix into $2: the files Wine runs are hard links, the
# registry, settings and other small files real copies, since Wine rewrites
# some of those in place.
wine_env_clone() {
    local from=$1 to=$2 file
    cp -al "$from" "$to" 2>/dev/null || { rm -rf "$to"; cp -a "$from" "$to"; }
    while IFS= read -r -d '' file; do
        cp --remove-destination "$from/${file#"$to"/}" "$file"
    done < <(find "$to" -type f -regextype posix-extended \
        ! -iregex '.*\.(dll|exe|sys|drv|nls|ocx|cpl|acm|ax|tlb|com|ds|msstyles)' -print0)
}

# Writes the session's ~/.asoundrc: the null device, or a capture into $2.
wine_env_sound() {
    local home=$1 capture=${2:-}
    if [ -z "$capture" ]; then
        echo 'pcm.!default { type null }' >"$home/.asoundrc"
        return
    fi
    # The plug fixes the file's sample format whatever Wine asks for.
    cat >"$home/.asoundrc" <<EOF
pcm.!default { type plug slave { pcm "capture" format S16_LE rate 44100 channels 2 } }
pcm.capture { type file slave.pcm "null" file "$capture" format "raw" }
EOF
}

wine_env_start() {
    local capture=
    e2e_start_x
    trap wine_env_stop EXIT
    local cache=${GONDRAVI_WINE_CACHE:-$wine_env_root/build-wine}
    wine_env_template "$cache" || e2e_fail "could not make the Wine prefix (log: $cache/wineboot.log)"
    mkdir -p "$cache/sessions"
    WINE_ENV_SESSION=$(mktemp -d "$cache/sessions/XXXXXX")
    e2e_remove_later "$WINE_ENV_SESSION"
    wine_env_clone "$cache/prefix" "$WINE_ENV_SESSION/prefix"
    mkdir -p "$WINE_ENV_SESSION/home"
    if [ "${1:-}" = --capture ]; then
        export WINE_CAPTURE=$WINE_ENV_SESSION/capture.raw
        capture=$WINE_CAPTURE
    fi
    wine_env_sound "$WINE_ENV_SESSION/home" "$capture"
    export HOME=$WINE_ENV_SESSION/home WINEPREFIX=$WINE_ENV_SESSION/prefix
    # Wine's media player plays through GStreamer; one plug-in list for all
    # sessions rather than a scan in each new HOME.
    export GST_REGISTRY=$cache/gstreamer-registry.bin
    local temp
    temp=$(wine cmd /c echo %TEMP% 2>/dev/null | tr -d '\r')
    WINE_TEMP=$(realpath -e "$(winepath -u "$temp" 2>/dev/null)" 2>/dev/null || true)
    [ -d "$WINE_TEMP" ] || e2e_fail "Wine's temporary folder '$temp' is not at '$WINE_TEMP'"
    export WINE_TEMP
}

# Ends every process of the session's prefix (only ours run there), then the
# X server, and removes the session (the wine server's sockets are in the
# X session's TMPDIR, which goes with it). A wine server that does not go
# within seconds is left to e2e_stop, which kills what the session started.
wine_env_stop() {
    if [ -n "${WINE_ENV_SESSION:-}" ]; then
        timeout -k 1 5 wineserver -k 2>/dev/null || true
        timeout -k 1 5 wineserver -w 2>/dev/null || true
        rm -rf "$WINE_ENV_SESSION"
        WINE_ENV_SESSION=
    fi
    e2e_stop
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    args=()
    if [ "${1:-}" = --capture ]; then
        args=(--capture)
        shift
    fi
    [ $# -gt 0 ] || { sed -n '2,/^$/s/^# \{0,1\}//p' "$0" >&2; exit 2; }
    wine_env_start "${args[@]}"
    set +e
    "$@"
    code=$?
    exit $code
fi
