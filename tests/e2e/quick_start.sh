#!/bin/bash
# SPDX-License-Identifier: MIT
# The README's first command on a fresh clone, in a terminal: scripts/start.sh builds the
# program and nothing else, says on its first line where it starts, and starts the program in
# work/, a copy of examples/, with the examples at hand.

. "$(dirname "$0")/lib.sh"

source_dir=$(realpath "$(dirname "$0")/../..")
clone=$work/clone
git clone -q "$source_dir" "$clone" 2>/dev/null || { echo "skipped: $source_dir is no git tree"; exit 77; }
"$clone/scripts/setup.sh" >/dev/null 2>&1 || { echo "skipped: the packages are missing"; exit 77; }

start_pane
run "cd '$work' && '$clone/scripts/start.sh' 2>'$work/start.log'"
program=$clone/build/kaldorix
wait_limit=240  # the build of the program on two cores
wait_for_title
wait_limit=60
pid=$(program_pid)
[ "$(readlink "/proc/$pid/cwd")" = "$clone/work" ] ||
  fail "the program runs in $(readlink "/proc/$pid/cwd"), not in work/"
for file in KALDA.DAT KALDB.DAT SOURCES.md; do
  cmp -s "$clone/work/$file" "$source_dir/examples/$file" || fail "work/$file is no copy of examples/$file"
done
[ "$(head -1 "$work/start.log")" = "KALDORIX starts in $clone/work: its data files are read and its printed jobs land there" ] ||
  fail "start.sh's first line: $(head -1 "$work/start.log")"
[ ! -e "$clone/build/kaldorix_tests" ] && [ ! -e "$clone/build/kaldorix_bench" ] ||
  fail "start.sh built the tests or benchmarks as well"
(cd "$clone" && git status --porcelain) | grep -q . && fail "work/ or build/ shows in git status"

# The examples open by their plain names from there.
choose 1
wait_for 'ENTER KALDORIX DATA FILENAME'
enter KALDA.DAT
wait_for "CASES ║ +18 " "KALDA.DAT's 18 samples in the status line"
echo "quick start: ok"
