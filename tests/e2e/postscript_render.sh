#!/bin/bash
# SPDX-License-Identifier: MIT
# Every PostScript page of the built program renders in Ghostscript as exactly one page: the
# six pages with every sample under method 1, and one sample's pages.

. "$(dirname "$0")/lib.sh"

examples=$(cd "$(dirname "$0")/../../examples" && pwd)
cd "$work" || exit 1
command -v gs >/dev/null || fail "Ghostscript (gs) is missing: scripts/setup.sh installs it"

render() {
  local job=$1
  rm -f page-*.png
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pnggray -r36 -sOutputFile=page-%d.png "$job" \
    >gs.txt 2>&1 || fail "$job: gs ended with $?: $(head -3 gs.txt)"
  [ -s gs.txt ] && fail "$job: gs said $(head -3 gs.txt)"
  local pages
  pages=$(ls page-*.png 2>/dev/null | wc -l)
  [ "$pages" = 1 ] || fail "$job: $pages pages"
  return 0
}

for diagram in 1 2 3 4 5 6; do
  "$program" plot "$examples/KALDA.DAT" --diagram "$diagram" --method 1 --format=ps \
    --output "ALL$diagram.PS" </dev/null || fail "plot of diagram $diagram ended with $?"
  render "ALL$diagram.PS"
done
for diagram in 1 2; do
  "$program" plot "$examples/KALDA.DAT" --diagram "$diagram" --sample AMPH-09 --format=ps \
    >"ONE$diagram.PS" </dev/null || fail "plot of sample AMPH-09 ended with $?"
  render "ONE$diagram.PS"
done
echo "postscript render: ok"
