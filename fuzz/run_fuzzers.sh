#!/bin/sh
# Runs every fuzz target of a fuzz build for the given seconds, each from its
# seed corpus, and prints libFuzzer's closing figures per target.
#
# usage: fuzz/run_fuzzers.sh BUILD_DIR SECONDS [TARGET ...]
# New inputs the fuzzers find are kept in BUILD_DIR/fuzz-corpus/<reader>; a
# crashing input is saved as BUILD_DIR/fuzz-artifacts/<reader>-crash-<hash>.
# Exits non-zero when a target crashed, hung, leaked or could not run.
set -u
build=$1
seconds=$2
shift 2
targets=${*:-$(ls "$build"/fuzz/ 2>/dev/null | grep '^fuzz_' | grep -v '\.' )}
[ -n "$targets" ] || { echo "no fuzz targets in $build/fuzz"; exit 1; }
mkdir -p "$build/fuzz-artifacts" "$build/fuzz-logs"
failed=""
printf '%-24s %10s %10s %8s %8s %s\n' target runs exec/s cov ft result
for target in $targets; do
  reader=${target#fuzz_}
  corpus="$build/fuzz-corpus/$reader"
  seeds="$build/fuzz-seeds/$reader"
  log="$build/fuzz-logs/$target.log"
  mkdir -p "$corpus" "$seeds"
  "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
    -rss_limit_mb=2048 -max_len=8192 -artifact_prefix="$build/fuzz-artifacts/$reader-" \
    "$corpus" "$seeds" >"$log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
  result=ok
  if [ $status -ne 0 ]; then
    result="FAILED ($status), see $log"
    failed="$failed $target"
  fi
  printf '%-24s %10s %10s %8s %8s %s\n' "$target" "${runs:--}" "${speed:--}" "${cov:--}" \
    "${ft:--}" "$result"
done
if [ -n "$failed" ]; then
  echo "fuzz targets that failed:$failed"
  for target in $failed; do tail -n 40 "$build/fuzz-logs/$target.log"; done
  exit 1
fi
