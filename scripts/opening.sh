# shellcheck shell=bash
# The opening of a script that drives the built program (the real-window
# tests, tools/, benchmarks/): source it first, with the build folder as the
# script's first argument. It sets $build, $scripts (this folder) and
# $source_dir, moves the script into a network of its own (display.sh), gives
# it $shots for its screenshots and $work, a scratch directory removed at the
# end (with the folders in REMOVED_AT_EXIT and everything the script
# started), and sources program.sh.

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
scripts=$source_dir/scripts
build=$(cd "$1" && pwd)
# shellcheck source=scripts/display.sh
source "$scripts/display.sh"
own_network "$@"
shots=$build/screenshots
mkdir -p "$shots"
work=$(mktemp -d)
declare -a REMOVED_AT_EXIT=()  # folders of the script's own outside $work
trap 'said_why $? "$BASH_COMMAND"; cleanup; chmod -R u+w "$work" "${REMOVED_AT_EXIT[@]}"
  rm -rf "$work" "${REMOVED_AT_EXIT[@]}"' EXIT
# shellcheck source=scripts/program.sh
source "$scripts/program.sh"
