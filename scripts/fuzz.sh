#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets of fuzz/ (clang, ASan + UBSan) into build-fuzz/ and runs them.
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options]   one target for a chosen time
#   scripts/fuzz.sh --runs N                             every target for N runs (CI)
#   scripts/fuzz.sh --list                               the target names
# A target starts from its committed seeds (fuzz/corpus/TARGET) and keeps what it learns in
# build-fuzz/corpus/TARGET; a finding is written to build-fuzz/findings/ and fails the run.
set -eu
cd "$(dirname "$0")/.."
targets=$(ls fuzz/*_fuzzer.cc | sed 's|fuzz/||; s|\.cc$||')
if [ "${1:-}" = --list ]; then
  echo "$targets"
  exit 0
fi
if [ $# -lt 2 ]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS [options] | --runs N | --list" >&2
  exit 1
fi
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DKALDORIX_FUZZ=ON >/dev/null
cmake --build build-fuzz --target fuzz_targets -j "$(nproc)" >/dev/null
mkdir -p build-fuzz/findings
export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1

# run TARGET LIMIT-OPTION [options]
run() {
  target=$1
  shift
  mkdir -p "build-fuzz/corpus/$target"
  build-fuzz/fuzz/"$target" "$@" -dict="fuzz/$target.dict" -max_len=4096 \
    -artifact_prefix="build-fuzz/findings/$target-" -print_final_stats=1 \
    "build-fuzz/corpus/$target" "fuzz/corpus/$target"
}

if [ "$1" = --runs ]; then
  for target in $targets; do
    echo "fuzz: $target, $2 runs" >&2
    run "$target" -runs="$2" 2>"build-fuzz/$target.log" || {
      tail -40 "build-fuzz/$target.log" >&2
      exit 1
    }
    grep -E 'stat::number_of_executed_units' "build-fuzz/$target.log" >&2
  done
  exit 0
fi
target=$1
seconds=$2
shift 2
run "$target" -max_total_time="$seconds" "$@"
