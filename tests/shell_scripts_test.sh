#!/usr/bin/env bash
# shell_scripts_test.sh SOURCE: every shell script of the repository (named
# *.sh, or starting with a shell's #! line) passes shellcheck at its default
# severity, following what each sources, as named from the repository's root.
# Scripts are found afresh each run, so a new one is checked too.
set -euo pipefail
cd "$1"
command -v shellcheck >/dev/null || { echo "FAIL: no shellcheck: tools/install-dependencies.sh installs it" >&2; exit 1; }

# shellcheck source=tests/repository_files.sh
source tests/repository_files.sh
scripts=()
while IFS= read -r -d '' file; do
  [[ -f $file ]] && is_shell_script "$file" && scripts+=("$file")
done < <(repository_files)
# The library and the start scripts at least: finding none means the search broke.
for expected in run test scripts/display.sh; do
  [[ " ${scripts[*]} " == *" $expected "* ]] || { echo "FAIL: $expected was not found among the scripts" >&2; exit 1; }
done

if shellcheck -x "${scripts[@]}"; then
  echo "PASS: ${#scripts[@]} shell scripts, no warnings"
else
  echo "FAIL: shellcheck warns about the scripts above" >&2
  exit 1
fi
