#!/usr/bin/env bash
# The system's requests to end (SIGTERM, SIGHUP, SIGINT) in every phase of the
# program: on the settings, with a game prepared, with a game running and with
# the end-of-game question open. Each must end the program with exit code 0
# and leave nothing in the temporary directory.
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.bash"

e2e_start_x

for phase in settings prepared running question; do
    for signal in TERM HUP INT; do
        e2e_launch "$game"
        sleep 0.3
        e2e_reach $phase
        kill -s $signal "$E2E_GAME"
        e2e_expect_clean_end "SIG$signal while $phase"
    done
done
e2e_cases_done
