#!/bin/sh
# Every source file names its licence in its first comment: "SPDX-License-Identifier: MIT".
#   scripts/spdx.sh         lists the files without it and fails when there is one
#   scripts/spdx.sh --add   puts the line first (after a "#!" line) where it is missing
set -eu
cd "$(dirname "$0")/.."
tag="SPDX-License-Identifier: MIT"
missing=0
for file in $(git ls-files '*.cc' '*.h' '*.sh' '*.py' '*.cmake' 'CMakeLists.txt' '*/CMakeLists.txt' \
    '.ci/run' 'scripts/*' '*.1.in'); do
  [ -f "$file" ] || continue
  head -3 "$file" | grep -q "$tag" && continue
  if [ "${1:-}" != --add ]; then
    echo "$file: no '$tag' line" >&2
    missing=1
    continue
  fi
  case $file in
    *.cc | *.h) mark="//" ;;
    *.1.in) mark='.\\"' ;;  # sed turns it into .\"
    *) mark="#" ;;
  esac
  if head -1 "$file" | grep -q '^#!'; then
    sed -i "1a $mark $tag" "$file"
  else
    sed -i "1i $mark $tag" "$file"
  fi
done
exit "$missing"
