#!/bin/bash
# Bash's completion of satwatch, as bash calls it on <TAB>: the generated
# script registers its function for satwatch, which completes the command
# "st" to "state", a satellite from the working directory's ELEMENTE.DAT, an
# option value and the options of a command.
#   bash_completion_test.sh COMPLETION_SCRIPT SATWATCH_BINARY DEMO_DIR
set -u
script=$(realpath "$1") binary=$(realpath "$2") demo=$(realpath "$3")
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$demo"/* "$work"/
cd "$work" || exit 1

# shellcheck source=/dev/null
source "$script"
function=$(complete -p satwatch 2>/dev/null | sed -n 's/.*-F \([^ ]*\) satwatch$/\1/p')
if [[ -z $function ]]; then
  echo "FAIL: the script registers no completion function for satwatch"
  exit 1
fi

# complete LINE: COMPREPLY for the line as typed up to <TAB>, split as bash
# splits it (the program's path stands first, as the user's command word).
complete_line() {
  local line=$1
  read -r -a COMP_WORDS <<<"$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_WORDS[0]=$binary
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$line COMP_POINT=${#line}
  COMPREPLY=()
  "$function" satwatch "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
}

# expect LINE CANDIDATE...: every candidate is offered; NOT:word is not.
expect() {
  local line=$1
  shift
  complete_line "$line"
  local want found offered
  offered=$(printf '[%s] ' "${COMPREPLY[@]}")
  for want in "$@"; do
    local absent=0
    [[ $want == NOT:* ]] && absent=1 want=${want#NOT:}
    found=0
    for candidate in "${COMPREPLY[@]}"; do [[ $candidate == "$want" ]] && found=1; done
    if ((found == absent)); then
      echo "FAIL: '$line<TAB>' $( ((absent)) && echo offers || echo lacks) '$want'; offered: $offered"
      failures=$((failures + 1))
    fi
  done
}

expect "satwatch st" state NOT:passes
expect "satwatch state I" 'ISS\ \(ZARYA\)' 'ITAMSAT\ \(IO-26\)' NOT:'OSCAR\ 7\ \(AO-7\)'
expect "satwatch --dir $work passes SAUDI" 'SAUDISAT\ 1C\ \(SO-50\)'
expect "satwatch --graphics s" symbols
expect "satwatch --col" --color
expect "satwatch state --" --at --json --no-sgp4 NOT:--png NOT:--dir
expect "satwatch state ISS --at " NOT:'ISS\ \(ZARYA\)'
expect "satwatch transponders " import list
expect "satwatch --" --where --version --dir

if ((failures > 0)); then exit 1; fi
echo "bash completion: all cases passed"
