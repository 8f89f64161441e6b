# SPDX-License-Identifier: MIT
"""Samples placed just either side of every threshold of group assignment and naming.

Each target designs a Structure B analysis whose method 4 formula (13 cations without Ca, Na
and K, so the designed cation numbers come back unscaled) sits on a threshold, then varies
one oxide over adjacent 32-bit weights until the tested quantity crosses it: the samples are
the last weight on one side and the first on the other, for both the strict and the
inclusive comparison (so a quantity that can equal the threshold gets that sample too).
Every pair is checked to change the method 4 classification."""

import math
import struct
import sys

import rules
from rules import f32

METHOD = 4
ORDER = rules.ROWS[2]
CATIONS_PER_OXIDE = {"SiO2": 1, "TiO2": 1, "Al2O3": 2.001, "Cr2O3": 2.001, "FeO": 1,
                     "Fe2O3": 2.001, "MnO": 1, "MgO": 1, "CaO": 1, "Na2O": 2, "K2O": 2,
                     "Cl": 1, "F": 1}


def design(si=7.0, r=0.6, alvi=0.4, fe3=0.2, ti=0.1, mn=0.0, ca=1.8, na=0.3, k=0.1, bm=0.0,
           fe=None):
    """Oxide weights of a formula with T full (Al fills what Si leaves), C full of Mg, Fe2+
    and Mn after Al, Fe3+ and Ti (plus bm of Mg and Fe2+ in B), Ca and Na in B then A. With
    fe the ferrous iron is set directly and Mg takes the rest."""
    divalent = 5 - alvi - fe3 - ti - mn + bm
    mg = r * divalent if fe is None else divalent - fe
    fe2 = divalent - mg
    cations = {"SiO2": si, "TiO2": ti, "Al2O3": max(0.0, 8 - si) + alvi, "Cr2O3": 0,
               "FeO": fe2, "Fe2O3": fe3, "MnO": mn, "MgO": mg, "CaO": ca, "Na2O": na,
               "K2O": k, "Cl": 0, "F": 0}
    return {name: cations[name] * rules.OXIDES[name][0] / CATIONS_PER_OXIDE[name] / 8.5
            for name in ORDER}


def shortest_text(value):
    """The shortest plain decimal that reads back as the 32-bit value."""
    for places in range(0, 60):
        text = f"{value:.{places}f}"
        if f32(float(text)) == value:
            if "." in text:
                text = text.rstrip("0").rstrip(".")
            return "0" if text in ("-0", "") else text
    raise ValueError(value)


class Exact:
    """A weight already chosen as a 32-bit value, written without rounding."""

    def __init__(self, value):
        self.value = value


def texts_of(weights):
    texts = [shortest_text(f32(round(weights[name], 4)) if not isinstance(weights[name], Exact)
                           else weights[name].value) for name in ORDER]
    total = f32(sum(rules.value_number(t) for t in texts))
    return texts + [rules.format_fixed(total, 2)]


def evaluate(texts):
    columns, _ = rules.formula(2, texts)
    col = columns[METHOD]
    group, name, code, used, par = rules.classify(col)
    mn = f32(col[12] + col[17])
    fe = f32(col[11] + col[8] + col[16])
    mg = f32(col[10] + col[15])
    total = mg + mn + fe
    par.update(mnfrac=mn / total if total != 0 else 0.0, fe=fe, femg=mg)
    return (group, name, code, used), par


def key(value):
    """Order-preserving integer of a 32-bit float."""
    bits = struct.unpack("<i", struct.pack("<f", value))[0]
    return bits if bits >= 0 else -(bits & 0x7FFFFFFF)


def unkey(number):
    bits = number if number >= 0 else (-number) | -0x80000000
    return struct.unpack("<f", struct.pack("<i", bits))[0]


def comparisons(quantity, threshold):
    """The strict and the inclusive test of a quantity against its threshold."""
    if quantity == "fe<mg":
        return [lambda p: p["fe"] < p["femg"], lambda p: p["fe"] <= p["femg"]]
    if quantity == "alvi<fe3":
        return [lambda p: p["alvi"] < p["fe3"], lambda p: p["alvi"] <= p["fe3"]]
    return [lambda p: p[quantity] < threshold, lambda p: p[quantity] <= threshold]


def crossing(weights, oxide, test):
    """Adjacent 32-bit weights of oxide on either side of test, lower first."""
    def side(value):
        trial = dict(weights, **{oxide: Exact(value)})
        return test(evaluate(texts_of(trial))[1])

    base = weights[oxide]
    for span in (0.05, 0.2, 0.5):
        step = max(abs(base) * span, span)
        low, high = f32(base - step), f32(base + step)
        if side(low) != side(high):
            break
    else:
        return None
    low_key, high_key = key(low), key(high)
    low_side = side(low)
    while high_key - low_key > 1:
        middle = (low_key + high_key) // 2
        if side(unkey(middle)) == low_side:
            low_key = middle
        else:
            high_key = middle
    pair = [unkey(low_key), unkey(high_key)]
    # A crossing at a weight of 0 lies between subnormal weights: 0 or a small plain weight of
    # the same sign lands on the same side.
    for i, value in enumerate(pair):
        if 0 < abs(value) < 1e-30:
            for plain in (0.0, f32(math.copysign(1e-5, value))):
                if side(plain) == side(value):
                    pair[i] = plain
                    break
    return tuple(pair)


