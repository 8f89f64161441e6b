#!/bin/bash
# The real program killed with SIGKILL at random moments of saving, many times: the editor's
# update of a 300-sample data file in tmux, and the batch export over an existing output.
# After every kill the file is the old one or the new one, byte for byte (so it reads); no
# temp file survives the next save. KALDORIX_KILLS sets the kills of each kind (default 50,
# so 100 kills in all).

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

# The batch export over an existing output: method 1 and method 3 take turns.
"$program" export "$data" --method 1 --output "$work/method1" || fail "export method 1"
"$program" export "$data" --method 3 --output "$work/method3" || fail "export method 3"
out="$work/OUT.TXT"
cp "$work/method1" "$out"
outcome=([old]=0 [new]=0 [temp]=0)
for i in $(seq "$kills"); do
  if cmp -s "$out" "$work/method1"; then method=3 old="$work/method1"; else method=1 old="$work/method3"; fi
  "$program" export "$data" --method "$method" --output "$out" 2>/dev/null &
  batch_pause
  kill -9 $! 2>/dev/null
  wait $! 2>/dev/null
  tally "$out" "$old" "$work/method$method" "export kill $i: the output is neither the old nor the new export"
done
"$program" export "$data" --method 1 --output "$out" || fail "the export after the kills"
[ "$(temp_files)" = 0 ] || fail "temp files survive the export after the kills"
echo "batch export: $kills kills, the old file after ${outcome[old]}, the new one after" \
  "${outcome[new]}, a temp file beside it after ${outcome[temp]}"
