# SPDX-License-Identifier: MIT
"""A second, independent reading of the formula, group and name rules, kept to check the
golden file: every calculated quantity is rounded to 32 bits where it is stored, each formula
is evaluated in double from the stored operands, and thresholds are doubles."""

import math
import re
import struct


def f32(x):
    """x rounded to the nearest 32-bit float, widened back to a double."""
    try:
        return struct.unpack("<f", struct.pack("<f", x))[0]
    except OverflowError:
        return math.copysign(math.inf, x)


NUMBER = re.compile(r" *([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)")


def value_number(text):
    """Stored number of a value text: its leading decimal number, 0 without one (or when it
    does not fit 32 bits)."""
    match = NUMBER.match(text)
    if not match:
        return 0.0
    value = f32(float(match.group(1)))
    return 0.0 if math.isinf(value) else value


# Oxide rows: name, molecular weight, oxygens, cations per oxygen, charge.
OXIDES = {
    "SiO2": (60.09, 2, 0.5, 4),
    "TiO2": (79.9, 2, 0.5, 4),
    "Al2O3": (101.94, 3, 0.667, 3),
    "Cr2O3": (152, 3, 0.667, 3),
    "FeO": (71.85, 1, 1, 2),
    "Fe2O3": (159.7, 3, 0.667, 3),
    "MnO": (70.94, 1, 1, 2),
    "MgO": (40.32, 1, 1, 2),
    "CaO": (56.08, 1, 1, 2),
    "Na2O": (61.98, 1, 2, 1),
    "K2O": (94.20, 1, 2, 1),
    "Cl": (35.457, 1, 1, 0),
    "F": (19.0, 1, 1, 0),
}
ROWS = {
    1: ["SiO2", "TiO2", "Al2O3", "Cr2O3", "FeO", "MnO", "MgO", "CaO", "Na2O", "K2O", "Cl", "F"],
    2: ["SiO2", "TiO2", "Al2O3", "Cr2O3", "FeO", "Fe2O3", "MnO", "MgO", "CaO", "Na2O", "K2O",
        "Cl", "F"],
}



def calculate(structure, texts, method):
    """Cation numbers of one method (1..4): (q by oxide name, ferric estimate, totals)."""
    rows = ROWS[structure]
    table = {name: tuple(f32(v) for v in OXIDES[name]) for name in rows}
    w = {name: value_number(texts[i]) for i, name in enumerate(rows)}
    oxide_total = f32(sum(w[name] for name in rows))
    p = {}
    for name in rows:
        mw, ox, _, _ = table[name]
        p[name] = f32(w[name] / mw * ox) if ox * mw != 0 else 0.0
    halogen = f32(16 * (w["F"] / 38 + w["Cl"] / 70.914))
    corrected = f32(oxide_total - halogen)
    big_p = f32(sum(p[name] for name in rows) - p["Cl"] - p["F"])
    factor = f32(23 / big_p) if big_p != 0 else 0.0
    c = {name: f32(p[name] * factor * table[name][2]) for name in rows}
    s = f32(sum(c[name] for name in rows) - c["Cl"] - c["F"])
    divisors = {
        1: 1.0,
        2: f32((s - c["K2O"] - c["Na2O"]) / 15),
        3: f32((s - c["K2O"]) / 15),
        4: f32((s - c["K2O"] - c["Na2O"] - c["CaO"]) / 13),
    }
    d = divisors[method]
    q = {name: f32(c[name] / d) if d != 0 else 0.0 for name in rows}
    estimate = 0.0
    if structure == 1:
        charge = f32(sum(table[name][3] * q[name] for name in rows))
        estimate = f32(46 - charge) if 46 >= charge else 0.0
    return q, estimate, (oxide_total, halogen, corrected)