class Targets:
    def __init__(self):
        self.samples = []
        self.seen = set()
        self.problems = []

    def add(self, label, oxide, quantity, threshold, **context):
        if label in self.seen:
            return
        self.seen.add(label)
        weights = design(**context)
        values = set()
        observed = False
        for test in comparisons(quantity, threshold):
            pair = crossing(weights, oxide, test)
            if pair is None:
                continue
            results = [evaluate(texts_of(dict(weights, **{oxide: Exact(v)})))[0] for v in pair]
            observed = observed or results[0] != results[1]
            values.update(pair)
        if not observed:
            self.problems.append(f"{label}: no change of classification across it")
        for letter, value in zip("abcd", sorted(values)):
            texts = texts_of(dict(weights, **{oxide: Exact(value)}))
            result, par = evaluate(texts)
            shown = par.get(quantity.split("<")[0], 0)
            print(f"{label} {letter}: {oxide} {texts[ORDER.index(oxide)]} "
                  f"{quantity} {shown!r} -> {result}", file=sys.stderr)
            self.samples.append((f"{label} {letter}", texts))


def center(bounds):
    low, high = bounds
    if low is None and high is None:
        return 0.6
    if low is None:
        return high[0] / 2
    if high is None:
        return low[0] + 0.25
    return (low[0] + high[0]) / 2


def x_design(group, x):
    """Design arguments that put the abscissa of the group's diagram at x."""
    if group != "Alkali":
        return {"si": x}
    return {"si": 7.9, "fe3": 1.5 * x, "alvi": 1.5 * (1 - x)}


def x_oxide(group, threshold):
    if group != "Alkali":
        return "SiO2", {}
    if threshold >= 1.0:  # beyond 1 only with negative AlVI, which needs Si above 8
        return "Al2O3", {"si": 8.05}
    return "Fe2O3", {}


CONTEXTS = {
    ("Calcic", 0): dict(alvi=0.4, fe3=0.2, ti=0.1, ca=1.8, na=0.3, k=0.1),
    ("Calcic", 1): dict(alvi=0.6, fe3=0.3, ti=0.1, ca=1.8, na=0.7, k=0.25),
    ("Calcic", 2): dict(alvi=0.3, fe3=0.6, ti=0.1, ca=1.8, na=0.7, k=0.25),
    ("Calcic", 3): dict(alvi=0.4, fe3=0.3, ti=0.7, ca=1.8, na=0.3, k=0.1),
    ("Sodic-Calcic", 0): dict(alvi=0.4, fe3=0.2, ti=0.1, ca=1.0, na=1.0, k=0.2),
    ("Sodic-Calcic", 1): dict(alvi=0.4, fe3=0.2, ti=0.1, ca=1.0, na=1.4, k=0.35),
    ("Alkali", 0): dict(ti=0.05, ca=0.2, na=2.3, k=0.25),
    ("Alkali", 1): dict(ti=0.05, ca=0.2, na=1.9, k=0.1),
}
FE_MG_MN = dict(alvi=0.3, fe3=0.1, ti=0.05, ca=0.3, na=0.2, k=0.1)
SHORT = {"Calcic": "CAL", "Sodic-Calcic": "SOD", "Alkali": "ALK"}


def table_targets(targets, group, blocks):
    x_name = "x" if group == "Alkali" else "Si"
    for number, (condition, rows) in enumerate(blocks):
        context = CONTEXTS[(group, number)]
        tag = f"{SHORT[group]}{number + 1}"
        for x_range, columns, _ in rows:
            x = center(x_range)
            for r_range, _ in columns:
                r = center(r_range)
                for bound in x_range:
                    if bound is not None:
                        oxide, extra = x_oxide(group, bound[0])
                        targets.add(f"{tag} {x_name}{bound[0]:g} r{r:g}", oxide, "x", bound[0],
                                    **{**context, **x_design(group, bound[0]), "r": r, **extra})
                for bound in r_range:
                    if bound is not None:
                        targets.add(f"{tag} r{bound[0]:g} {x_name}{x:g}", "FeO", "r", bound[0],
                                    **dict(context, **x_design(group, x), r=bound[0]))
            # The block's own conditions, crossed at this row.
            r = center(columns[-1][0])
            base = dict(context, **x_design(group, x), r=r)
            if group == "Alkali" or group == "Sodic-Calcic":
                targets.add(f"{tag} NaKA0.5 {x_name}{x:g}", "K2O", "naka", 0.5,
                            **dict(base, na=2.3 - base["ca"], k=0.2))
                continue
            if "naka" in condition:
                for alvi, fe3 in ((0.5, 0.2), (0.2, 0.5)):
                    targets.add(f"{tag} NaKA0.5 Si{x:g} Al{alvi:g}", "K2O", "naka", 0.5,
                                **dict(base, alvi=alvi, fe3=fe3, na=0.5, k=0.2))
            if number in (1, 2):
                targets.add(f"{tag} AlVI=Fe3 Si{x:g}", "Fe2O3", "alvi<fe3", None,
                            **dict(base, alvi=0.45, fe3=0.45))
            targets.add(f"{tag} Ti0.5 Si{x:g}", "TiO2", "ti", 0.5, **dict(base, ti=0.5))


