#!/bin/sh
# SPDX-License-Identifier: MIT
# The layers of src/ and their check. Every folder under src/ has one row in the table below:
# its layer, its path and its job. Product code (not the tests, not src/testing/) may include
# the headers of its own folder and of folders in lower layers only; folders of one layer may
# not include each other. The check fails on an include against the order, on a folder missing
# from the table and on a row of a folder that is gone; it also holds src/README.md to the
# table. The calculation library's folders (`calc`, kaldorix_calc in CMakeLists.txt) include
# only each other and the platform's shared headers: never the screen kit, a dialog, the
# terminal or the print destinations. It lists the folder-level include edges ("from -> to")
# on standard output.
#
#   scripts/layers.sh            the check
#   scripts/layers.sh --readme   writes src/README.md from the table
set -eu
cd "$(dirname "$0")/../src"

# layer  folder  job. Layers are numbers, in steps of ten so that a new one fits between two;
# "-" is test-only code, which stands on the whole program and which product code never includes.
table='
10  platform/codepage     code page 437, UTF-8 and upper case, under everything
20  platform              the machine behind plain declarations (text screen, keys, files, outputs, errors, graphics, printer, sound, session) and the POSIX file code both platforms share
30  platform/graphics     the graphics screen both platforms share: the bitmap, its 8 x 8 font, PNG pictures
30  platform/destination  where printed jobs go: a device, a job folder, the spooler, Epson images
30  platform/figure       figures drawn to PDF, PNG and PostScript with cairo and pango
40  platform/headless     the platform of the tests: cells in memory, scripted keys, recorded jobs and tones
40  platform/terminal     the platform of the program: ncursesw and chafa
50  screen                the kit every dialog stands on: console text and colours, dialog boxes, the line editor, the file-name field, the printer-error trap, the shell state
60  model                 the open data file in memory and the constant tables
70  formula               the structural formula: the five normalisations and the site allocation
80  datafile              data files: open, create, edit, search, read, write, recover
80  classify              groups, names and diagram codes of the formulae; the evaluation of a sample
80  ima2012               the 2012 nomenclature: its formula (A B2 C5 T8 O22 W2), names and root-name diagrams
90  input                 the ASCII import and the table reader of the batch commands
100 uncertainty           the error model, the counter-based random draws and their schedule
110 reports               the outputs: ASCII export, formula tables, names records, the record writer, the method choice
120 diagrams              the classification diagrams on screen and in PostScript, the classify commands
125 figure                figures of the diagrams for print: geometry, points, layout, SVG and JSON
130 shell                 the program on top: main, the menu and its command table, the title screen, the command line, the batch commands
-   testing               test-only headers: fixtures, fakes, loaders
'

rows=$(printf '%s\n' "$table" | sed '/^ *$/d')

# The calculation library, and what else it may include.
calc="model formula classify"
calc_allowed="platform platform/codepage"

readme() {
  echo "# src/"
  echo
  echo "One folder per job, in layers: a folder includes its own headers and those of lower"
  echo "layers only. \`scripts/layers.sh\` holds the table this list is made from and checks every"
  echo "include against it."
  echo
  printf '%s\n' "$rows" | while read -r layer folder job; do
    if [ "$layer" = "-" ]; then
      echo "- \`$folder/\` (tests only): $job"
    else
      echo "- \`$folder/\` (layer $layer): $job"
    fi
  done
}

case "${1:-}" in
  --readme)
    readme >README.md
    exit 0
    ;;
esac

files=$(find . -name '*.h' -o -name '*.cc' | sed 's|^\./||' | sort)
folders=$(printf '%s\n' "$files" | sed 's|/[^/]*$||' | sort -u)
# Tests and src/testing/ stand on the whole program: their includes are not checked.
includes=$(printf '%s\n' "$files" | grep -v -e '_test\.cc$' -e '^testing/' |
  xargs grep -n '^#include "[^"]*/[^/"]*"$' /dev/null || true)

# Lines "edge FROM -> TO" and "error TEXT".
report=$(printf '%s\n' "$includes" | awk -v rows="$rows" -v folders="$folders" -v calc="$calc" \
  -v calc_allowed="$calc_allowed" '
  function dir(path) { sub(/\/[^\/]*$/, "", path); return path }
  BEGIN {
    n = split(rows, lines, "\n")
    for (i = 1; i <= n; ++i) {
      split(lines[i], f, " ")
      layer[f[2]] = f[1]
    }
    n = split(folders, present, "\n")
    for (i = 1; i <= n; ++i) exists[present[i]] = 1
    n = split(calc, names, " ")
    for (i = 1; i <= n; ++i) inCalc[names[i]] = 1
    n = split(calc_allowed, names, " ")
    for (i = 1; i <= n; ++i) calcMay[names[i]] = 1
  }
  NF {
    split($0, part, ":")
    file = part[1]
    from = dir(file)
    to = $0
    sub(/^[^"]*"/, "", to)
    to = dir(to)
    if (to == from || !(to in exists)) next
    print "edge " from " -> " to
    if (!(from in layer)) { includes[from, to] = 1; next }
    if (!(to in layer)) { includes[from, to] = 1; next }
    if ((from in inCalc) && !(to in inCalc) && !(to in calcMay))
      print "error src/" file ":" part[2] ": the calculation library (" from ") includes " to \
            "/, which is outside it"
    if (layer[to] == "-")
      print "error src/" file ":" part[2] ": includes " to "/, which only tests may include"
    else if (layer[to] + 0 >= layer[from] + 0)
      print "error src/" file ":" part[2] ": " from " (layer " layer[from] ") includes " to \
            " (layer " layer[to] "): includes point to lower layers only"
  }
  END {
    for (folder in exists) {
      if (folder in layer) continue
      above = ""; below = ""
      for (key in includes) {
        split(key, pair, SUBSEP)
        if (pair[1] == folder && (pair[2] in layer) && layer[pair[2]] != "-" &&
            (above == "" || layer[pair[2]] + 0 > layer[above] + 0)) above = pair[2]
      }
      for (key in includes) {
        split(key, pair, SUBSEP)
        if (pair[2] == folder && (pair[1] in layer) &&
            (below == "" || layer[pair[1]] + 0 < layer[below] + 0)) below = pair[1]
      }
      low = above == "" ? 0 : layer[above] + 0
      high = below == "" ? low + 10 : layer[below] + 0
      hint = ""
      if (above != "") hint = " above " low " (" above ")"
      if (below != "") hint = hint (hint == "" ? "" : " and") " below " high " (" below ")"
      print "error src/" folder " is in no layer: add the row \"" (low + high) / 2 "  " folder \
            "  ITS JOB\" to the table in scripts/layers.sh (any layer" hint "), then run" \
            " scripts/layers.sh --readme"
    }
    for (folder in layer) {
      if (!(folder in exists))
        print "error src/" folder " is gone: remove its row from the table in scripts/layers.sh," \
              " then run scripts/layers.sh --readme"
    }
  }')

printf '%s\n' "$report" | sed -n 's/^edge //p' | sort -u
errors=$(printf '%s\n' "$report" | sed -n 's/^error /layers.sh: /p' | sort)
if ! readme | cmp -s - README.md; then
  errors="${errors}${errors:+
}layers.sh: src/README.md is not what the table makes: run scripts/layers.sh --readme"
fi
[ -z "$errors" ] && exit 0
printf '%s\n' "$errors" >&2
exit 1
