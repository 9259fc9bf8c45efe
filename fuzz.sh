#!/usr/bin/env bash
# Builds the fuzzers (clang, libFuzzer, address and undefined-behaviour
# sanitizers; the fuzz preset in build-fuzz) and runs every one of them for
# the given seconds (default 60), three at a time, from its seeds in
# fuzz/corpus/NAME. What a fuzzer learns stays in build-fuzz/corpus/NAME; an
# input that crashes, hangs or trips a sanitizer is kept in fuzz/findings/NAME,
# where the ordinary test run replays it once the fault is mended.
#   ./fuzz.sh [seconds] [name...]
set -euo pipefail
cd "$(dirname "$0")"
seconds=${1:-60}
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "usage: ./fuzz.sh [seconds] [name...]" >&2; exit 2; }
shift $(( $# > 0 ? 1 : 0 ))

./setup.sh
cmake --preset fuzz >/dev/null
cmake --build build-fuzz -j3

if [ $# -gt 0 ]; then
  names=("$@")
else
  names=()
  for dir in fuzz/corpus/*/; do names+=("$(basename "$dir")"); done
fi

mkdir -p build-fuzz/logs
run_one() {
  local name=$1 status=0
  mkdir -p "build-fuzz/corpus/$name" "fuzz/findings/$name"
  # A hang is an input that takes over 10 s; leaks count as findings too.
  # Absolute paths: each fuzzer works in a scratch folder of its own.
  "$PWD/build-fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$PWD/fuzz/findings/$name/" -print_final_stats=1 \
    "$PWD/build-fuzz/corpus/$name" "$PWD/fuzz/corpus/$name" >"build-fuzz/logs/$name.log" 2>&1 || status=$?
  echo "$status" >"build-fuzz/logs/$name.status"
}

for name in "${names[@]}"; do
  [ -x "build-fuzz/fuzz_$name" ] || { echo "fuzz: no fuzzer named $name" >&2; exit 2; }
done
running=0
for name in "${names[@]}"; do
  rm -f "build-fuzz/logs/$name.status"
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge 3 ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

failed=()
for name in "${names[@]}"; do
  if [ "$(cat "build-fuzz/logs/$name.status" 2>/dev/null)" = 0 ]; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/logs/$name.log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz: $name: $runs runs, no finding"
  else
    failed+=("$name")
    echo "fuzz: $name: FINDING, see build-fuzz/logs/$name.log and fuzz/findings/$name/"
  fi
done
# Inputs that only ran slowly are no findings: they wait in build-fuzz/slow.
mkdir -p build-fuzz/slow
for unit in fuzz/findings/*/slow-unit-*; do
  [ -e "$unit" ] || continue
  mv "$unit" "build-fuzz/slow/$(basename "$(dirname "$unit")")-$(basename "$unit")"
  echo "fuzz: slow input kept in build-fuzz/slow: $unit"
done
# Empty findings folders are not kept.
find fuzz/findings -type d -empty -delete 2>/dev/null || true
[ ${#failed[@]} -eq 0 ]