def allocate(structure, q, estimate):
    """Site rows 1..26 of one column (index 0 unused, total rows left 0)."""
    col = [0.0] * 29
    si, ti, al, cr = q["SiO2"], q["TiO2"], q["Al2O3"], q["Cr2O3"]
    fe, mn, mg, ca = q["FeO"], q["MnO"], q["MgO"], q["CaO"]
    na, k, cl, fl = q["Na2O"], q["K2O"], q["Cl"], q["F"]
    ferric = estimate if structure == 1 else q["Fe2O3"]
    col[1] = si
    if si < 8:
        room = f32(8 - si)
        col[2] = room if al >= room else al
    al_left = f32(al - col[2])
    t = f32(col[1] + col[2])
    if t < 8:
        room = f32(8 - t)
        if structure == 1:
            if room <= ferric and room <= fe:
                col[3] = room
            elif fe >= ferric and room >= ferric:
                col[3] = ferric
            else:
                col[3] = fe
        else:
            col[3] = room if room <= ferric else ferric
    ferric_left = f32(ferric - col[3])
    fe_left = f32(fe - col[3]) if structure == 1 else fe
    t = f32(col[1] + col[2] + col[3])
    if t < 8:
        room = f32(8 - t)
        col[4] = ti if room > ti else room
    ti_left = f32(ti - col[4])
    col[6] = al_left
    col[7] = cr
    if structure == 1:
        col[8] = ferric_left if fe_left >= ferric_left else fe_left
        fe_left = f32(fe_left - col[8])
    else:
        col[8] = ferric_left
    col[9] = ti_left
    room = f32(5 - (col[7] + col[6] + col[8] + col[9]))
    if room > 0:
        col[10] = mg if room >= mg else room
    mg_left = f32(mg - col[10])
    room = f32(room - col[10])
    if fe_left > room:
        col[11] = room if room > 0 else 0.0
    else:
        col[11] = fe_left if fe_left > 0 else 0.0
    fe_left = f32(fe_left - col[11])
    room = f32(room - col[11])
    if room > 0:
        col[12] = mn if mn < room else room
    mn_left = f32(mn - col[12])
    room = f32(room - col[12])
    if room > 0:
        col[13] = ca if ca < room else room
    ca_left = f32(ca - col[13])
    col[15], col[16], col[17] = mg_left, fe_left, mn_left
    room = f32(2 - (col[16] + col[15] + col[17]))
    if room > 0:
        col[18] = ca_left if ca_left < room else room
    ca_left = f32(ca_left - col[18])
    room = f32(room - col[18])
    if room > 0:
        col[19] = na if na < room else room
    na_left = f32(na - col[19])
    col[21], col[22], col[23] = ca_left, na_left, k
    col[25], col[26] = cl, fl
    return col


def add_totals(col):
    col[5] = f32(col[1] + col[2] + col[3] + col[4])
    col[14] = f32(sum(col[6:14]))
    col[20] = f32(sum(col[15:20]))
    col[24] = f32(col[21] + col[22] + col[23])
    col[27] = f32(col[5] + col[14] + col[20] + col[24])
    weights = {1: 2, 2: 1.5, 3: 1.5, 4: 2, 6: 1.5, 7: 1.5, 8: 1.5, 9: 2, 10: 1, 11: 1, 12: 1,
               13: 1, 15: 1, 16: 1, 17: 1, 18: 1, 19: 0.5, 21: 1, 22: 0.5, 23: 0.5}
    col[28] = f32(sum(weights[row] * col[row] for row in weights))


def formula(structure, texts):
    """All five columns with their totals, and the analysis totals."""
    columns = [None] * 6
    for method in range(1, 5):
        q, estimate, totals = calculate(structure, texts, method)
        columns[method] = allocate(structure, q, estimate)
    columns[5] = [0.0] * 29
    for row in range(1, 27):
        columns[5][row] = f32((columns[4][row] + columns[2][row]) / 2)
    for method in range(1, 6):
        add_totals(columns[method])
    return columns, totals


# A range bound: (value, True when the bound itself belongs to the range).
def inside(x, low, high):
    if low is not None and not (x >= low[0] if low[1] else x > low[0]):
        return False
    if high is not None and not (x <= high[0] if high[1] else x < high[0]):
        return False
    return True


def rng(low=None, low_incl=True, high=None, high_incl=False):
    return (None if low is None else (low, low_incl), None if high is None else (high, high_incl))


R_LT_05, R_05_10, R_GE_05 = rng(high=0.5), rng(0.5, True, 1.0, True), rng(0.5, True)
R_LT_03, R_03_07, R_07_10 = rng(high=0.3), rng(0.3, True, 0.7), rng(0.7, True, 1.0, True)
TWO_COLUMNS = [(R_LT_05, 0), (R_05_10, 1)]
THREE_COLUMNS = [(R_LT_03, 0), (R_03_07, 1), (R_07_10, 2)]
ACTINOLITE_COLUMNS = [(R_LT_05, 0), (rng(0.5, True, 0.9), 1), (rng(0.9, True, 1.0, True), 2)]

