#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the calculation library and its tests with the portable lane operations, on x86-64
# and cross-compiled for aarch64, and runs the tests: on aarch64 under qemu-user with the
# cross sysroot. The same golden names and result bits as the SSE2 build must come out.
set -eu
cd "$(dirname "$0")/.."
scripts/build.sh build-portable -DKALDORIX_CALC_ONLY=ON -DKALDORIX_PORTABLE_LANES=ON \
  -DKALDORIX_WERROR=ON
ctest --test-dir build-portable --output-on-failure -j "$(nproc)"
scripts/build.sh build-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
  -DKALDORIX_CALC_ONLY=ON -DKALDORIX_WERROR=ON
ctest --test-dir build-aarch64 --output-on-failure -j "$(nproc)"
