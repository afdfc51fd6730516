#!/usr/bin/env bash
# Each layer includes only from itself and the layers below it, and the
# application's layers include no platform header (only the C++ library's,
# which have neither a dot nor a slash in their names): a host's rule must
# not creep into them, nor they into each other upwards.
set -uo pipefail
cd "${1:?usage: layers_test.sh SOURCE_DIR}" || exit 2

declare -A allowed=(
  [core]="core"
  [notice]="core notice"
  [skin]="core skin"
  [help]="core help"
  [app]="core notice skin help app"
)
failures=0
for layer in "${!allowed[@]}"; do
  while IFS=: read -r file line text; do
    if [[ $text =~ ^#include\ \"([a-z_]+)/ ]]; then
      from=${BASH_REMATCH[1]}
      if [[ " ${allowed[$layer]} " != *" $from "* ]]; then
        echo "$file:$line: $layer includes from $from/, a layer it may not use"
        failures=$((failures + 1))
      fi
    elif [[ $text =~ ^#include\ \<([^>]*)\> && ${BASH_REMATCH[1]} == *[./]* ]]; then
      echo "$file:$line: $layer includes the platform header <${BASH_REMATCH[1]}>"
      failures=$((failures + 1))
    elif [[ $text =~ ^#include\ \" ]]; then
      echo "$file:$line: $layer includes a file by no layer's path"
      failures=$((failures + 1))
    fi
  done < <(grep -n '^#include' "$layer"/*.cpp "$layer"/*.h /dev/null)
done
[[ $failures -eq 0 ]] && echo "every layer includes only from itself and below"
exit $((failures > 0))
