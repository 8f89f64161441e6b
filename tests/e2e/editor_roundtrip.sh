#!/bin/bash
# SPDX-License-Identifier: MIT
# A data file made, filled, reopened and changed through the menu in a real terminal, then
# compared byte for byte with the CR LF text it must hold.

. "$(dirname "$0")/lib.sh"

expect_row() {
  local r=$1 pattern=$2
  row "$r" | grep -qE -- "$pattern" || fail "row $r is '$(row "$r")', expected /$pattern/"
}
# Types text into the field under the cursor, then presses the keys given after it.
type_then() {
  local text=$1
  shift
  [ -n "$text" ] && t send-keys -l -- "$text"
  [ $# -gt 0 ] && t send-keys "$@"
}

start_pane
run "cd $work && $program; echo status=\$?"
wait_for_title

# Entry 2: a Structure A file.
t send-keys Down Enter
wait_for 'SELECT FILE STRUCTURE'
t send-keys a
wait_for 'ENTER NEW FILENAME'
expect_row 23 '^ {13}ENTER NEW KALDORIX FILENAME : ESC TO ABORT *$'
type_then e2e.dat Enter
wait_for '^║ FILE ║ E2E\.DAT {36}║ CASES ║ 0 {9}║$' "the new file in the status line"
printf '1\r\n' | cmp -s - "$work/E2E.DAT" || fail "the new file is not the one line 1"

# Entry 3: two new samples, every field of the first typed, the second ended early with Down.
t send-keys Down Enter
wait_for 'ENTER SAMPLE NO'
expect_row 4 '^║ SiO2 {18}TiO2 {18}Al2O3 {24}║ *$'
type_then KA-1 Enter
wait_for ' NEW$'
for value in 48.21 1.52 7.10 '' 13.90 0.31 13.80 11.60 1.41 0.52 0.02 0.10; do
  type_then "$value" Enter
done
wait_for '^║ Total +98\.49' "the computed total"
t send-keys Enter
wait_for 'ENTER SAMPLE NO'
type_then KA-2 Enter
wait_for ' NEW$'
type_then 45 Enter
type_then 1.5 Enter
type_then 10 Down Down Down Down Down Down Down Down Down Down Down
wait_for 'ENTER SAMPLE NO'
t send-keys Escape
wait_for '^║ FILE ║ E2E\.DAT {36}║ CASES ║ 2 {9}║$' "two samples in the status line"

# Entry 1: the name is pre-filled with the open file's; Enter opens it again.
t send-keys Up Up Enter
wait_for 'ENTER AMPHIBOLE FILENAME'
expect_row 23 '^ {11}ENTER KALDORIX DATA FILENAME : ESC TO ABORT *$'
expect_row 12 'E2E\.DAT'
t send-keys Enter
wait_for 'MAKE SELECTION AND PRESS RETURN'
expect_row 22 '^║ FILE ║ E2E\.DAT {36}║ CASES ║ 2 {9}║$'

# Entry 3 again: KA-2 found in other letter case, SiO2 changed; Esc updates the file.
t send-keys Down Down Enter
wait_for 'ENTER SAMPLE NO'
type_then ka-2 Enter
wait_for ' EDIT$'
expect_row 4 '^║ SiO2     45 +TiO2     1\.5 +Al2O3    10 +║ *$'
type_then 50 Enter
wait_for '^║ Total +61\.50' "the total after the change"
t send-keys Escape
wait_for 'MAKE SELECTION AND PRESS RETURN'

expected=$work/expected
{
  printf '1\r\n'
  for field in KA-1 48.21 1.52 7.10 '*' 13.90 0.31 13.80 11.60 1.41 0.52 0.02 0.10 98.49 \
    KA-2 50 1.5 10 '*' '*' '*' '*' '*' '*' '*' '*' '*' 61.50; do
    printf '"%s"\r\n' "$field"
  done
} >"$expected"
cmp "$expected" "$work/E2E.DAT" || fail "the data file differs: $(od -c "$work/E2E.DAT" | head -20)"
[ "$(ls -A "$work" | grep -vx expected)" = "E2E.DAT" ] || fail "files left beside it: $(ls -A "$work")"

# Entry 10 ends the program.
t send-keys Up Up Up Enter
wait_for '^status=0$' "the program's end"
echo "editor round trip: ok"
