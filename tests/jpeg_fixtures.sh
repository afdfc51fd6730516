#!/usr/bin/env bash
# jpeg_fixtures.sh FOLDER: small JPEG files for the decoding tests, each
# 32 x 16 with four flat quarters (red, green, blue, white), encoded
# without chroma subsampling so the colours stay near their own.
set -euo pipefail
out=$1
mkdir -p "$out"
quarters=(-size 16x8 xc:'#ff0000' xc:'#00ff00' +append '(' -size 16x8 xc:'#0000ff' xc:'#ffffff' +append ')' -append)
common=(-quality 95 -sampling-factor 1x1)
convert "${quarters[@]}" "${common[@]}" -interlace none "jpeg:$out/baseline.jpg"
convert "${quarters[@]}" "${common[@]}" -interlace JPEG "jpeg:$out/progressive.jpg"
convert "${quarters[@]}" "${common[@]}" -colorspace Gray "jpeg:$out/grey.jpg"
convert "${quarters[@]}" "${common[@]}" -colorspace CMYK "jpeg:$out/cmyk.jpg"
