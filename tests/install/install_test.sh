#!/bin/bash
# Installs the build into a DESTDIR and uses the installed program as a new
# user would: a fresh HOME, started from another folder. The first start makes
# ~/.config/satwatch from the template and opens the setup dialog; the
# locator typed there is saved; the second start goes straight to the table
# (without colours under NO_COLOR); `satwatch state ISS` works from any
# folder; uninstall leaves nothing behind.
#   install_test.sh BUILD_DIR
set -u
build=$(realpath "$1")
work=$(mktemp -d)
socket=satwatch-install-$$
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
command -v tmux >/dev/null || { echo "tmux is not installed: skipped"; exit 0; }

stage=$work/stage home=$work/home elsewhere=$work/elsewhere
mkdir -p "$home" "$elsewhere"
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
DESTDIR=$stage cmake --install "$build" >"$work/install.log" 2>&1 || fail "install: $(cat "$work/install.log")"
root=$stage$prefix
for file in bin/satwatch share/man/man1/satwatch.1.gz share/man/man5/satwatch-files.5.gz \
  share/bash-completion/completions/satwatch share/zsh/site-functions/_satwatch \
  share/fish/vendor_completions.d/satwatch.fish share/satwatch/template/SATELLIT.INI \
  share/satwatch/template/ELEMENTE.DAT share/satwatch/demo/SATELLIT.INI \
  share/doc/satwatch/README.md; do
  [[ -f $root/$file ]] || fail "not installed: $prefix/$file"
done
outside=$(find "$stage" -mindepth 1 | while read -r path; do
  [[ $path == "$root" || $path == "$root"/* || $root == "$path"/* ]] || echo "$path"
done)
[[ -z $outside ]] || fail "installed outside the prefix: $outside"
grep -q 'LOCATOR' "$root/share/satwatch/template/SATELLIT.INI" && fail "the template names a site"

binary=$root/bin/satwatch
run() { (cd "$1" && shift && env -u XDG_CONFIG_HOME HOME="$home" "$@"); }
station=$home/.config/satwatch
where=$(run "$elsewhere" "$binary" --where) || fail "--where failed"
[[ $(head -1 <<<"$where") == "$station" ]] || fail "--where says: $where"

# wait_for SESSION TEXT: polls the pane until it shows TEXT (gives up after
# a minute, for a program that never gets there).
pane() { tmux -L "$socket" capture-pane -p -t "$1" "${@:2}"; }
wait_for() {
  local i
  for ((i = 0; i < 600; i++)); do
    pane "$1" | grep -qF -- "$2" && return 0
    sleep 0.1
  done
  echo "--- pane of $1:"
  pane "$1"
  return 1
}
start() {  # start SESSION [ENV=VALUE...]
  local session=$1
  shift
  tmux -L "$socket" -f /dev/null new-session -d -s "$session" -x 80 -y 25 -c "$elsewhere" \
    "env -u XDG_CONFIG_HOME HOME='$home' TERM=xterm-256color $* '$binary' --time 2018-01-21T18:00:00Z; echo \"[exit \$?]\"; sleep 600"
}
keys() { tmux -L "$socket" send-keys -t "$@"; }
# Any colour in the SGR sequences tmux reports for the pane.
coloured() { pane "$1" -e | grep -qP '\x1b\[[0-9;]*?(?<![0-9])(3[0-7]|4[0-7]|9[0-7]|10[0-7]|38;|48;)'; }

start first
wait_for first " Setup " || fail "the first start shows no setup dialog"
[[ -f $station/SATELLIT.INI && -f $station/ELEMENTE.DAT && -f $station/ROTOR.INI ]] ||
  fail "the first start did not make $station: $(ls -A "$station" 2>&1)"
coloured first || fail "the first start shows no colours"
# The call sign first, then the locator, as the form reads.
keys first C-y DL9XYZ Enter C-y JO50SE Escape
wait_for first "ZARYA" || fail "no table after the setup dialog"
keys first Escape
sleep 0.3
keys first y
wait_for first "[exit 0]" || fail "the program did not end after its quit question"
grep -q '^LOCATOR = JO50SE;' "$station/SATELLIT.INI" ||
  fail "the locator of the setup was not saved: $(cat "$station/SATELLIT.INI")"
grep -q '^CALL = DL9XYZ;' "$station/SATELLIT.INI" ||
  fail "the call sign of the setup was not saved: $(cat "$station/SATELLIT.INI")"

start second NO_COLOR=1
wait_for second "ZARYA" || fail "the second start shows no table"
pane second | grep -qF " Setup " && fail "the second start opens the setup dialog again"
coloured second && fail "colours under NO_COLOR: $(pane second -e | head -5 | cat -v)"
keys second Escape
sleep 0.3
keys second y
wait_for second "[exit 0]" || fail "the second start did not end"

# A terminal that cannot place the cursor gets a plain reason, not a screen.
start dumb TERM=dumb
wait_for dumb "[exit 1]" || fail "TERM=dumb did not stop with exit status 1"
pane dumb | grep -qF 'cannot place the cursor' || fail "TERM=dumb: $(pane dumb)"

state=$(run / "$binary" state ISS --at 2018-01-21T18:00:00Z) || fail "state ISS from / failed"
grep -q 'ISS (ZARYA)' <<<"$state" || fail "state ISS says: $state"
json=$(run "$elsewhere" "$binary" state ISS --at 2018-01-21T18:00:00Z --json) || fail "--json failed"
[[ $json == *$'\e'* ]] && fail "escape codes in --json"
[[ $json == "{"* ]] || fail "--json says: $json"

DESTDIR=$stage cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 ||
  fail "uninstall: $(cat "$work/uninstall.log")"
left=$(find "$stage" -mindepth 1)
[[ -z $left ]] || fail "uninstall left: $left"
echo "install, first and second start, state from any folder and uninstall: passed"