# Name tables: block condition, rows of (Si or x range, columns of (r range, name index), names).
EDENITE_ROWS = [
    (rng(7.25, False, 8.001, True), TWO_COLUMNS, ["Silicic Ferro-Edenite", "Silicic Edenite"]),
    (rng(6.75, False, 7.25, True), TWO_COLUMNS, ["Ferro-Edenite", "Edenite"]),
    (rng(6.5, False, 6.75, True), TWO_COLUMNS,
     ["Ferro-Edenitic Hornblende", "Edenitic Hornblende"]),
]
CALCIC = [
    ("naka<0.5 ti<0.5", [
        (rng(7.5, False, 8.001, True), ACTINOLITE_COLUMNS,
         ["Ferro-Actinolite", "Actinolite", "Tremolite"]),
        (rng(7.25, False, 7.5, True), ACTINOLITE_COLUMNS,
         ["Ferro-Actinolitic Hornblende", "Actinolitic Hornblende", "Tremolitic Hornblende"]),
        (rng(6.5, False, 7.25, True), TWO_COLUMNS, ["Ferro-Hornblende", "Magnesio-Hornblende"]),
        (rng(6.25, False, 6.5, True), TWO_COLUMNS,
         ["Ferro-Tschermakitic Hornblende", "Tschermakitic Hornblende"]),
        (rng(5.75, True, 6.25, True), TWO_COLUMNS, ["Ferro-Tschermakite", "Tschermakite"]),
    ]),
    ("naka>=0.5 ti<0.5 alvi>=fe3", EDENITE_ROWS + [
        (rng(6.25, False, 6.5, True), THREE_COLUMNS,
         ["Ferro-Pargasitic Hornblende", "Ferroan Pargasitic Hornblende",
          "Pargasitic Hornblende"]),
        (rng(5.75, True, 6.25, True), THREE_COLUMNS,
         ["Ferro-Pargasite", "Ferroan Pargasite", "Pargasite"]),
    ]),
    ("naka>=0.5 ti<0.5 alvi<fe3", EDENITE_ROWS + [
        (rng(6.25, False, 6.5, True), THREE_COLUMNS,
         ["Hastingsitic Hornblende", "Magnesian Hastingsitic Hornblende",
          "Magnesio-Hastingsitic Hornblende"]),
        (rng(5.75, True, 6.25, True), THREE_COLUMNS,
         ["Hastingsite", "Magnesian Hastingsite", "Magnesio-Hastingsite"]),
    ]),
    ("ti>=0.5", [
        (rng(5.75, True, 6.5, True), [(R_LT_05, 0), (R_GE_05, 1)],
         ["Ferro-Kaersutite", "Kaersutite"]),
    ]),
]
SODIC_CALCIC = [
    ("naka<0.5", [
        (rng(7.5, False, 8.001, True), TWO_COLUMNS, ["Ferro-Winchite", "Winchite"]),
        (rng(6.5, True, 7.5, True), TWO_COLUMNS, ["Ferro-Barroisite", "Barroisite"]),
    ]),
    ("naka>=0.5", [
        (rng(7.5, False, 8.001, True), TWO_COLUMNS, ["Ferro-Richterite", "Richterite"]),
        (rng(6.5, False, 7.5, True), TWO_COLUMNS, ["Katophorite", "Magnesio-Katophorite"]),
        (rng(5.9, True, 6.5, True), TWO_COLUMNS, ["Taramite", "Magnesio-Taramite"]),
    ]),
]
CROSSITE = [(rng(), 0)]
ALKALI = [
    ("naka>=0.5", [
        (rng(0, True, 0.5), TWO_COLUMNS, ["Ferro-Eckermannite", "Eckermannite"]),
        (rng(0.5, True, 1.0, True), TWO_COLUMNS, ["Arfvedsonite", "Magnesio-Arfvedsonite"]),
    ]),
    ("naka<0.5", [
        (rng(0, True, 0.3), TWO_COLUMNS, ["Ferro-Glaucophane", "Glaucophane"]),
        (rng(0.3, True, 0.7), CROSSITE, ["Crossite"]),
        (rng(0.7, True, 1.0, True), TWO_COLUMNS, ["Riebeckite", "Magnesio-Riebeckite"]),
    ]),
]
MONOCLINIC = [(R_LT_03, "Grunerite "), (R_03_07, "Cummingtonite "),
              (R_07_10, "Magnesio-Cummingtonite ")]
