#!/usr/bin/env bash
# outside_commands_test.sh SOURCE [INSTALLER] [--commands]: every outside
# command that the project's scripts, build files and tests name comes from
# a Debian package that the installer (tools/install-dependencies.sh unless
# given) ensures, or one that apt brings with those (their Depends and
# Pre-Depends, as --no-install-recommends installs them), or one that every
# Debian system has (Essential, or Priority required or important). A
# command that a package only recommends is exactly what a fresh machine
# lacks: wine64 recommends the wine package, which holds wine and wineboot.
#
# A command is any word of those files, comments left out, that names an
# executable on this machine: a generous net, so that a command run through
# a wrapper (wait_for 20 grep ..., "${as_root[@]}" apt-get ...) or named in
# a C++ string is caught too; a plain word that is also a command only
# costs a package lookup. Commands this machine lacks cannot be looked up;
# on a fresh machine the installer has run before the tests.
#
# With --commands it prints "command package" for each command found and
# checks nothing: the list to look for on another root.
set -euo pipefail
source_dir=${1:?usage: outside_commands_test.sh SOURCE [INSTALLER] [--commands]}
installer=$source_dir/tools/install-dependencies.sh
print_only=false
for argument in "${@:2}"; do
  if [[ $argument == --commands ]]; then print_only=true; else installer=$argument; fi
done
cd "$source_dir"
# Words of the scripts that name a command here but are something else there.
not_commands=(
  pc    # benchmarks/playback.sh: a variable of its awk program
  red   # tools/make-help-pictures.sh: ImageMagick's colour
  view  # the demo pages' reports that tests grep for: "report view=..."
  bc    # a text routine test's text
)

# The files: shell scripts (named *.sh or starting with a shell's #! line),
# CMake files, and the C++ files that start programs (xdotool, import,
# bwrap, xdg-open).
# shellcheck source=tests/repository_files.sh
source tests/repository_files.sh
shell=() cmake=() cpp=()
starts_programs='std::system|g_spawn|popen|exec[lv]p?[(]|CreateProcess'
while IFS= read -r -d '' file; do
  [[ -f $file && $file != tests/players/* ]] || continue
  case $file in
    *.cmake | */CMakeLists.txt | CMakeLists.txt) cmake+=("$file") ;;
    *.cpp | *.h) grep -qE "$starts_programs" "$file" && cpp+=("$file") ;;
    *) ! is_shell_script "$file" || shell+=("$file") ;;
  esac
