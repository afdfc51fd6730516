# The opening of a real-window test that drives the built program: a test
# script named with the build folder as its first argument sources it first.
# It sets $build and $here (the tests' folder), moves the test into a network
# of its own (display.sh), gives it $shots for its screenshots and $work, a
# scratch directory removed at the end with everything the test started, and
# sources program.sh.

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)  # also when a tool sources it
build=$(cd "$1" && pwd)
source "$here/display.sh"
own_network "$@"
shots=$build/screenshots
mkdir -p "$shots"
work=$(mktemp -d)
trap 'cleanup; chmod -R u+w "$work"; rm -rf "$work"' EXIT
source "$here/program.sh"
