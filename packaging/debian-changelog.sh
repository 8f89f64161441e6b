#!/bin/sh
# SPDX-License-Identifier: MIT
# Writes the Debian changelog of the native package from CHANGELOG.md: one entry per
# release heading "## X.Y.Z - YYYY-MM-DD", its "- " items as the entry's items (continuation
# lines joined, wrapped at 78 columns), signed by the maintainer on the release's date.
#   packaging/debian-changelog.sh CHANGELOG.md MAINTAINER
set -eu
awk -v maintainer="$2" '
  function wrap(text, n, words, i, line) {
    n = split(text, words, " ")
    line = "  *"
    for (i = 1; i <= n; i++) {
      if (length(line) + 1 + length(words[i]) > 78 && line != "  *" && line != "   ") {
        print line
        line = "   "
      }
      line = line " " words[i]
    }
    print line
  }
  function finish() {
    if (item != "") { wrap(item); item = "" }
    if (version != "") {
      cmd = "date -u -R -d " date "T00:00:00Z"
      cmd | getline stamp
      close(cmd)
      print ""
      print " -- " maintainer "  " stamp
      print ""
    }
  }
  /^## [0-9]+\.[0-9]+\.[0-9]+ - [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$/ {
    finish()
    version = $2
    date = $4
    print "kaldorix (" version ") unstable; urgency=medium"
    print ""
    next
  }
  /^## / { finish(); version = ""; next }
  version == "" { next }
  /^- / { if (item != "") wrap(item); item = substr($0, 3); next }
  /^  +[^ ]/ && item != "" { sub(/^ +/, ""); item = item " " $0; next }
  END { finish() }
' "$1" | sed '${/^$/d}'