def fe_mg_mn_targets(targets):
    r_bounds = [0.1, 0.3, 0.7, 0.9, 1.0]
    r_centers = [0.05, 0.2, 0.5, 0.8, 0.95]
    for si in (8.5, 7.5, 6.5, 5.5):
        for bound in r_bounds if 6 <= si <= 8 else [0.3, 0.7, 1.0]:
            targets.add(f"FMM r{bound:g} Si{si:g}", "FeO", "r", bound,
                        **dict(FE_MG_MN, si=si, r=bound))
    for bound in (6.0, 7.0, 8.0):
        for r in r_centers:
            targets.add(f"FMM Si{bound:g} r{r:g}", "SiO2", "x", bound,
                        **dict(FE_MG_MN, si=bound, r=r))
    # Manganese: the fraction 0.1 with Fe below and above Mg, and Fe against Mg when rich.
    for fe, label in ((1.0, "Fe<Mg"), (3.0, "Fe>Mg")):
        fraction = dict(FE_MG_MN, si=7.5, fe=fe - 0.1)
        divalent = 5 - 0.3 - 0.1 - 0.05
        targets.add(f"FMM Mn0.1 {label}", "MnO", "mnfrac", 0.1,
                    **dict(fraction, mn=0.1 * (divalent + 0.1)))
    targets.add("FMM Fe=Mg Mn0.3", "FeO", "fe<mg", None,
                **dict(FE_MG_MN, si=7.5, mn=1.5, fe=(5 - 0.45 - 1.5 - 0.1) / 2))


def group_targets(targets):
    base = dict(CONTEXTS[("Calcic", 0)], si=7.1, r=0.6)
    targets.add("GRP CaNaB1.34 NaB0.3", "CaO", "canab", 1.34, **dict(base, ca=1.04))
    targets.add("GRP CaNaB1.34 NaB0.9", "CaO", "canab", 1.34, **dict(base, ca=0.44, na=0.9))
    targets.add("GRP NaB0.67 Ca1", "Na2O", "nab", 0.67, **dict(base, ca=1.0, na=0.67))
    targets.add("GRP NaB1.34 Ca0.4", "Na2O", "nab", 1.34, **dict(base, ca=0.4, na=1.34))
    # A negative B-site Ca puts a formula in both Fe-Mg-Mn and Alkali: Alkali wins.
    targets.add("GRP NaB1.34 Ca-0.1", "Na2O", "nab", 1.34,
                **dict(base, ca=-0.1, na=1.34, bm=0.01))


def guard_samples(targets):
    """The zero guards: no Mg (ratio 0, also without Fe2+), an Alkali formula without Fe3+
    and AlVI (x 0), and an empty analysis (MnFraction without Mg, Mn and Fe)."""
    for label, context in (
            ("GRD Mg0", dict(FE_MG_MN, si=7.5, r=0.0)),
            ("GRD Mg0 Fe0", dict(FE_MG_MN, si=7.5, r=0.0, alvi=4.85)),
            ("GRD ALK Fe3 0 AlVI 0", dict(CONTEXTS[("Alkali", 1)], si=8.05, alvi=0, fe3=0))):
        texts = texts_of(design(**context))
        print(f"{label}: {evaluate(texts)}", file=sys.stderr)
        targets.samples.append((label, texts))
    targets.samples.append(("GRD EMPTY", ["*"] * 14))


def all_samples():
    targets = Targets()
    group_targets(targets)
    fe_mg_mn_targets(targets)
    table_targets(targets, "Calcic", rules.CALCIC)
    table_targets(targets, "Sodic-Calcic", rules.SODIC_CALCIC)
    table_targets(targets, "Alkali", rules.ALKALI)
    guard_samples(targets)
    for problem in targets.problems:
        print("PROBLEM", problem, file=sys.stderr)
    return targets.samples


def data_files():
    """Structure B data files of all threshold samples, at most 300 a file, one quoted
    field a line."""
    samples = all_samples()
    files = []
    for start in range(0, len(samples), 300):
        lines = ["2"]
        for name, texts in samples[start:start + 300]:
            lines.append(f'"{name}"')
            lines.extend(f'"{text}"' for text in texts)
        files.append("".join(line + "\r\n" for line in lines).encode("ascii"))
    return files
