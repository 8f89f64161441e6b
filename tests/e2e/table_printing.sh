#!/bin/bash
# SPDX-License-Identifier: MIT
# Menu entries 6 and 7 printing into a folder in a real terminal: the job files compared byte
# for byte with `kaldorix table` of the same data file and with the tables worked out apart
# from the program (tests/data/table_a.txt, table_b.txt); then a device that takes nothing
# (/dev/full) and the printer-error trap's abort.

. "$(dirname "$0")/lib.sh"

data=$(cd "$(dirname "$0")/../data" && pwd)
examples=$(cd "$(dirname "$0")/../../examples" && pwd)

open_file() {
  choose 1
  wait_for 'ENTER KALDORIX DATA FILENAME'
  enter "$1"
  wait_for "CASES ║ +$2 " "the file $1 in the status line"
}
same() { cmp -s "$1" "$2" || fail "$1 differs from $2"; }

# The fixture samples: "HBL A1" of Structure A (Cr2O3 not determined) and "HBL B1" of B.
q() { printf '"%s"\r\n' "$@"; }
{ printf '1\r\n'; q "HBL A1" 45 1.5 10 '*' 15 0.2 12 11 2 0.5 0 0 97.20; } >"$work/A.DAT"
{ printf '2\r\n'; q "HBL B1" 45 1.5 10 0 10 5.5 0.2 12 11 2 0.5 0 0 97.70; } >"$work/B.DAT"
cp "$examples/KALDB.DAT" "$work/KALDB.DAT"
mkdir "$work/jobs"

start_pane
run "cd $work && $program --printer=jobs; echo status=\$?"
wait_for_title

open_file a.dat 1
choose 6
wait_for 'ENTER SAMPLE NUMBER'
enter 'hbl a1'
wait_for_menu
home 6
open_file b.dat 1
choose 7
wait_for_menu
home 7
open_file kaldb.dat 8
choose 7
wait_for_menu
home 7
choose 6
wait_for 'ENTER SAMPLE NUMBER'
t send-keys Escape
wait_for_menu
home 6
t send-keys Up Enter
wait_for '^status=0$' "the end of the program"

[ "$(ls "$work/jobs" | tr '\n' ' ')" = "PRN00001.TXT PRN00002.TXT PRN00003.TXT " ] ||
  fail "job files: $(ls "$work/jobs")"
cd "$work" || exit 1
"$program" table A.DAT --sample 'HBL A1' >a.txt || fail "kaldorix table A.DAT: $?"
"$program" table B.DAT --output b.txt || fail "kaldorix table B.DAT: $?"
"$program" table KALDB.DAT >kaldb.txt || fail "kaldorix table KALDB.DAT: $?"
same jobs/PRN00001.TXT a.txt
same a.txt "$data/table_a.txt"
same jobs/PRN00002.TXT b.txt
same b.txt "$data/table_b.txt"
same jobs/PRN00003.TXT kaldb.txt
[ "$(wc -l <kaldb.txt)" = $((8 * 66)) ] || fail "KALDB.DAT: not 8 tables of 66 lines"

# A device that takes nothing: the trap's box, a retry that fails again, then the abort.
run "clear; $program --printer=/dev/full; echo status=\$?"
wait_for_title
open_file a.dat 1
choose 7
wait_for '║ PRINTER ERROR : R\.\.RETRY A\.\.ABORT  ║' "the printer-error box"
line=$(row 12)
[ "${line:23:38}" = "╔$(printf '═%.0s' $(seq 36))╗" ] || fail "row 12 is '$line'"
t send-keys r
sleep 0.2
wait_for '║ PRINTER ERROR : R\.\.RETRY A\.\.ABORT  ║' "the printer-error box after the retry"
t send-keys a
wait_for_menu "the box stays after the abort"
t send-keys Up Up Up Up Up Up Up Enter
wait_for '^status=0$' "the end of the program"

# A device that stops taking bytes: a pipe that nobody reads fills after 64 KiB. The box says
# PLEASE WAIT while the program waits for it; after 10 s it is failure 24 and the trap's box.
# Once the pipe is read again, R sends the rest of the failed line and the job goes on: the
# device receives every table once.
{
  head -1 "$examples/KALDA.DAT"
  for _ in 1 2 3; do tail -n +2 "$examples/KALDA.DAT"; done
} >BIG.DAT
"$program" table BIG.DAT >big.txt || fail "kaldorix table BIG.DAT: $?"
[ "$(wc -c <big.txt)" -gt 100000 ] || fail "BIG.DAT's tables fit a pipe"
mkfifo lp0
exec 3<>lp0  # a reader that reads nothing
run "clear; $program --printer=lp0; echo status=\$?"
wait_for_title
open_file big.dat 54
choose 7
wait_for 'PRINTING : PLEASE WAIT' "the PLEASE WAIT box while the device is full"
row 13 | grep -q 'PRINTER ERROR' && fail "the printer failed before its time"
wait_for '║ PRINTER ERROR : R\.\.RETRY A\.\.ABORT  ║' "the printer-error box after 10 s"
cat lp0 >received.txt 3<&- &  # without the script's own end, so that it sees the end
reader=$!
# The script's end is let go only once cat holds its own: a FIFO without a reader drops what
# it holds and refuses the program's next line.
reader_holds_fifo() { ls -l "/proc/$reader/fd" 2>/dev/null | grep -q 'lp0$'; }
until_true reader_holds_fifo || fail "cat did not open the FIFO"
exec 3<&-
t send-keys R
wait_for_menu "the retry failed again"
reader_ended() { ! kill -0 "$reader" 2>/dev/null; }
until_true reader_ended || { kill "$reader"; fail "the device was never closed"; }
same received.txt big.txt
home 7
t send-keys Up Enter
wait_for '^status=0$' "the end of the program"
echo "table printing: ok"
