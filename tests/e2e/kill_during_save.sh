#!/bin/bash
# SPDX-License-Identifier: MIT
# The real program killed with SIGKILL at random moments of saving, many times: the editor's
# update of a 300-sample data file in tmux; the batch commands' outputs over an existing file
# (export, names, table, plot as PostScript and PNG, export into a folder), the import into a
# data file and into a new one; and the recovery file written after SIGTERM. After every kill
# each file is the old one or the new one, byte for byte (so it reads); no temp file survives
# the next save. KALDORIX_KILLS sets the kills of each kind (default 50; a fifth of that for the
# recovery file, which needs the program started in tmux each time).

. "$(dirname "$0")/lib.sh"

kills=${KALDORIX_KILLS:-50}
data="$work/K.DAT"
cp "$(dirname "$0")/../data/analyses/structure_b_1.dat" "$data"
sample=$(sed -n '2s/^"\(.*\)"\r$/\1/p' "$data")

# A random pause of 10 to 59 ms. The update starts once the program has taken the Esc as a
# lone key (about 25 ms) and is under way (35 KB written, flushed and renamed) for part of
# the rest. A batch export takes a few milliseconds from its start: 0 to 9.9 ms.
pause() { sleep "0.0$((10 + RANDOM % 50))"; }
batch_pause() { sleep "0.00$((RANDOM % 10))$((RANDOM % 10))"; }

temp_files() { find "$work" -name '.*.kaldorix-*' | wc -l; }

start_pane
run "cd $work"

# The editor sets the sample's SiO2 to the value; Esc starts the update. With `wait`, the
# program is left at the menu after the save and ended; otherwise it is killed after a pause.
edit() {
  local value=$1 how=$2
  run "clear; $program; stty sane; tput rmcup; clear"
  wait_for_title
  t send-keys Enter && t send-keys -l K.DAT && t send-keys Enter Down Down Enter
  wait_for 'ENTER SAMPLE NO'
  t send-keys -l "$sample" && t send-keys Enter
  wait_for ' EDIT$'
  local pid
  pid=$(program_pid)
  t send-keys -l "$value" && t send-keys Enter Escape
  if [ "$how" = wait ]; then
    wait_for 'MAKE SELECTION AND PRESS RETURN'
    t send-keys Up Up Up Enter
  else
    pause
    kill -9 "$pid"
  fi
  wait_for '^\$ ?$' "the shell after the program"
}

# The file after each value, from saves that were let finish.
edit 50.00 wait
cp "$data" "$work/after-a"
edit 51.00 wait
cp "$data" "$work/after-b"
cmp -s "$work/after-a" "$work/after-b" && fail "the two edits give the same file"

declare -A outcome=([old]=0 [new]=0 [temp]=0)
# The value that changes the file as it is now, and the file it then becomes.
next_edit() {
  if cmp -s "$data" "$work/after-a"; then value=51.00 new="$work/after-b"; else value=50.00 new="$work/after-a"; fi
}
# After a kill: counts a temp file left beside the target, and whether FILE is OLD or NEW;
# anything else fails with MESSAGE.
tally() {
  [ "$(temp_files)" = 0 ] || outcome[temp]=$((outcome[temp] + 1))
  if cmp -s "$1" "$2"; then
    outcome[old]=$((outcome[old] + 1))
  elif cmp -s "$1" "$3"; then
    outcome[new]=$((outcome[new] + 1))
  else
    fail "$4"
  fi
}
for i in $(seq "$kills"); do
  old="$work/now"
  cp "$data" "$old"
  next_edit
  edit "$value" kill
  tally "$data" "$old" "$new" "kill $i: the data file is neither the old nor the new one"
done
next_edit
edit "$value" wait
[ "$(temp_files)" = 0 ] || fail "temp files survive the save after the kills: $(find "$work" -name '.*.kaldorix-*')"
echo "update: $kills kills, the old file after ${outcome[old]}, the new one after" \
  "${outcome[new]}, a temp file beside it after ${outcome[temp]}"

# A batch command killed at random moments, KILLS times: `setup` puts its files as they were
# before each run, `check` tallies each file as the old or the new one (and fails otherwise).
# The run after the kills completes and leaves no temp file.
kill_runs() {
  local label=$1 setup=$2 check=$3 i
  shift 3
  outcome=([old]=0 [new]=0 [temp]=0)
  for i in $(seq "$kills"); do
    $setup
    "$@" >/dev/null 2>&1 &
    batch_pause
    kill -9 $! 2>/dev/null
    wait $! 2>/dev/null
    [ "$(temp_files)" = 0 ] || outcome[temp]=$((outcome[temp] + 1))
    $check || fail "$label kill $i: a file is neither the old nor the new one"
  done
  $setup
  "$@" >/dev/null 2>"$work/err.txt" || fail "$label after the kills: $(cat "$work/err.txt")"
  [ "$(temp_files)" = 0 ] || fail "$label: temp files survive the run after the kills"
  echo "$label: $kills kills, the old file after ${outcome[old]}, the new one after" \
    "${outcome[new]}, a temp file beside it after ${outcome[temp]}"
}
# Counts FILE as OLD or NEW (a copy, or "absent"); false when it is neither.
old_or_new() {
  same() { if [ "$2" = absent ]; then [ ! -e "$1" ]; else cmp -s "$1" "$2"; fi; }
  if same "$1" "$2"; then
    outcome[old]=$((outcome[old] + 1))
  elif same "$1" "$3"; then
    outcome[new]=$((outcome[new] + 1))
  else
    return 1
  fi
}
# The new bytes of a command: what it writes when it is not killed, from the old files.
new_bytes() {
  local setup=$1 file=$2 copy=$3
  shift 3
  $setup
  "$@" >/dev/null 2>&1 || fail "$* did not run"
  cp "$file" "$copy"
  $setup
}

