#!/bin/bash
# The Debian package of this build: CPack makes it with its dependencies
# declared, dpkg installs it (as root, as CI runs the tests), the installed
# program runs from any folder with its manual pages and completion in place,
# lintian (where installed) finds no error, and dpkg removes every file again.
# Skipped (exit 77) only where dpkg is absent.
#   deb_package_test.sh BUILD_DIR
set -u
command -v dpkg >/dev/null || { echo "dpkg is not installed: skipped"; exit 77; }
build=$(realpath "$1")
work=$(mktemp -d)
installed=0
cleanup() {
  ((installed)) && dpkg -r satwatch >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
# One package test at a time on this machine: dpkg has one database.
exec 9>/tmp/satwatch-deb-test.lock
flock 9
if dpkg-query -W -f='${Status}' satwatch 2>/dev/null | grep -q 'install ok'; then
  fail "a satwatch package is installed already; the test would replace it"
fi

(cd "$build" && cpack -G DEB -B "$work/package") >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(tail -20 "$work/cpack.log")"
deb=$(ls "$work"/package/satwatch_*.deb 2>/dev/null | head -1)
[[ -f $deb ]] || fail "no package made: $(tail -20 "$work/cpack.log")"
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libc6* && $depends == *libncurses* ]] || fail "dependencies not declared: $depends"

if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian reports errors: $(grep '^E:' "$work/lintian.log")"
fi

dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "$work/dpkg.log")"
installed=1
[[ -x /usr/bin/satwatch ]] || fail "/usr/bin/satwatch not installed"
/usr/bin/satwatch --version | grep -q '^satwatch [0-9.]* (commit ' || fail "--version: $(/usr/bin/satwatch --version)"
mkdir -p "$work/home" "$work/elsewhere"
where=$(cd "$work/elsewhere" && env -u XDG_CONFIG_HOME HOME="$work/home" satwatch --where | head -1)
[[ $where == "$work/home/.config/satwatch" ]] || fail "--where says $where"
state=$(cd "$work/elsewhere" && HOME="$work/home" satwatch --dir /usr/share/satwatch/demo state ISS \
  --at 2018-01-21T18:00:00Z) || fail "state ISS on the installed demo failed"
[[ $state == *"ISS (ZARYA)"* ]] || fail "state says: $state"
for file in /usr/share/man/man1/satwatch.1.gz /usr/share/man/man5/satwatch-files.5.gz \
  /usr/share/bash-completion/completions/satwatch /usr/share/satwatch/template/ELEMENTE.DAT \
  /usr/share/doc/satwatch/copyright; do
  [[ -f $file ]] || fail "$file not installed"
done
files=$(dpkg -L satwatch | grep -v '^/\.$')

dpkg -r satwatch >"$work/dpkg.log" 2>&1 || fail "dpkg -r: $(cat "$work/dpkg.log")"
installed=0
left=$(while read -r path; do [[ -f $path ]] && echo "$path"; done <<<"$files")
[[ -z $left ]] || fail "dpkg -r left: $left"
[[ ! -e /usr/share/satwatch ]] || fail "dpkg -r left /usr/share/satwatch"
echo "package made, installed, run from another folder and removed: passed"
