#!/bin/sh
# SPDX-License-Identifier: MIT
# Sets up, checks the layers and the layout, builds with warnings as errors and runs every
# test: the normal build, the Debian package, then the sanitizer build with leak detection,
# then the calculation with the portable lanes on x86-64 and on aarch64 (under qemu), then the
# Python module installed with pip and its tests, then a short run of every fuzz target.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/layers.sh >/dev/null
scripts/spdx.sh
find src bench fuzz tests -name '*.h' -o -name '*.cc' | sort | xargs clang-format --dry-run -Werror
scripts/build.sh build -DKALDORIX_TESTS=ON -DKALDORIX_WERROR=ON
ctest --test-dir build --output-on-failure -j "$(nproc)"
# The package is installed into this machine and removed again, which takes root.
if [ "$(id -u)" -eq 0 ]; then scripts/package.sh --check; else echo "package check skipped: not root"; fi
scripts/build.sh build-asan -DKALDORIX_SANITIZE=ON -DKALDORIX_BENCH=OFF -DKALDORIX_WERROR=ON
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS=suppressions=$PWD/tests/lsan_suppressions.txt \
  ctest --test-dir build-asan --output-on-failure -j "$(nproc)" -E '^e2e\.'
scripts/cross_check.sh
scripts/python_check.sh build/kaldorix
scripts/fuzz.sh --runs 50000
