#!/bin/bash
# SPDX-License-Identifier: MIT
# A diagram on the real terminal as braille symbols: its titles and the row-23 line readable as
# text, its frame drawn, and the text screen given back exactly as it was.

. "$(dirname "$0")/lib.sh"

viewer="$(dirname "$program")/kaldorix_diagram_viewer"
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
cd "$work" || exit 1
start_pane
run "'$viewer' '$examples/KALDA.DAT' 2 CUMM-01 --graphics=symbols"
wait_for 'MAKE SELECTION AND PRESS RETURN' "the title screen"
t capture-pane -p -e >before.txt
t send-keys x
wait_for 'IRON-MAGNESIUM-MANGANESE AMPHIBOLES' "the diagram"
[ "$(row 1 | sed 's/ *$//')" = "                    IRON-MAGNESIUM-MANGANESE AMPHIBOLES" ] ||
  fail "title not on row 1 from column 21"
# Columns are characters here (the pane's lines end without their trailing blanks).
cells() { local line; line=$(row "$1"); printf '%s' "${line:$2-1:$3}"; }
[ "$(cells 23 1 80)" = "                        PLEASE WAIT...PLOTTING DATA" ] ||
  fail "the waiting line is not on row 23 from column 17"
[ "$(cells 11 13 3)" = "8.0" ] || fail "the Si tick 8.0 is not at row 11, column 13"
# The orthorhombic frame: its top row of cells (row 3, columns 13..63) and its left side
# (column 13, rows 3..10) all drawn, as braille symbols (three bytes each).
top=$(cells 3 13 51)
[ "${#top}" = 51 ] && [[ $top != *" "* ]] && [ "$(printf '%s' "$top" | wc -c)" = 153 ] ||
  fail "frame top not drawn: '$top'"
for r in $(seq 3 10); do
  [ "$(cells "$r" 13 1 | wc -c)" = 3 ] || fail "frame left side missing on row $r"
done
t send-keys x
as_before() { t capture-pane -p -e >after.txt && cmp -s before.txt after.txt; }
until_true as_before || { diff before.txt after.txt >&2; fail "the text screen did not come back"; }
t send-keys x
echo "diagram symbols: ok"
