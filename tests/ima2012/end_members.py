#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Oxide weight percents of the 2012 amphibole end members, for the end-member test.

Each end member is written as its formula A B2 C5 T8 O22 W2 (the formulae of the species as
the 2012 report and the IMA list give them; doc/nomenclature-2012.md names the sources). The
script turns every formula into the weight percents of an analysis with FeO and Fe2O3 apart,
F and Cl as elements and no H2O column, and writes one row for the end member itself and one
for the composition 2 % of the way towards the interior point of its root's field given in
ROOT_INTERIOR. Run it from the repository root:

    python3 tests/ima2012/end_members.py > tests/data/ima2012/end_members.csv

Standard library only; no test runs it.
"""

import re
import sys

# Standard atomic weights (conventional values), g/mol.
ATOMIC = {"Si": 28.085, "Ti": 47.867, "Al": 26.982, "Cr": 51.996, "Fe": 55.845,
          "Mn": 54.938, "Mg": 24.305, "Ca": 40.078, "Na": 22.990, "K": 39.098,
          "H": 1.008, "O": 15.999, "F": 18.998, "Cl": 35.45}

# Oxide, cation, cations per oxide, oxygens per oxide.
OXIDES = [("SiO2", "Si", 1, 2), ("TiO2", "Ti", 1, 2), ("Al2O3", "Al", 2, 3),
          ("Cr2O3", "Cr", 2, 3), ("FeO", "Fe2", 1, 1), ("Fe2O3", "Fe3", 2, 3),
          ("MnO", "Mn", 1, 1), ("MgO", "Mg", 1, 1), ("CaO", "Ca", 1, 1),
          ("Na2O", "Na", 2, 1), ("K2O", "K", 2, 1)]


def parse(formula):
    """'Na Ca2 | Fe2+4 Fe3+ | Si6 Al2 | OH2' (A B, C, T, W) to apfu; '-' is an empty A."""
    apfu = {}
    for part in formula.replace("|", " ").split():
        if part == "-":
            continue
        match = re.fullmatch(r"(Fe2\+|Fe3\+|OH|[A-Z][a-z]?)([0-9.]*)", part)
        symbol = match.group(1).rstrip("+")
        apfu[symbol] = apfu.get(symbol, 0.0) + float(match.group(2) or 1)
    return apfu


def oxide_masses(apfu):
    masses = {}
    for oxide, cation, per, oxygens in OXIDES:
        element = cation[:2] if cation in ("Fe2", "Fe3") else cation
        moles = apfu.get(cation, 0.0) / per
        masses[oxide] = moles * (per * ATOMIC[element] + oxygens * ATOMIC["O"])
    masses["H2O"] = apfu.get("OH", 0.0) / 2 * (2 * ATOMIC["H"] + ATOMIC["O"])
    masses["F"] = apfu.get("F", 0.0) * ATOMIC["F"]
    masses["Cl"] = apfu.get("Cl", 0.0) * ATOMIC["Cl"]
    return masses


def weight_percents(apfu):
    masses = oxide_masses(apfu)
    # F and Cl stand in for O of the oxides: the oxygen they replace is not in the mineral.
    correction = (apfu.get("F", 0.0) + apfu.get("Cl", 0.0)) / 2 * ATOMIC["O"]
    total = sum(masses.values()) - correction
    return {oxide: 100 * mass / total for oxide, mass in masses.items()}


def mix(a, b, share):
    keys = set(a) | set(b)
    return {k: (1 - share) * a.get(k, 0.0) + share * b.get(k, 0.0) for k in keys}


# An interior point of each root's field: inside its subgroup and root field, every dominant
# cation that the end members of the root vary left to the end member (so the 2 % step keeps
# the species). Written as formulae; each balances O22 W2.
ROOT_INTERIOR = {
    "tremolite": "Na0.2 Ca2 | Mg4.8 Al0.2 | Si7.6 Al0.4 | OH2",
    "magnesio-hornblende": "Na0.2 Ca2 | Mg4 Al1 | Si6.8 Al1.2 | OH2",
    "tschermakite": "Na0.2 Ca2 | Mg3.2 Al1.8 | Si6 Al2 | OH2",
    "edenite": "Na0.8 Ca2 | Mg4.8 Al0.2 | Si7 Al1 | OH2",
    "pargasite": "Na1 Ca2 | Mg4 Al1 | Si6 Al2 | OH2",
    "sadanagaite": "Na0.9 Ca2 | Mg3.2 Al1.8 | Si5.3 Al2.7 | OH2",
    "cannilloite": "Ca0.8 Na0.2 Ca2 | Mg4 Al1 | Si5.4 Al2.6 | OH2",
    "richterite": "Na0.8 Na Ca | Mg4.8 Al0.2 | Si7.8 Al0.2 | OH2",
    "winchite": "Na0.2 Na Ca | Mg4 Al1 | Si7.8 Al0.2 | OH2",
    "barroisite": "Na0.2 Na Ca | Mg3.2 Al1.8 | Si7 Al1 | OH2",
    "katophorite": "Na0.8 Na Ca | Mg4 Al1 | Si7.2 Al0.8 | OH2",
    "taramite": "Na0.8 Na Ca | Mg3.2 Al1.8 | Si6.4 Al1.6 | OH2",
    "glaucophane": "Na0.2 Na2 | Mg3.2 Al1.8 | Si8 | OH2",
    "eckermannite": "Na0.8 Na2 | Mg4 Al1 | Si7.8 Al0.2 | OH2",
    "nybøite": "Na0.8 Na2 | Mg3.2 Al1.8 | Si7 Al1 | OH2",
    "cummingtonite": "- Mg2 | Mg5 | Si8 | OH2",
    "kaersutite": "Na1 Ca2 | Mg3 Ti1 Al1 | Si6 Al2 | O2",
    "obertiite": "Na1 Na2 | Mg3 Ti1 Fe3+ | Si8 | O2",
}

# Name, root, W calculation ("OH" or "oxo"), formula.
END_MEMBERS = [
    ("tremolite", "tremolite", "OH", "- Ca2 | Mg5 | Si8 | OH2"),
    ("fluoro-tremolite", "tremolite", "OH", "- Ca2 | Mg5 | Si8 | F2"),
    ("ferro-actinolite", "tremolite", "OH", "- Ca2 | Fe2+5 | Si8 | OH2"),
    ("magnesio-hornblende", "magnesio-hornblende", "OH", "- Ca2 | Mg4 Al | Si7 Al | OH2"),
    ("ferro-hornblende", "magnesio-hornblende", "OH", "- Ca2 | Fe2+4 Al | Si7 Al | OH2"),
    ("magnesio-ferri-hornblende", "magnesio-hornblende", "OH", "- Ca2 | Mg4 Fe3+ | Si7 Al | OH2"),
    ("ferro-ferri-hornblende", "magnesio-hornblende", "OH", "- Ca2 | Fe2+4 Fe3+ | Si7 Al | OH2"),
    ("tschermakite", "tschermakite", "OH", "- Ca2 | Mg3 Al2 | Si6 Al2 | OH2"),
    ("ferro-tschermakite", "tschermakite", "OH", "- Ca2 | Fe2+3 Al2 | Si6 Al2 | OH2"),
    ("ferri-tschermakite", "tschermakite", "OH", "- Ca2 | Mg3 Fe3+2 | Si6 Al2 | OH2"),
    ("ferro-ferri-tschermakite", "tschermakite", "OH", "- Ca2 | Fe2+3 Fe3+2 | Si6 Al2 | OH2"),
    ("edenite", "edenite", "OH", "Na Ca2 | Mg5 | Si7 Al | OH2"),
    ("ferro-edenite", "edenite", "OH", "Na Ca2 | Fe2+5 | Si7 Al | OH2"),
    ("fluoro-edenite", "edenite", "OH", "Na Ca2 | Mg5 | Si7 Al | F2"),
    ("pargasite", "pargasite", "OH", "Na Ca2 | Mg4 Al | Si6 Al2 | OH2"),
    ("ferro-pargasite", "pargasite", "OH", "Na Ca2 | Fe2+4 Al | Si6 Al2 | OH2"),
    ("magnesio-hastingsite", "pargasite", "OH", "Na Ca2 | Mg4 Fe3+ | Si6 Al2 | OH2"),
    ("hastingsite", "pargasite", "OH", "Na Ca2 | Fe2+4 Fe3+ | Si6 Al2 | OH2"),
    ("chromio-pargasite", "pargasite", "OH", "Na Ca2 | Mg4 Cr | Si6 Al2 | OH2"),
    ("fluoro-pargasite", "pargasite", "OH", "Na Ca2 | Mg4 Al | Si6 Al2 | F2"),
    ("potassic-pargasite", "pargasite", "OH", "K Ca2 | Mg4 Al | Si6 Al2 | OH2"),
    ("magnesio-fluoro-hastingsite", "pargasite", "OH", "Na Ca2 | Mg4 Fe3+ | Si6 Al2 | F2"),
    ("potassic-chloro-hastingsite", "pargasite", "OH", "K Ca2 | Fe2+4 Fe3+ | Si6 Al2 | Cl2"),
    ("sadanagaite", "sadanagaite", "OH", "Na Ca2 | Mg3 Al2 | Si5 Al3 | OH2"),
    ("ferro-sadanagaite", "sadanagaite", "OH", "Na Ca2 | Fe2+3 Al2 | Si5 Al3 | OH2"),
    ("potassic-ferro-ferri-sadanagaite", "sadanagaite", "OH",
     "K Ca2 | Fe2+3 Fe3+2 | Si5 Al3 | OH2"),
    ("cannilloite", "cannilloite", "OH", "Ca Ca2 | Mg4 Al | Si5 Al3 | OH2"),
    ("richterite", "richterite", "OH", "Na Na Ca | Mg5 | Si8 | OH2"),
    ("ferro-richterite", "richterite", "OH", "Na Na Ca | Fe2+5 | Si8 | OH2"),
    ("potassic-fluoro-richterite", "richterite", "OH", "K Na Ca | Mg5 | Si8 | F2"),
    ("winchite", "winchite", "OH", "- Na Ca | Mg4 Al | Si8 | OH2"),
    ("ferro-winchite", "winchite", "OH", "- Na Ca | Fe2+4 Al | Si8 | OH2"),
    ("ferri-winchite", "winchite", "OH", "- Na Ca | Mg4 Fe3+ | Si8 | OH2"),
    ("ferro-ferri-winchite", "winchite", "OH", "- Na Ca | Fe2+4 Fe3+ | Si8 | OH2"),
    ("barroisite", "barroisite", "OH", "- Na Ca | Mg3 Al2 | Si7 Al | OH2"),
    ("ferro-barroisite", "barroisite", "OH", "- Na Ca | Fe2+3 Al2 | Si7 Al | OH2"),
    ("ferri-barroisite", "barroisite", "OH", "- Na Ca | Mg3 Fe3+2 | Si7 Al | OH2"),
    ("ferro-ferri-barroisite", "barroisite", "OH", "- Na Ca | Fe2+3 Fe3+2 | Si7 Al | OH2"),
    ("katophorite", "katophorite", "OH", "Na Na Ca | Mg4 Al | Si7 Al | OH2"),
    ("ferro-katophorite", "katophorite", "OH", "Na Na Ca | Fe2+4 Al | Si7 Al | OH2"),
    ("ferri-katophorite", "katophorite", "OH", "Na Na Ca | Mg4 Fe3+ | Si7 Al | OH2"),
    ("ferro-ferri-katophorite", "katophorite", "OH", "Na Na Ca | Fe2+4 Fe3+ | Si7 Al | OH2"),
    ("taramite", "taramite", "OH", "Na Na Ca | Mg3 Al2 | Si6 Al2 | OH2"),
    ("ferro-taramite", "taramite", "OH", "Na Na Ca | Fe2+3 Al2 | Si6 Al2 | OH2"),
    ("ferri-taramite", "taramite", "OH", "Na Na Ca | Mg3 Fe3+2 | Si6 Al2 | OH2"),
    ("ferro-ferri-taramite", "taramite", "OH", "Na Na Ca | Fe2+3 Fe3+2 | Si6 Al2 | OH2"),
    ("potassic-ferro-ferri-taramite", "taramite", "OH", "K Na Ca | Fe2+3 Fe3+2 | Si6 Al2 | OH2"),
    ("glaucophane", "glaucophane", "OH", "- Na2 | Mg3 Al2 | Si8 | OH2"),
    ("ferro-glaucophane", "glaucophane", "OH", "- Na2 | Fe2+3 Al2 | Si8 | OH2"),
    ("magnesio-riebeckite", "glaucophane", "OH", "- Na2 | Mg3 Fe3+2 | Si8 | OH2"),
    ("riebeckite", "glaucophane", "OH", "- Na2 | Fe2+3 Fe3+2 | Si8 | OH2"),
    ("eckermannite", "eckermannite", "OH", "Na Na2 | Mg4 Al | Si8 | OH2"),
    ("ferro-eckermannite", "eckermannite", "OH", "Na Na2 | Fe2+4 Al | Si8 | OH2"),
    ("magnesio-arfvedsonite", "eckermannite", "OH", "Na Na2 | Mg4 Fe3+ | Si8 | OH2"),
    ("arfvedsonite", "eckermannite", "OH", "Na Na2 | Fe2+4 Fe3+ | Si8 | OH2"),
    ("mangano-ferri-eckermannite", "eckermannite", "OH", "Na Na2 | Mn4 Fe3+ | Si8 | OH2"),
    ("potassic-magnesio-fluoro-arfvedsonite", "eckermannite", "OH",
     "K Na2 | Mg4 Fe3+ | Si8 | F2"),
    ("nybøite", "nybøite", "OH", "Na Na2 | Mg3 Al2 | Si7 Al | OH2"),
    ("ferro-nybøite", "nybøite", "OH", "Na Na2 | Fe2+3 Al2 | Si7 Al | OH2"),
    ("ferri-nybøite", "nybøite", "OH", "Na Na2 | Mg3 Fe3+2 | Si7 Al | OH2"),
    ("ferro-ferri-nybøite", "nybøite", "OH", "Na Na2 | Fe2+3 Fe3+2 | Si7 Al | OH2"),
    ("fluoro-nybøite", "nybøite", "OH", "Na Na2 | Mg3 Al2 | Si7 Al | F2"),
    ("cummingtonite", "cummingtonite", "OH", "- Mg2 | Mg5 | Si8 | OH2"),
    ("grunerite", "cummingtonite", "OH", "- Fe2+2 | Fe2+5 | Si8 | OH2"),
    ("manganocummingtonite", "cummingtonite", "OH", "- Mn2 | Mg5 | Si8 | OH2"),
    ("manganogrunerite", "cummingtonite", "OH", "- Mn2 | Fe2+5 | Si8 | OH2"),
    ("kaersutite", "kaersutite", "oxo", "Na Ca2 | Mg3 Ti Al | Si6 Al2 | O2"),
    ("ferro-kaersutite", "kaersutite", "oxo", "Na Ca2 | Fe2+3 Ti Al | Si6 Al2 | O2"),
    ("ferri-kaersutite", "kaersutite", "oxo", "Na Ca2 | Mg3 Ti Fe3+ | Si6 Al2 | O2"),
    ("ferri-obertiite", "obertiite", "oxo", "Na Na2 | Mg3 Fe3+ Ti | Si8 | O2"),
]

COLUMNS = ["SiO2", "TiO2", "Al2O3", "Cr2O3", "FeO", "Fe2O3", "MnO", "MgO", "CaO", "Na2O",
           "K2O", "F", "Cl"]


def main():
    out = sys.stdout
    out.write(",".join(["Sample", "root", "w"] + COLUMNS) + "\n")
    for name, root, w, formula in END_MEMBERS:
        apfu = parse(formula)
        for label, composition in ((name, apfu),
                                   (name + " 2%", mix(apfu, parse(ROOT_INTERIOR[root]), 0.02))):
            wt = weight_percents(composition)
            out.write(",".join([label, root, w] + [f"{wt[c]:.4f}" for c in COLUMNS]) + "\n")


if __name__ == "__main__":
    main()
