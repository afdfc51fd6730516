# shellcheck shell=bash
# Library for the media recipes (tools/make-demo-media.sh and
# benchmarks/make-bench-media.sh): ffmpeg as they run it, and a folder of
# media made whole or not at all.

# quiet_ffmpeg ARGUMENTS...: ffmpeg saying only what went wrong, asking nothing.
quiet_ffmpeg() { ffmpeg -hide_banner -loglevel error -nostdin -y "$@"; }

# make_whole OUT RECIPE: runs the function RECIPE with $work a scratch folder
# beside OUT, then puts the folder in OUT's place; a recipe that fails leaves
# OUT as it was: a half-made folder must never pass for the media.
make_whole() {
  local out=$1
  work=$(mktemp -d "${out%/}.making.XXXXXX")
  chmod 755 "$work"
  trap 'rm -rf "$work"' EXIT
  "$2"
  rm -rf "$out"
  mv "$work" "$out"
  trap - EXIT
}
