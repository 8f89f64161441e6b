#!/bin/sh
# SPDX-License-Identifier: MIT
# Configures and builds into build/ (or the folder given as $1 with further CMake options).
set -eu
cd "$(dirname "$0")/.."
dir=${1:-build}
[ $# -gt 0 ] && shift
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