# Batch outputs over an existing file.
out="$work/OUT.TXT"
printf 'AN OLD OUTPUT\r\n' >"$work/old-output"
old_output() { cp "$work/old-output" "$out"; }
output_kept() { old_or_new "$out" "$work/old-output" "$work/new-output"; }
for command in "export $data --method 3" "names $data" "table $data" \
  "plot $data --diagram 1 --method 1" "plot $data --diagram 1 --method 1 --format=png"; do
  # shellcheck disable=SC2086 # the words of the command
  new_bytes old_output "$out" "$work/new-output" "$program" $command --output "$out"
  # shellcheck disable=SC2086
  kill_runs "${command//$data/K.DAT} --output" old_output output_kept \
    "$program" $command --output "$out"
done

# Export into a folder: two outputs, each old or new.
mkdir -p "$work/in" "$work/outdir"
cp "$data" "$work/in/A.DAT"
cp "$data" "$work/in/B.DAT"
old_folder() { for f in A B; do cp "$work/old-output" "$work/outdir/$f.TXT"; done; }
new_bytes old_folder "$work/outdir/A.TXT" "$work/new-output" \
  "$program" export "$work/in/A.DAT" "$work/in/B.DAT" --method 2 --output-dir "$work/outdir"
folder_kept() {
  old_or_new "$work/outdir/A.TXT" "$work/old-output" "$work/new-output" &&
    old_or_new "$work/outdir/B.TXT" "$work/old-output" "$work/new-output"
}
kill_runs "export --output-dir" old_folder folder_kept \
  "$program" export "$work/in/A.DAT" "$work/in/B.DAT" --method 2 --output-dir "$work/outdir"

# Import into a data file of 100 samples, and into a new one.
{
  echo "Sample,SiO2,TiO2,Al2O3,FeO,Fe2O3,MnO,MgO,CaO,Na2O,K2O"
  for i in $(seq 100); do echo "NEW-$i,4$((i % 10)).5,1.5,10,15,2.5,0.2,12,11,2,0.5"; done
} >"$work/new.csv"
head -n 1501 "$(dirname "$0")/../data/analyses/structure_b_2.dat" >"$work/base.dat"
base_file() { cp "$work/base.dat" "$work/IMPORT.DAT"; }
new_bytes base_file "$work/IMPORT.DAT" "$work/imported.dat" \
  "$program" import "$work/IMPORT.DAT" --from "$work/new.csv"
import_kept() { old_or_new "$work/IMPORT.DAT" "$work/base.dat" "$work/imported.dat"; }
kill_runs "import" base_file import_kept "$program" import "$work/IMPORT.DAT" --from "$work/new.csv"
no_file() { rm -f "$work/CREATED.DAT"; }
new_bytes no_file "$work/CREATED.DAT" "$work/expected-new-file" \
  "$program" import "$work/CREATED.DAT" --from "$work/new.csv" --create B
created_kept() { old_or_new "$work/CREATED.DAT" absent "$work/expected-new-file"; }
kill_runs "import --create" no_file created_kept \
  "$program" import "$work/CREATED.DAT" --from "$work/new.csv" --create B

# The recovery write killed: SIGTERM ends the editor with a sample changed, SIGKILL follows a
# moment later. A recovery file is whole or not there; the data file stays as it was.
recovery_kills=$(((kills + 4) / 5))
kept="$work/now"
cp "$data" "$kept"
term_in_editor() {
  run "clear; $program 2>/dev/null; stty sane; tput rmcup; clear"
  wait_for_title
  t send-keys Enter && t send-keys -l K.DAT && t send-keys Enter Down Down Enter
  wait_for 'ENTER SAMPLE NO'
  t send-keys -l "$sample" && t send-keys Enter
  wait_for ' EDIT$'
  t send-keys -l 52.00 && t send-keys Enter
  wait_for '^║ SiO2 +52\.00 ' "the changed SiO2"
  local pid
  pid=$(program_pid)
  kill -s TERM "$pid"
  if [ "$1" = kill ]; then
    batch_pause
    kill -9 "$pid" 2>/dev/null
  fi
  wait_for '^\$ ?$' "the shell after the program"
}
term_in_editor wait
mv "$work/K.DAT.SAVED" "$work/recovered"
outcome=([old]=0 [new]=0 [temp]=0)
for i in $(seq "$recovery_kills"); do
  term_in_editor kill
  [ "$(temp_files)" = 0 ] || outcome[temp]=$((outcome[temp] + 1))
  old_or_new "$work/K.DAT.SAVED" absent "$work/recovered" || fail "recovery kill $i: K.DAT.SAVED is not whole"
  cmp -s "$data" "$kept" || fail "recovery kill $i: the data file changed"
  rm -f "$work/K.DAT.SAVED"
done
next_edit
edit "$value" wait
[ "$(temp_files)" = 0 ] || fail "temp files of the recovery write survive the next save"
echo "recovery file: $recovery_kills kills, none written after ${outcome[old]}, whole after" \
  "${outcome[new]}, a temp file beside it after ${outcome[temp]}"