done < <(repository_files)
((${#shell[@]} > 10 && ${#cmake[@]} > 5 && ${#cpp[@]} > 2)) ||
  { echo "FAIL: the project's scripts were not found (${#shell[@]} scripts)" >&2; exit 1; }

# Words outside comments ("#" at a line's start or after a blank opens one
# in shell and CMake), and in C++ only within its string literals, where a
# program it starts is named. Left out as well: variables ($name, ${...},
# name=, CMake's set(name), options' values (--format=zip), and paths but
# absolute ones, which count by their last part (/usr/bin/bwrap names
# bwrap; $work/pc and tools/x.sh are files). The shell's own builtins and
# keywords (test, time, kill) are not outside commands.
words=$({
  sed -E 's/(^|[[:space:]])#.*//' "${shell[@]}" "${cmake[@]}"
  grep -ohE '"([^"\\]|\\.)*"' "${cpp[@]}"
} | sed -E -e 's/\$\{[^}]*\}|\$[A-Za-z_][A-Za-z0-9_]*/V/g' -e 's/--?[A-Za-z0-9-]+=[^[:space:]"'"'"';)]*//g' \
  -e 's/[A-Za-z_][A-Za-z0-9_]*\+?=/ /g' -e 's/\bset\(\s*[A-Za-z_][A-Za-z0-9_]*//g' |
  grep -oE '[A-Za-z0-9_./+-]+' | grep -vE '^[^/]+/' | sed -E 's@.*/@@' |
  grep -oxE '[A-Za-z_][A-Za-z0-9_.+-]*[A-Za-z0-9+]' | grep -vxF -f <(printf '%s\n' "${not_commands[@]}") |
  sort -u | while IFS= read -r word; do [[ $(type -t "$word") == @(builtin|keyword) ]] || echo "$word"; done)

# Each word that is an executable of the system's folders (and of
# /usr/lib/wine, where the Windows tests look for wine64; /usr/local is this
# machine's own, never a fresh one's), with the package that holds it. A
# link that no package holds (an alternative such as /usr/bin/convert) is
# followed; /bin and /usr/bin are one folder on merged systems, where a
# package may name either. One dpkg-query for all: a call costs a tenth of
# a second.
search_path=/usr/bin:/bin:/usr/sbin:/sbin:/usr/lib/wine
declare -A candidates_of=() owner_of=() package_of=()
while IFS= read -r word; do
  executable=$(PATH=$search_path type -P "$word" 2>/dev/null) || continue
  candidates=()
  for path in "$executable" "$(readlink -f "$executable")"; do
    candidates+=("$path")
    case $path in
      /usr/bin/* | /usr/sbin/*) candidates+=("${path#/usr}") ;;
      /bin/* | /sbin/*) candidates+=("/usr$path") ;;
    esac
  done
  candidates_of[$word]="${candidates[*]}"
done <<<"$words"
# shellcheck disable=SC2046  # the paths hold no blanks: words of [A-Za-z0-9_.+-]
while IFS= read -r line; do
  [[ $line =~ ^([^:,]+)(:[a-z0-9]+)?(,[^:]*)?:\ (/.*)$ ]] && owner_of[${BASH_REMATCH[4]}]=${BASH_REMATCH[1]}
done < <(dpkg-query -S $(printf '%s\n' "${candidates_of[@]}" | tr ' ' '\n' | sort -u) 2>/dev/null | grep -v '^diversion by')
for word in "${!candidates_of[@]}"; do
  for path in ${candidates_of[$word]}; do
    [[ -z ${owner_of[$path]:-} ]] || { package_of[$word]=${owner_of[$path]}; break; }
  done
  [[ -n ${package_of[$word]:-} ]] || package_of[$word]="no package: ${candidates_of[$word]%% *}"
done

if $print_only; then
  for command in "${!package_of[@]}"; do echo "$command ${package_of[$command]}"; done | sort
  exit 0
fi

# What a fresh machine has: every package of the installer's list and what
# they bring (Depends and Pre-Depends, through the packages installed here,
# a virtual package through those providing it), and every package that all
# Debian systems have. Packages that scripts name to the installer for
# themselves (./bench: chromium) count too.
installed=$(dpkg-query -W -f='${db:Status-Abbrev}\t${Package}\t${Provides}\t${Pre-Depends}, ${Depends}\t${Priority}\t${Essential}\n' |
  awk -F'\t' '$1 ~ /^ii/')
extra=$(sed -E 's/(^|[[:space:]])#.*//' "${shell[@]}" |
  sed -nE 's@.*install-dependencies\.sh((\s+[a-z0-9][a-z0-9.+-]+)+).*@\1@p' | tr ' ' '\n' | grep . || true)
satisfied() {  # satisfied LIST_FILE: the packages a fresh machine has
  awk -F'\t' -v roots="$1" '
    function strip(name) { sub(/^[ \t]+/, "", name); sub(/[ \t(:].*$/, "", name); return name }
    {
      present[$2] = 1; depends[$2] = $4
      if ($5 == "required" || $5 == "important" || $6 == "yes") queue[++last] = $2
      n = split($3, provided, ",")
      for (i = 1; i <= n; i++) if (strip(provided[i]) != "") providers[strip(provided[i])] = providers[strip(provided[i])] " " $2
    }
    END {
      while ((getline root < roots) > 0) if (root != "") queue[++last] = root
      for (first = 1; first <= last; first++) {
        name = queue[first]
        if (name in seen) continue
        seen[name] = 1; print name
        n = split(depends[name], clauses, ",")
        for (i = 1; i <= n; i++) {
          m = split(clauses[i], choices, "|")
          for (j = 1; j <= m; j++) {
            choice = strip(choices[j])
            if (choice in present) queue[++last] = choice
            if (choice in providers) {
              k = split(providers[choice], names, " ")
              for (l = 1; l <= k; l++) queue[++last] = names[l]
            }
          }
        }
      }
    }' <<<"$installed"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# check INSTALLER: the commands whose package a fresh machine would lack
# under that installer, one "command (package)" a line.
check() {
  { bash "$1" --list; printf '%s\n' "$extra"; } >"$work/roots"
  satisfied "$work/roots" | sort -u >"$work/has"
  for command in "${!package_of[@]}"; do
    grep -qxF -- "${package_of[$command]}" "$work/has" || echo "$command (${package_of[$command]})"
  done | sort
}

lacking=$(check "$installer")
if [[ -n $lacking ]]; then
  echo "FAIL: the scripts run these commands, whose packages a fresh machine would lack:" >&2
  while IFS= read -r line; do echo "  $line"; done <<<"$lacking" >&2
  echo "Add their packages to tools/install-dependencies.sh (a word that is no command where it stands: to not_commands here)." >&2
  exit 1
fi

# The check itself can fail: without wine in the installer's list, the
# wine command is named.
if [[ ${package_of[wine]:-} == wine ]]; then
  sed -E 's/(\s)wine(\s|$)/\1\2/g' "$installer" >"$work/installer-without-wine"
  bash "$work/installer-without-wine" --list | grep -qx wine &&
    { echo "FAIL: wine could not be taken out of a copy of the installer" >&2; exit 1; }
  check "$work/installer-without-wine" | grep -qx 'wine (wine)' ||
    { echo "FAIL: without wine in the installer's list the check does not name wine" >&2; exit 1; }
else
  echo "FAIL: the Windows tests run wine, which is not installed here" >&2
  exit 1
fi
echo "PASS: ${#package_of[@]} outside commands, each from a package a fresh machine has"
