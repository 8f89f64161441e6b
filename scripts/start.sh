#!/bin/sh
# SPDX-License-Identifier: MIT
# Sets up, builds the program (nothing else) and starts it in a work folder, where the data
# files are and printed jobs land: DIR when the first argument is a folder, otherwise the
# repository's work/ (made as a copy of examples/ the first time). The other arguments go to
# the program.
#   scripts/start.sh [DIR] [program options]
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -gt 0 ] && [ -d "$1" ]; then
  dir=$(cd "$1" && pwd)
  shift
else
  dir=$top/work
fi
echo "KALDORIX starts in $dir: its data files are read and its printed jobs land there" >&2
cd "$top"
scripts/setup.sh
if [ ! -d "$dir" ]; then
  mkdir "$dir"
  cp examples/KALDA.DAT examples/KALDB.DAT examples/SOURCES.md "$dir/"
fi
echo "building the program in build/ ..." >&2
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target kaldorix -j "$(nproc)" >/dev/null
cd "$dir"
exec "$top/build/kaldorix" "$@"
