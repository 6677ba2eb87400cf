#!/bin/bash
# fish's completion of satwatch from the script made at build time (fish's
# own `complete -C` asks for the candidates of a line): commands, a satellite
# of the working directory, a command's options and an option's values.
#   fish_completion_test.sh COMPLETION_SCRIPT SATWATCH_BINARY DEMO_DIR
set -u
script=$(realpath "$1") binary=$(realpath "$2") demo=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/station"
ln -s "$binary" "$work/bin/satwatch"
cp "$demo"/* "$work/station/"
cd "$work/station" || exit 1
failures=0
# expect LINE CANDIDATE...: every candidate is offered; NOT:word is not.
expect() {
  local line=$1 offered want
  shift
  offered=$(PATH="$work/bin:$PATH" fish --no-config -c "source '$script'; complete -C '$line'" |
    cut -f1)
  for want in "$@"; do
    if [[ $want == NOT:* ]]; then
      grep -qxF -- "${want#NOT:}" <<<"$offered" || continue
    else
      grep -qxF -- "$want" <<<"$offered" && continue
    fi
    echo "FAIL: '$line<TAB>' for '$want'; offered: $(tr '\n' ' ' <<<"$offered")"
    failures=$((failures + 1))
  done
}
expect "satwatch st" state NOT:passes
expect "satwatch state I" "ISS (ZARYA)" "ITAMSAT (IO-26)" "NOT:OSCAR 7 (AO-7)"
expect "satwatch state ISS --" --at --json NOT:--png NOT:--dir
expect "satwatch --color=" --color=always --color=never
expect "satwatch transponders " import list
((failures == 0)) || exit 1
echo "fish completion: all cases passed"
