// SPDX-License-Identifier: MIT
#pragma once
// What a table's column heading names, by one set of rules: an oxide with an optional unit
// and phase suffix, total iron under its spellings (as FeO or as Fe2O3), the uncertainty of an
// oxide, the sample name, an oxide the formula does not use, or a heading that looks like an
// oxide but is none this program knows (a typo such as "Si02"), which a table must not hide.

#include <string>
#include <string_view>

enum class HeadingKind {
  kOther,        // nothing reads it (a comment, X, Y)
  kOxide,        // an oxide, a halogen or the total: `variable`
  kUncertainty,  // the standard deviation of `variable`
  kName,         // the sample name, `nameRank`
  kUnusedOxide,  // an oxide the formula does not use (NiO, H2O, ...)
  kMisread,      // looks like an oxide but is none the rules know
};

struct Heading {
  HeadingKind kind = HeadingKind::kOther;
  int variable = 0;          // 1..14 in Structure B order (1 SiO2 .. 6 Fe2O3 .. 14 Total)
  bool totalIron = false;    // FeO as total iron (FeOt, FeO*, FeO(t), ...)
  bool ferricTotal = false;  // total iron given as Fe2O3 (Fe2O3T, ...), to be read as FeO
  bool relative = false;     // an uncertainty in percent of the value ("SiO2 %ERR")
  std::string phase;         // the phase suffix in lower case without its '_' ("amp"), or ""
  int nameRank = 0;          // kName: the lower, the better a name column
  std::string oxide;         // kUnusedOxide: its formula in lower case ("li2o")
};

Heading ReadHeading(std::string_view heading);

// True for the suffixes that mark an amphibole's columns: "amp", "amph", "hbl", ...
bool IsAmphiboleSuffix(std::string_view phase);

// The oxide names in Structure B order as messages and records show them: "SiO2" .. "F",
// "Total" (index 1..14).
extern const std::string_view kHeadingNames[15];

// FeO from total iron given as Fe2O3: FeO = Fe2O3T x 2 M(FeO) / M(Fe2O3), with the molecular
// weights of the oxide table.
double FerricToFerrousFactor();
