#!/bin/bash
# SPDX-License-Identifier: MIT
# Samples typed but not yet written survive a hang-up (also one that comes twice, from the shell
# and from the terminal), a SIGTERM, or a pair of different ones (a service manager sends SIGTERM
# and then SIGHUP): a recovery file beside the data file, which stays as it was, and one line on
# standard error about it. Also a half-typed new sample, every numbered recovery name taken, and
# a data file that another program changed under the session.

. "$(dirname "$0")/lib.sh"

start_pane
cp "$(dirname "$0")/../../examples/KALDA.DAT" "$work/KALDA.DAT"
original=$(od -c "$work/KALDA.DAT")
run "cd $work"
n=0
# (SIGINT is left out: the shell that runs the program abandons its command line when the
# program ends by SIGINT, so no status would be shown.)
for signals in HUP TERM "HUP HUP" "TERM HUP" "HUP QUIT" "QUIT TERM"; do
  signal=${signals%% *}
  run "clear; $program 2>$work/err.txt; echo status=\$?"
  wait_for_title
  # Entry 1 opens the file, entry 3 changes SiO2 of the first sample; no Esc: not yet saved.
  t send-keys Enter
  wait_for 'ENTER AMPHIBOLE FILENAME'
  t send-keys -l kalda.dat
  t send-keys Enter
  wait_for 'MAKE SELECTION AND PRESS RETURN'
  t send-keys Down Down Enter
  wait_for 'ENTER SAMPLE NO'
  t send-keys -l CUMM-01
  t send-keys Enter
  wait_for ' EDIT$'
  t send-keys -l 49.5
  t send-keys Enter
  wait_for '^║ SiO2 +49\.5 ' "the changed SiO2"
  pid=$(program_pid)
  for s in $signals; do kill -s "$s" "$pid"; done
  wait_for '^status=' "the end after SIG$signal"
  # The program ends by one of the signals (of two that come together, the kernel runs the
  # handler of the higher-numbered first).
  status=$(screen | grep '^status=') && status=${status#status=}
  ended=no
  for s in $signals; do [ "$status" = $((128 + $(kill -l "$s"))) ] && ended=yes; done
  [ $ended = yes ] || fail "SIG$signal: status=$status, not the end by one of $signals"

  saved=KALDA.DAT.SAVED$([ $n -gt 0 ] && echo $n)
  [ -f "$work/$saved" ] || fail "SIG$signal: no $saved: $(ls -A "$work")"
  grep -qx "kaldorix: samples not yet saved were written to $saved; the data file is unchanged" \
    "$work/err.txt" || fail "SIG$signal: standard error is '$(cat "$work/err.txt")'"
  [ "$(od -c "$work/KALDA.DAT")" = "$original" ] || fail "SIG$signal: the data file changed"
  # The recovery file is the data file with the one value changed and the total recomputed.
  sed -n 3p "$work/$saved" | grep -qx $'"49.5"\r' || fail "SIG$signal: $saved holds $(sed -n 3p "$work/$saved")"
  [ "$(wc -l <"$work/$saved")" = "$(wc -l <"$work/KALDA.DAT")" ] || fail "SIG$signal: $saved is not whole"
  [ "$(ls -A "$work" | grep -c '^\.')" = 0 ] || fail "SIG$signal: temp files left: $(ls -A "$work")"
  echo "$signals: unsaved samples kept in $saved"
  n=$((n + 1))
done

# Opens KALDA.DAT in the editor and starts the sample NAME there (the status shows STATUS).
open_in_editor() {
  run "clear; $program 2>$work/err.txt; echo status=\$?"
  wait_for_title
  t send-keys Enter
  wait_for 'ENTER AMPHIBOLE FILENAME'
  t send-keys -l kalda.dat
  t send-keys Enter
  wait_for 'MAKE SELECTION AND PRESS RETURN'
  t send-keys Down Down Enter
  wait_for 'ENTER SAMPLE NO'
  t send-keys -l "$1"
  t send-keys Enter
  wait_for " $2\$"
}
# Ends the program with SIGTERM; the line on standard error must be LINE.
end_with_line() {
  kill -s TERM "$(program_pid)"
  wait_for '^status=' "the end after SIGTERM"
  grep -qxF "kaldorix: $1" "$work/err.txt" || fail "standard error is '$(cat "$work/err.txt")', not '$1'"
}
rm -f "$work"/KALDA.DAT.SAVED*

# A new sample half typed: it is in the recovery file with the values typed so far.
open_in_editor NEW-1 NEW
t send-keys -l 45
t send-keys Enter
t send-keys -l 1.5
t send-keys Enter
wait_for '^║ SiO2 +45 +TiO2 +1\.5 ' "the two values typed"
end_with_line "samples not yet saved were written to KALDA.DAT.SAVED, the new sample NEW-1 with the values typed so far; the data file is unchanged"
expected=$(cat "$work/KALDA.DAT"; printf '"NEW-1"\r\n"45"\r\n"1.5"\r\n'
  for v in $(seq 10); do printf '"*"\r\n'; done; printf '"46.50"\r\n')
[ "$(cat "$work/KALDA.DAT.SAVED")" = "$expected" ] || fail "KALDA.DAT.SAVED: $(od -c "$work/KALDA.DAT.SAVED" | tail -5)"
echo "a half-typed new sample kept in KALDA.DAT.SAVED"

# Every numbered name taken: the name with the process id.
for i in $(seq 999); do : >"$work/KALDA.DAT.SAVED$i"; done
open_in_editor CUMM-01 EDIT
t send-keys -l 49.5
t send-keys Enter
wait_for '^║ SiO2 +49\.5 ' "the changed SiO2"
pid=$(program_pid)
end_with_line "samples not yet saved were written to KALDA.DAT.SAVED-$pid; the data file is unchanged"
sed -n 3p "$work/KALDA.DAT.SAVED-$pid" | grep -qx $'"49.5"\r' || fail "KALDA.DAT.SAVED-$pid is not the recovery file"
echo "every numbered name taken: KALDA.DAT.SAVED-$pid"
rm -f "$work"/KALDA.DAT.SAVED*

# The data file changed under the session (an import into it): the update keeps it, writes the
# samples beside it and says so.
printf 'Sample,SiO2,TiO2,Al2O3,FeO,MnO,MgO,CaO,Na2O,K2O\r\nIMPORTED,47.5,1.5,10,15,0.2,12,11,2,0.5\r\n' >"$work/new.csv"
open_in_editor CUMM-01 EDIT
"$program" import "$work/KALDA.DAT" --from "$work/new.csv" || fail "the import beside the session"
imported=$(od -c "$work/KALDA.DAT")
t send-keys -l 49.5
t send-keys Enter Escape
wait_for '║ FILE CHANGED : SEE \.SAVED FILE ║' "the message that the file changed"
[ "$(od -c "$work/KALDA.DAT")" = "$imported" ] || fail "the imported file was replaced"
sed -n 3p "$work/KALDA.DAT.SAVED" | grep -qx $'"49.5"\r' || fail "KALDA.DAT.SAVED does not hold the edit"
grep -q IMPORTED "$work/KALDA.DAT.SAVED" && fail "KALDA.DAT.SAVED holds the imported sample"
t send-keys Enter
wait_for 'MAKE SELECTION AND PRESS RETURN'
t send-keys Up Up Up Enter
wait_for '^status=0' "the end of the program"
echo "a data file changed under the session kept; the samples in KALDA.DAT.SAVED"
