#!/bin/bash
# zsh's completion function of satwatch from the script made at build time,
# called as zsh's completion system calls it (words, CURRENT, PREFIX), with
# compadd and _files standing in to print what would be offered (zsh then
# keeps those that fit the typed prefix): commands, a satellite of the
# working directory, a command's options and an option's values.
#   zsh_completion_test.sh COMPLETION_SCRIPT SATWATCH_BINARY DEMO_DIR
set -u
script=$(realpath "$1") binary=$(realpath "$2") demo=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$demo"/* "$work/"
cd "$work" || exit 1
failures=0
offered() {  # offered WORD... (the line's words, the last one being completed)
  zsh -f -c '
    compadd() {
      local -a out
      local array=
      while (( $# )); do
        case $1 in
          -Q) shift ;;
          -a) array=$2; shift 2 ;;
          --) shift; out+=("$@"); break ;;
          *) out+=("$1"); shift ;;
        esac
      done
      [[ -n $array ]] && out+=("${(@P)array}")
      print -rl -- $out
    }
    _files() { print -r -- "<files $*>" }
    compset() { PREFIX=${PREFIX#*=} }
    eval "$(sed "\$d" "$1")"
    shift
    words=("$@")
    CURRENT=$#
    PREFIX=$words[CURRENT]
    _satwatch' zsh "$script" "$binary" "${@:2}"
}
expect() {  # expect "LINE" CANDIDATE... (NOT:word for one that must be missing)
  local line=$1 list want
  shift
  read -r -a parts <<<"$line"
  [[ $line == *" " ]] && parts+=("")
  list=$(offered "${parts[@]}")
  for want in "$@"; do
    if [[ $want == NOT:* ]]; then
      grep -qxF -- "${want#NOT:}" <<<"$list" || continue
    else
      grep -qxF -- "$want" <<<"$list" && continue
    fi
    echo "FAIL: '$line<TAB>' for '$want'; offered: $(tr '\n' ' ' <<<"$list")"
    failures=$((failures + 1))
  done
}
expect "satwatch st" state passes NOT:ISS
expect "satwatch state I" "ISS (ZARYA)" "ITAMSAT (IO-26)" NOT:state
expect "satwatch state ISS --" --at --json NOT:--png NOT:--dir
expect "satwatch --color=" always never NOT:--color
expect "satwatch listing ISS --out " "<files >"
expect "satwatch transponders " import list
((failures == 0)) || exit 1
echo "zsh completion: all cases passed"
