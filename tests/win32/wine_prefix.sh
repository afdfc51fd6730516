#!/usr/bin/env bash
# The wine prefix the Windows program's tests share: made once per build
# folder. Arguments: the Windows build.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
win_build=$(cd "$1" && pwd)
# shellcheck source=scripts/display.sh
source "$source_dir/scripts/display.sh"
# shellcheck source=scripts/wine.sh
source "$source_dir/scripts/wine.sh"
prepare_wine_prefix
