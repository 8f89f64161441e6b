#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The golden file of the formula and classification test, from the rules of rules.py.

  python3 tests/golden/golden.py thresholds    (writes tests/data/golden/thresholds_N.dat)
  python3 tests/golden/golden.py expected > tests/data/golden/expected.txt

The expected file is frozen: it changes only when a rule is meant to change, and then the
new file is compared line by line with the program's (src/classify/golden_test.cc writes
the program's lines to golden_actual.txt when they differ)."""

import os
import sys

import rules
import thresholds

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
FILES = [f"analyses/structure_{s}_{i}.dat" for s in "ab" for i in range(1, 7)] + [
    f"golden/thresholds_{i}.dat" for i in range(1, 4)]


def read_samples(path):
    """(structure, [(name, value texts)]) of a data file written one quoted field a line."""
    with open(path, "rb") as f:
        lines = [line.decode("latin-1").strip("\r").strip('"')
                 for line in f.read().split(b"\n") if line]
    structure = int(lines[0])
    count = 13 if structure == 1 else 14
    samples = []
    for start in range(1, len(lines), count + 1):
        samples.append((lines[start], lines[start + 1:start + 1 + count]))
    return structure, samples


def golden_lines(file, structure, samples):
    for index, (name, texts) in enumerate(samples, 1):
        columns, totals = rules.formula(structure, texts)
        for method in range(1, 6):
            group, mineral, code, used, _ = rules.classify(columns[method])
            fields = [file, str(index), name, str(method), group, f'"{mineral}"', str(code),
                      used] + [rules.format_fixed(x, 2) for x in totals] + [
                rules.format_fixed(columns[method][row], 3) for row in range(1, 29)]
            yield "\t".join(fields)


def main():
    if sys.argv[1:] == ["thresholds"]:
        files = thresholds.data_files()
        if len(files) != len(FILES) - 12:
            sys.exit(f"{len(files)} threshold files: update FILES and golden_test.cc")
        for number, data in enumerate(files, 1):
            with open(os.path.join(DATA, f"golden/thresholds_{number}.dat"), "wb") as f:
                f.write(data)
    elif sys.argv[1:] == ["expected"]:
        out = sys.stdout
        for file in FILES:
            structure, samples = read_samples(os.path.join(DATA, file))
            for line in golden_lines(file, structure, samples):
                out.write(line + "\n")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
