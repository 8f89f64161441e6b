#!/bin/sh
# Lists the folder-level include edges of the product code under src/ ("from -> to") and
# fails when they form a cycle. Tests and src/testing/ stand on the whole program and are
# left out.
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
