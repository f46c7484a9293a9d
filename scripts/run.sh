#!/usr/bin/env bash
# Starts the game, or says in one line why it cannot.
set -u
exe=$1
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "gondravi: no display found (DISPLAY and WAYLAND_DISPLAY are unset); run it from a desktop session." >&2
    exit 1
fi
exec "$exe"
