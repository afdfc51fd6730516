#!/usr/bin/env bash
# make-skin-gallery.sh BUILD OUT.png: builds the gallery tool and the skin
# engine in the build folder BUILD, and shows the update window in each of the
# program's 98 skins on a virtual screen, into the one picture OUT.png.
#   tools/make-skin-gallery.sh build docs/skin-gallery.png
set -euo pipefail
if (($# != 2)); then
  echo "usage: $0 BUILD OUT.png" >&2
  exit 2
fi
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
output=$(realpath -m "$2")

cmake --build "$build" --target varnelo-skin-gallery SkinH_EL -j2
# shellcheck source=scripts/display.sh
source "$source_dir/scripts/display.sh"
start_display
"$build/varnelo-skin-gallery" "$build/SkinH_EL.dll" "$output" "$source_dir/skin/catalogue"
