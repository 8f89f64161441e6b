#!/bin/sh
# Sets up, builds and runs every test: the normal build, then the sanitizer build.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/layers.sh >/dev/null
scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$(nproc)"
scripts/build.sh build-asan -DKALDORIX_SANITIZE=ON -DKALDORIX_BENCH=OFF
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$(nproc)" -E '^e2e\.'
