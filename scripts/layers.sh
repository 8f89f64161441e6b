#!/bin/sh
# Lists the folder-level include edges of the product code under src/ ("from -> to") and
# fails when they form a cycle, or when the calculation library's folders (kaldorix_calc in
# CMakeLists.txt) include anything but each other and the platform's shared headers: never the
# screen kit, a dialog, the terminal or the print destinations. Tests and src/testing/ stand
# on the whole program and are left out.
set -eu
cd "$(dirname "$0")/../src"
edges=$(find . -name '*.h' -o -name '*.cc' | grep -v -e '_test\.cc$' -e '^\./testing/' | sort |
  while read -r file; do
    from=$(dirname "${file#./}")
    sed -n 's/^#include "\(.*\)\/[^/]*"$/\1/p' "$file" | while read -r to; do
      if [ "$to" != "$from" ]; then echo "$from $to"; fi
    done
  done | sort -u)
echo "$edges" | sed 's/ / -> /'
if ! echo "$edges" | tsort >/dev/null 2>&1; then
  echo "layers.sh: the folders' includes form a cycle:" >&2
  echo "$edges" | tsort 2>&1 >/dev/null | sed 's/^/  /' >&2
  exit 1
fi
calc="model formula classify"
calc_allowed="$calc platform platform/codepage"
outside=$(echo "$edges" | while read -r from to; do
  case " $calc " in *" $from "*) ;; *) continue ;; esac
  case " $calc_allowed " in *" $to "*) ;; *) echo "$from -> $to" ;; esac
done)
if [ -n "$outside" ]; then
  echo "layers.sh: the calculation library includes code outside it:" >&2
  echo "$outside" | sed 's/^/  /' >&2
  exit 1
fi