ORTHO_COLUMNS = [(rng(high=0.1), 0), (rng(0.1, True, 0.9), 1), (rng(0.9, True, 1.0, True), 2)]
ORTHORHOMBIC = [
    (rng(7.0, False, 8.0, True), ORTHO_COLUMNS,
     ["Ferro-Anthophyllite", "Anthophyllite", "Magnesio-Anthophyllite"]),
    (rng(6.0, True, 7.0, True), ORTHO_COLUMNS,
     ["Ferro-Gedrite", "Gedrite", "Magnesio-Gedrite"]),
]


def block_fits(condition, par):
    tests = {
        "naka<0.5": par["naka"] < 0.5, "naka>=0.5": par["naka"] >= 0.5,
        "ti<0.5": par["ti"] < 0.5, "ti>=0.5": par["ti"] >= 0.5,
        "alvi>=fe3": par["alvi"] >= par["fe3"], "alvi<fe3": par["alvi"] < par["fe3"],
    }
    return all(tests[word] for word in condition.split())


def table_name(rows, x, r):
    for x_range, columns, names in rows:
        if inside(x, *x_range):
            for r_range, index in columns:
                if inside(r, *r_range):
                    return names[index]
    return None


def name_of(blocks, par):
    for condition, rows in blocks:
        if block_fits(condition, par):
            name = table_name(rows, par["x"], par["r"])
            return "" if name is None else name
    return ""


def fe_mg_mn_name(col, par):
    mn = f32(col[12] + col[17])
    fe = f32(col[11] + col[8] + col[16])
    mg = f32(col[10] + col[15])
    total = mg + mn + fe
    fraction = mn / total if total != 0 else 0.0
    if fraction >= 0.1:
        return "Tirodite" if fe <= mg else "Dannemorite"
    name = ""
    for r_range, text in MONOCLINIC:
        if inside(par["r"], *r_range):
            name = text
    ortho = table_name(ORTHORHOMBIC, par["x"], par["r"])
    return name + (ortho or "")


def ratio(numerator, denominator):
    return f32(numerator / denominator) if denominator != 0 else 0.0


def parameters(col, alkali):
    mg = f32(col[10] + col[15])
    fe2 = f32(col[11] + col[16])
    par = {"r": 0.0 if mg == 0 else ratio(mg, fe2 + mg),
           "naka": f32(col[23] + col[22]), "fe3": f32(col[8] + col[3]), "alvi": col[6],
           "ti": f32(col[9] + col[4]), "x": col[1], "mg": mg, "fe2": fe2}
    if alkali:
        par["x"] = 0.0 if par["fe3"] == 0 and par["alvi"] == 0 else ratio(
            par["fe3"], par["alvi"] + par["fe3"])
    return par


def classify(col):
    """(group, name, diagram code, DiagramsUsed flags 1..5 of this formula alone, parameters)."""
    used = [0] * 6
    group, name, code, par = "", "", 0, None
    canab = f32(col[19] + col[18])
    nab = col[19]
    if canab < 1.34:
        par = parameters(col, False)
        group, name, code = "Fe-Mg-Mn", fe_mg_mn_name(col, par), 1
        used[1] = 1
    if canab >= 1.34 and nab < 0.67:
        par = parameters(col, False)
        group, name = "Calcic", name_of(CALCIC, par)
        naka, ti, alvi, fe3 = par["naka"], par["ti"], par["alvi"], par["fe3"]
        if naka < 0.5 and ti < 0.5:
            used[2], code = 1, 2
        if naka >= 0.5 and ti < 0.5 and alvi >= fe3:
            used[2], code = 1, 2
        if naka >= 0.5 and ti < 0.5 and alvi < fe3:
            used[3], code = 1, 3
        if ti >= 0.5:
            used[3], code = 1, 3
    if canab >= 1.34 and 0.67 <= nab < 1.34:
        par = parameters(col, False)
        group, name, code = "Sodic-Calcic", name_of(SODIC_CALCIC, par), 4
        used[4] = 1
    if nab >= 1.34:
        par = parameters(col, True)
        group, name, code = "Alkali", name_of(ALKALI, par), 5
        used[5] = 1
    par.update(canab=canab, nab=nab)
    return group, name, code, "".join(str(flag) for flag in used[1:]), par


def format_fixed(x, places):
    t = f32(x * 10 ** places)
    if math.isnan(t):
        return "NaN"
    if math.isinf(t):
        return "Inf" if t > 0 else "-Inf"
    digits = str(abs(round(t))).rjust(places + 1, "0")
    return ("-" if t < 0 else "") + digits[:-places] + "." + digits[-places:]
