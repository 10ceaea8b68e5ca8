#!/bin/sh
# Runs every fuzzer built in BUILD/fuzz for SECONDS each (default 30), starting
# from its seed corpus in fuzz/corpus/NAME; new inputs go to a scratch folder,
# never into the repository. Prints executions per target; fails on a finding,
# leaving the crashing input in BUILD/fuzz/findings.
# A fuzzer keeps one core busy: as many run at once as there are cores, each for
# the whole SECONDS.
set -eu
cd "$(dirname "$0")/.."
build=${1:?usage: fuzz/run.sh BUILD [SECONDS]}
seconds=${2:-30}
out=$build/fuzz/findings
rm -rf "$out" && mkdir -p "$out"
cores=$(getconf _NPROCESSORS_ONLN 2>/dev/null || echo 1)

# run_one NAME CORPUS: NAME's log in $out/NAME.log, and $out/NAME.passed when it
# found nothing.
run_one() {
  scratch=$(mktemp -d)
  if "$build/fuzz/$1" -max_total_time="$seconds" -seed=1 -print_final_stats=1 \
       -artifact_prefix="$out/$1-" "$scratch" "$2" >"$out/$1.log" 2>&1; then
    : >"$out/$1.passed"
  fi
  rm -rf "$scratch"
}

running=0
for corpus in fuzz/corpus/*/; do
  run_one "$(basename "$corpus")" "$corpus" &
  running=$((running + 1))
  if [ "$running" -ge "$cores" ]; then
    wait
    running=0
  fi
done
wait

failed=0
for corpus in fuzz/corpus/*/; do
  name=$(basename "$corpus")
  if [ -e "$out/$name.passed" ]; then
    rm "$out/$name.passed"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$name.log")
    echo "$name: $runs executions, no finding"
  else
    echo "$name: FINDING, see $out/$name.log"
    tail -n 30 "$out/$name.log"
    failed=1
  fi
done
exit $failed
