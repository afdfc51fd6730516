#!/usr/bin/env bash
# with_display.sh PROGRAM [ARGUMENTS...]: runs PROGRAM on a virtual screen
# with a window manager, for the tests and benchmarks of the desktop host.
set -euo pipefail
# shellcheck source=scripts/display.sh
source "$(dirname "$0")/display.sh"
start_display
"$@"
