#!/bin/bash
# Samples typed but not yet written survive a hang-up (also one that comes twice, from the shell
# and from the terminal), a SIGTERM, or a pair of different ones (a service manager sends SIGTERM
# and then SIGHUP): a recovery file beside the data file, which stays as it
# was, and one line on standard error about it.

. "$(dirname "$0")/lib.sh"

start_pane
cp "$(dirname "$0")/../../examples/KALDA.DAT" "$work/KALDA.DAT"
original=$(od -c "$work/KALDA.DAT")
run "cd $work"
n=0
for signals in HUP TERM "HUP HUP" "TERM HUP" "INT QUIT" "QUIT TERM"; do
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
