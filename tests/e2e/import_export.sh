#!/bin/bash
# SPDX-License-Identifier: MIT
# Another program's comma-separated analyses imported into a new Structure B file and exported
# with method 3 ("15-K") in a real terminal. The export is compared byte for byte with a file
# worked out apart from the program (tests/data/e2e_import_export_method3.txt: the Structure B
# example of the formula tests and a second analysis, site values on 15 cations without K).

. "$(dirname "$0")/lib.sh"

data=$(cd "$(dirname "$0")/../data" && pwd)

expect_row() {
  local r=$1 pattern=$2
  row "$r" | grep -qE -- "$pattern" || fail "row $r is '$(row "$r")', expected /$pattern/"
}

# No header, LF line ends, a point number before the name, no Cr2O3, Cl or F; a quoted name
# with a comma in it.
printf '%s\n' \
  '1,B-EX,45,1.5,10,10,5.5,0.2,12,11,2,0.5' \
  '2,"KA 2, RIM",48.2,0.9,7.1,13.9,2.5,0.31,13.8,11.6,1.41,0.52' >"$work/analyses.csv"

start_pane
run "cd $work && $program; echo status=\$?"
wait_for_title

# Entry 2: a new Structure B file.
t send-keys Down Enter
wait_for 'SELECT FILE STRUCTURE'
t send-keys b
wait_for 'ENTER NEW FILENAME'
enter new.dat
wait_for '^║ FILE ║ NEW\.DAT {36}║ CASES ║ 0 {9}║$' "the new file in the status line"

# Entry 8: 12 fields, the name in field 2, the 14 variables of Structure B.
t send-keys Down Down Down Down Down Down Enter
wait_for 'ENTER ASCII FILENAME'
expect_row 8 '^  Fe2O3 +0 .*VARIABLES IN THE ASCII FILE'
enter analyses.csv
enter 12
wait_for 'SAMPLE\$'
enter 2
#        SiO2 TiO2 Al2O3 Cr2O3 FeO Fe2O3 MnO MgO CaO Na2O K2O Cl F Total
for position in 3 4 5 0 6 7 8 9 10 11 12 0 0 0; do
  enter "$position"
done
wait_for '^║ FILE ║ NEW\.DAT {36}║ CASES ║ 2 {9}║$' "two imported samples in the status line"

# Entry 9: method 3 into out.txt.
t send-keys Down Enter
wait_for 'SELECT METHOD'
expect_row 10 '1\.\.STD    2\.\.15-NK   3\.\.15-K'
t send-keys 3
wait_for 'ENTER EXPORT FILENAME'
enter out.txt
wait_for 'MAKE SELECTION AND PRESS RETURN'
until_true test -f "$work/OUT.TXT"

cmp "$data/e2e_import_export_method3.txt" "$work/OUT.TXT" ||
  fail "the export differs: $(diff <(tr -d '\r' <"$data/e2e_import_export_method3.txt") \
    <(tr -d '\r' <"$work/OUT.TXT") | head -20)"

# The data file holds the fields as read, "*" for the unmapped variables.
expected=$work/expected
{
  printf '2\r\n'
  for field in B-EX 45 1.5 10 '*' 10 5.5 0.2 12 11 2 0.5 '*' '*' '*' \
    'KA 2, RIM' 48.2 0.9 7.1 '*' 13.9 2.5 0.31 13.8 11.6 1.41 0.52 '*' '*' '*'; do
    printf '"%s"\r\n' "$field"
  done
} >"$expected"
cmp "$expected" "$work/NEW.DAT" || fail "the data file differs: $(od -c "$work/NEW.DAT" | head)"

# A hidden file is asked for before the export replaces it; N and Esc keep it.
printf 'precious\n' >"$work/.keep.txt"
t send-keys Enter
wait_for 'SELECT METHOD'
t send-keys 3
wait_for 'ENTER EXPORT FILENAME'
t send-keys C-y
enter .keep.txt
wait_for 'FILE ALREADY EXISTS'
expect_row 13 'OVERWRITE THIS FILE Y OR N'
t send-keys n
wait_for 'ENTER EXPORT FILENAME : ESC TO ABORT'
t send-keys Escape
wait_for 'MAKE SELECTION AND PRESS RETURN'
[ "$(cat "$work/.keep.txt")" = precious ] || fail "the hidden file was replaced"

# Entry 10 ends the program.
t send-keys Down Enter
wait_for '^status=0$' "the program's end"
echo "import and export: ok"
