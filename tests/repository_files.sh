# shellcheck shell=bash
# The repository's files as the checks over all of them see them. Source it
# and call from the repository's root.

# repository_files: the files git keeps or would keep (new ones too), or
# every file but the build folders where there is no checkout; NUL after each.
repository_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard
  else
    find . -path ./build -prune -o -path './build-*' -prune -o -type f -printf '%P\0'
  fi
}

# is_shell_script FILE: named *.sh, or starting with a shell's #! line.
is_shell_script() { [[ $1 == *.sh ]] || head -n 1 "$1" | grep -qE '^#!.*[/ ](ba|da|k)?sh( |$)'; }
