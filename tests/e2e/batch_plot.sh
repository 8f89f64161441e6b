#!/bin/bash
# SPDX-License-Identifier: MIT
# The batch plot of the built program, as a script uses it: no terminal, a PNG picture to a file
# or to standard output, the status and the one line on stderr of each failure.

. "$(dirname "$0")/lib.sh"

examples=$(cd "$(dirname "$0")/../../examples" && pwd)
cd "$work" || exit 1
cp "$examples/KALDA.DAT" A.DAT

"$program" plot A.DAT --diagram 2 --sample CUMM-01 --output FEMGMN.PNG </dev/null \
  >stdout.txt 2>stderr.txt || fail "plot to a file ended with $?"
[ -s stdout.txt ] || [ -s stderr.txt ] && fail "a plot to a file wrote to stdout or stderr"
# The signature, then IHDR: 640 x 200, one bit per pixel, palette colours.
header=$(od -An -tx1 -N26 FEMGMN.PNG | tr -d ' \n')
[ "$header" = 89504e470d0a1a0a0000000d4948445200000280000000c80103 ] ||
  fail "not a one-bit 640 x 200 PNG: $header"
"$program" plot A.DAT --diagram=2 --sample=cumm-01 </dev/null >stdout.png 2>stderr.txt ||
  fail "plot to stdout ended with $?"
cmp -s stdout.png FEMGMN.PNG || fail "standard output differs from the output file"
"$program" plot - --diagram 2 --sample CUMM-01 <A.DAT >stdin.png 2>stderr.txt ||
  fail "plot of standard input ended with $?"
cmp -s stdin.png FEMGMN.PNG || fail "the plot of standard input differs from the file's"

# The EPS file opens where EPS files are placed: Ghostscript crops it to its bounding box, and
# everything it draws lies within that box.
for diagram in 1 2 3 5 6; do
  "$program" plot A.DAT --diagram $diagram --method 1 --format=eps --output D$diagram.EPS \
    </dev/null 2>stderr.txt || fail "eps of diagram $diagram ended with $?"
  read -r left bottom right top <<<"$(sed -n 's/^%%BoundingBox: \([0-9 ]*\)\r$/\1/p' D$diagram.EPS)"
  [ -n "$top" ] || fail "diagram $diagram: no bounding box"
  gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=pnggray -r72 -sOutputFile=D$diagram.png \
    D$diagram.EPS >gs.txt 2>&1 || fail "gs -dEPSCrop refused diagram $diagram: $(cat gs.txt)"
  size=$(od -An -tu1 -j16 -N8 D$diagram.png | awk '{print $3 * 256 + $4, $7 * 256 + $8}')
  [ "$size" = "$((right - left)) $((top - bottom))" ] ||
    fail "diagram $diagram: rendered $size, the box is $((right - left)) $((top - bottom))"
  read -r x1 y1 x2 y2 <<<"$(gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox D$diagram.EPS 2>&1 |
    sed -n 's/^%%BoundingBox: //p')"
  [ "$x1" -ge "$left" ] && [ "$y1" -ge "$bottom" ] && [ "$x2" -le "$right" ] &&
    [ "$y2" -le "$top" ] || fail "diagram $diagram draws $x1 $y1 $x2 $y2 outside its box"
done

expect_failure() {
  local status=$1 message=$2
  shift 2
  "$program" "$@" </dev/null >stdout.txt 2>stderr.txt
  local got=$?
  [ "$got" = "$status" ] || fail "$*: status $got, not $status"
  [ "$(cat stderr.txt)" = "kaldorix plot: $message" ] || fail "$*: stderr '$(cat stderr.txt)'"
  [ -s stdout.txt ] && fail "$*: wrote to stdout"
  [ -e OUT.PNG ] && fail "$*: left OUT.PNG"
  return 0
}
expect_failure 1 "--diagram takes 1 to 6, not 7" plot A.DAT --diagram 7 --method 1 --output OUT.PNG
expect_failure 1 "A.DAT: no sample named NONE" plot A.DAT --diagram 1 --sample NONE --output OUT.PNG
expect_failure 1 "A.DAT: diagram 6 gets no point from sample CUMM-01; nothing written" \
  plot A.DAT --diagram 6 --sample CUMM-01 --output OUT.PNG
expect_failure 2 "NONE.DAT: no such file or folder" plot NONE.DAT --diagram 1 --method 1 --output OUT.PNG
expect_failure 2 "no/OUT.PNG: no such file or folder" plot A.DAT --diagram 1 --method 1 --output no/OUT.PNG
cmp -s A.DAT "$examples/KALDA.DAT" || fail "the data file was changed"
echo "batch plot: ok"
