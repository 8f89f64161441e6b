#!/bin/bash
# SPDX-License-Identifier: MIT
# Menu entries 4 and 5 in a real terminal with the diagrams as symbols, printing into a folder:
# L on the group diagram and E on the next for one sample, L for every sample under one
# method; the PostScript jobs equal `kaldorix plot --format=ps` of the same choice byte for
# byte, and the screen picture is the plot with its prompt line blanked.

. "$(dirname "$0")/lib.sh"

examples=$(cd "$(dirname "$0")/../../examples" && pwd)
command -v convert >/dev/null || fail "ImageMagick (convert) is missing: scripts/setup.sh installs it"
cp "$examples/KALDA.DAT" "$work/KALDA.DAT"
mkdir "$work/jobs"
cd "$work" || exit 1

wait_for_file() { until_true test -s "$1" || fail "no job file $1"; }
choice='E\.\.\.EPSON PRINTER L\.\.\.POSTSCRIPT LASER PRINTER'

start_pane
run "$program --printer=jobs --graphics=symbols; echo status=\$?"
wait_for_title
choose 1
wait_for 'ENTER KALDORIX DATA FILENAME'
t send-keys -l kalda.dat && t send-keys Enter
wait_for 'CASES ║ +18 ' "the file in the status line"

# One sample: L on the group diagram, E on the Fe-Mg-Mn diagram, Esc at the next.
choose 4
wait_for 'ENTER SAMPLE NUMBER'
t send-keys -l amph-02 && t send-keys Enter
wait_for "$choice" "the group diagram's printer choice"
row 1 | grep -q '^ *AMPHIBOLE *$' || fail "not the group diagram"
t send-keys L
wait_for 'PRESS ANY KEY TO CONTINUE'
wait_for_file jobs/PRN00001.PS
t send-keys Space
wait_for 'IRON-MAGNESIUM-MANGANESE AMPHIBOLES' "the Fe-Mg-Mn diagram"
wait_for "$choice" "the Fe-Mg-Mn diagram's printer choice"
t send-keys e
wait_for 'PRESS RETURN AND SHIFT-PRTSC'
t send-keys Enter
wait_for_file jobs/PRN00002.PNG
t send-keys Space
wait_for 'SODIC-CALCIC AMPHIBOLES' "the Sodic-Calcic diagram"
wait_for "$choice" "the Sodic-Calcic diagram's printer choice"
t send-keys Escape
wait_for 'MAKE SELECTION AND PRESS RETURN' "the menu after entry 4"
home 4

# Every sample under method 2: L on the group diagram, then Esc.
choose 5
wait_for 'SELECT METHOD'
t send-keys 2
wait_for "$choice" "the group diagram of entry 5"
t send-keys l
wait_for 'PRESS ANY KEY TO CONTINUE'
wait_for_file jobs/PRN00003.PS
t send-keys Escape
wait_for 'MAKE SELECTION AND PRESS RETURN' "the menu after entry 5"
[ "$(ls jobs)" = "$(printf 'PRN00001.PS\nPRN00002.PNG\nPRN00003.PS')" ] || fail "jobs: $(ls jobs)"

plot() { "$program" plot KALDA.DAT "$@" </dev/null || fail "kaldorix plot $* ended with $?"; }
plot --diagram 1 --sample AMPH-02 --format=ps >one.ps
cmp -s jobs/PRN00001.PS one.ps || fail "entry 4's PostScript job differs from kaldorix plot"
plot --diagram 1 --method 2 --format=ps >all.ps
cmp -s jobs/PRN00003.PS all.ps || fail "entry 5's PostScript job differs from kaldorix plot"
# Pixels, not bytes: the plot with row 23 (pixels 176..183) blanked from column 17 (x 128).
plot --diagram 2 --sample AMPH-02 >plot.png
convert plot.png -fill black -draw "rectangle 128,176 495,183" -colorspace gray -depth 8 \
  gray:expected.raw
convert jobs/PRN00002.PNG -colorspace gray -depth 8 gray:dump.raw
cmp -s expected.raw dump.raw || fail "the screen picture differs from the plot"

home 5
choose 10
wait_for 'status=0' "the program's end"
echo "classify printing: ok"
