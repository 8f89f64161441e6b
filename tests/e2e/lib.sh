# SPDX-License-Identifier: MIT
# Shared steps of the end-to-end scripts: a private tmux server whose one pane runs bash, from
# which the scripts start the program as a user would.

set -u
export LC_ALL=C.UTF-8  # the script's own text handling counts characters, not bytes
program=$(realpath "$1")
work=$(mktemp -d)
tmux_server="e2e-$$"
t() { tmux -L "$tmux_server" -f /dev/null "$@"; }
cleanup() {
  t kill-server 2>/dev/null
  # The pane's processes may still be writing into the folder as they end.
  rm -rf "$work" 2>/dev/null || { sleep 0.3; rm -rf "$work"; }
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen ---" >&2
  t capture-pane -p >&2 2>/dev/null
  exit 1
}

# A pane of the given size (default 80 x 25) with bash in it, ready for commands.
start_pane() {
  local columns=${1:-80} rows=${2:-25}
  t -u new-session -d -x "$columns" -y "$rows" \
    env -i PATH="$PATH" HOME="$work" HISTFILE=/dev/null TERM=tmux-256color LANG=C.UTF-8 PS1='$ ' \
    bash --norc --noprofile || fail "tmux did not start"
  t set-option -s escape-time 0
  t set-option -g status off
  wait_for '^\$ ?$' "the shell prompt"
}

screen() { t capture-pane -p; }
row() { screen | sed -n "${1}p"; }

# The limit of every wait, long enough for a loaded machine or one of two cores: a wait that
# succeeds ends as soon as its condition holds, so only a failing script takes this long.
wait_limit=60

# Runs the command every 50 ms until it succeeds (status 0) or the limit has passed (status 1).
until_true() {
  local deadline=$((SECONDS + wait_limit))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

shows() { screen | grep -qE -- "$1"; }

# Waits until the screen has a line matching the regular expression.
wait_for() { until_true shows "$1" || fail "waited in vain for ${2:-$1}"; }

# Types a command line into the pane's shell.
run() { t send-keys -l -- "$1" && t send-keys Enter; }

# The program: the innermost process under the pane's shell.
program_pid() {
  local pid child deadline=$((SECONDS + wait_limit))
  while :; do
    pid=$(t display-message -p '#{pane_pid}')
    while child=$(ps -o pid= --ppid "$pid" | head -1 | tr -d ' ') && [ -n "$child" ]; do
      pid=$child
    done
    [ "$(readlink "/proc/$pid/exe")" = "$program" ] && { echo "$pid"; return 0; }
    [ "$SECONDS" -lt "$deadline" ] || fail "the program is not running"
    sleep 0.05
  done
}

# Waits until the program has the pane's alternate screen and shows the title screen.
title_shown() {
  [ "$(t display-message -p '#{alternate_on}')" = 1 ] && shows 'MAKE SELECTION AND PRESS RETURN'
}
wait_for_title() { until_true title_shown || fail "waited in vain for the title screen"; }

# Reads capture-pane -e (whose colour state carries across lines) into colour[row,column] =
# "foreground/background" as SGR numbers ("-" for the default).
declare -A colour
read_colours() {
  colour=()
  local fg=- bg=- r=0 line i c params p
  while IFS= read -r line; do
    r=$((r + 1))
    c=0
    i=0
    while [ "$i" -lt "${#line}" ]; do
      if [ "${line:i:2}" = $'\e[' ]; then
        params=${line:i+2}
        params=${params%%m*}
        i=$((i + 3 + ${#params}))
        IFS=';' read -ra p <<<"${params:-0}"
        local k=0
        while [ "$k" -lt "${#p[@]}" ]; do
          case ${p[k]} in
            0) fg=-; bg=- ;;
            3[0-7] | 9[0-7]) fg=${p[k]} ;;
            39) fg=- ;;
            4[0-7] | 10[0-7]) bg=${p[k]} ;;
            49) bg=- ;;
            38) fg="38:${p[k+2]}"; k=$((k + 2)) ;;
            48) bg="48:${p[k+2]}"; k=$((k + 2)) ;;
          esac
          k=$((k + 1))
        done
        continue
      fi
      c=$((c + 1))
      colour[$r,$c]="$fg/$bg"
      i=$((i + 1))
    done
  done < <(t capture-pane -p -e)
}

# Fails unless columns first..last of the row all have the colours.
expect_colours() {
  local r=$1 first=$2 last=$3 want=$4 what=$5 c
  for c in $(seq "$first" "$last"); do
    [ "${colour[$r,$c]:-}" = "$want" ] ||
      fail "$what: row $r column $c is '${colour[$r,$c]:-none}', not '$want'"
  done
}

# Types text into the field under the cursor, then presses Enter.
enter() {
  [ -n "$1" ] && t send-keys -l -- "$1"
  t send-keys Enter
}

# Entry n from a menu whose highlight is on entry 1, and back to entry 1 afterwards.
choose() {
  local n=$1 i
  for ((i = 1; i < n; i++)); do t send-keys Down; done
  t send-keys Enter
}
home() {
  local n=$1 i
  for ((i = 1; i < n; i++)); do t send-keys Up; done
}

# The menu's bottom line shows under a box as well, so the menu is back only once row 13
# holds neither the PLEASE WAIT box nor the printer-error box.
no_box() { ! row 13 | grep -q -E 'PRINTING : PLEASE WAIT|PRINTER ERROR'; }
wait_for_menu() {
  wait_for 'MAKE SELECTION AND PRESS RETURN' "the menu"
  until_true no_box || fail "${1:-a box stays over the menu}"
}
