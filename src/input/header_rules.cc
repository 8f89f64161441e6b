// SPDX-License-Identifier: MIT
#include "input/header_rules.h"

#include "model/oxide_tables.h"

namespace {

constexpr int kFeO = 5;
constexpr int kLastOxideFormula = 11;  // K2O: the variables before it are written as formulae

// The variables in Structure B order, as their headings read in lower case.
constexpr std::string_view kOxideKeys[15] = {"",     "sio2",  "tio2", "al2o3", "cr2o3",
                                             "feo",  "fe2o3", "mno",  "mgo",   "cao",
                                             "na2o", "k2o",   "cl",   "f",     "total"};

// What follows "feo" or "fe2o3" to say the column is all iron: FeOt, FeO(t), FeO_total ...
constexpr std::string_view kTotalIronMarks[] = {"t",     "*",       "tot", "total", "(t)",
                                                "(tot)", "(total)", "_t",  "_tot",  "_total"};

// Units a heading may end in, tried in this order; a '_' before one goes with it.
constexpr std::string_view kUnits[] = {"(wt%)", "[wt%]", "(wt.%)", "[wt.%]", "(mass%)", "[mass%]",
                                       "(%)",   "[%]",   "wt%",    "wt.%",   "mass%",   "%"};

// Uncertainty columns, recognised before the unit so that "SiO2 %ERR" is no SiO2 in %.
struct UncertaintySuffix {
  std::string_view suffix;
  bool relative;
};
constexpr UncertaintySuffix kUncertaintySuffixes[] = {
    {"%err", true}, {"_err", false}, {"_sd", false}};

// Oxides that analyses carry and the formula does not use: listed as ignored, never an error.
constexpr std::string_view kUnusedOxides[] = {
    "nio",   "zno",   "bao",   "sro",   "p2o5",  "v2o3",  "v2o5", "h2o", "h2o+", "h2o-", "h2o*",
    "zro2",  "li2o",  "sc2o3", "nb2o5", "rb2o",  "cs2o",  "so3",  "co2", "coo",  "cuo",  "pbo",
    "la2o3", "ce2o3", "nd2o3", "y2o3",  "hfo2",  "ta2o5", "tho2", "uo2", "sno2", "b2o3", "ga2o3",
    "geo2",  "wo3",   "moo3",  "beo",   "mn2o3", "o",     "loi",  "s",   "sum"};

// Sample-name headings, best first, compared without '_', '-' and '.'.
constexpr std::string_view kNameKeys[] = {"sample",   "samplename", "sampleid", "sampleno",
                                          "name",     "id",         "comment",  "label",
                                          "analysis", "spot",       "point"};

constexpr std::string_view kAmphiboleSuffixes[] = {"amp", "amph", "amphibole",
                                                   "hbl", "hb",   "hornblende"};

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() > end.size() && text.substr(text.size() - end.size()) == end;
}

std::string_view WithoutUnit(std::string_view key) {
  for (std::string_view unit : kUnits) {
    if (EndsWith(key, unit)) {
      key.remove_suffix(unit.size());
      if (key.size() > 1 && key.back() == '_') key.remove_suffix(1);
      return key;
    }
  }
  return key;
}

// The oxide or total a bare key names, with the total-iron spellings; false for none.
bool ReadOxideKey(std::string_view key, Heading& h) {
  for (int v = 1; v <= 14; ++v) {
    if (key == kOxideKeys[v]) {
      h.variable = v;
      return true;
    }
  }
  for (int v : {kFeO, kFeO + 1}) {
    const std::string_view stem = kOxideKeys[v];
    if (key.size() <= stem.size() || key.substr(0, stem.size()) != stem) continue;
    for (std::string_view mark : kTotalIronMarks) {
      if (key.substr(stem.size()) != mark) continue;
      h.variable = kFeO;
      (v == kFeO ? h.totalIron : h.ferricTotal) = true;
      return true;
    }
  }
  return false;
}

bool IsUnusedOxide(std::string_view key) {
  for (std::string_view oxide : kUnusedOxides)
    if (key == oxide) return true;
  return false;
}

bool ReadNameKey(std::string_view key, Heading& h) {
  std::string bare;
  for (char c : key)
    if (c != '_' && c != '-' && c != '.') bare += c;
  for (std::size_t i = 0; i < std::size(kNameKeys); ++i) {
    if (bare == kNameKeys[i]) {
      h.kind = HeadingKind::kName;
      h.nameRank = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

// A key that is not an oxide yet reads like one: an oxide with a zero for its O ("Si02"), or
// an oxide's formula with something after it that no rule takes ("FeO(x)", "SiO2 ppm").
bool LooksLikeOxide(std::string_view key) {
  std::string withO(key);
  for (char& c : withO)
    if (c == '0') c = 'o';
  Heading ignored;
  if (withO != key && (ReadOxideKey(withO, ignored) || IsUnusedOxide(withO))) return true;
  for (int v = 1; v <= kLastOxideFormula; ++v)
    if (withO.size() > kOxideKeys[v].size() && withO.rfind(kOxideKeys[v], 0) == 0) return true;
  return false;
}

// Splits "stem_phase" where the phase is letters and digits; false without such a suffix.
bool SplitPhase(std::string_view key, std::string_view& stem, std::string_view& phase) {
  const std::size_t underscore = key.rfind('_');
  if (underscore == std::string_view::npos || underscore == 0 || underscore + 1 == key.size())
    return false;
  for (char c : key.substr(underscore + 1))
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  stem = key.substr(0, underscore);
  phase = key.substr(underscore + 1);
  return true;
}

}  // namespace

const std::string_view kHeadingNames[15] = {"",     "SiO2",  "TiO2", "Al2O3", "Cr2O3",
                                            "FeO",  "Fe2O3", "MnO",  "MgO",   "CaO",
                                            "Na2O", "K2O",   "Cl",   "F",     "Total"};

Heading ReadHeading(std::string_view heading) {
  std::string lower;
  for (char c : heading) {
    if (c == ' ' || c == '\t') continue;
    lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  Heading h;
  if (ReadNameKey(lower, h)) return h;
  std::string_view key = lower;
  bool uncertainty = false;
  for (const UncertaintySuffix& s : kUncertaintySuffixes) {
    if (EndsWith(key, s.suffix)) {
      key.remove_suffix(s.suffix.size());
      if (key.size() > 1 && key.back() == '_') key.remove_suffix(1);
      uncertainty = true;
      h.relative = s.relative;
      break;
    }
  }
  key = WithoutUnit(key);
  std::string_view stem = key, phase;
  bool known = ReadOxideKey(key, h);
  if (!known && SplitPhase(key, stem, phase)) {
    stem = WithoutUnit(stem);
    if (!uncertainty && ReadNameKey(stem, h)) {
      h.phase = phase;
      return h;
    }
    known = ReadOxideKey(stem, h);
    if (known || IsUnusedOxide(stem) || LooksLikeOxide(stem)) h.phase = phase;
  }
  if (known && !(uncertainty && h.ferricTotal)) {
    h.kind = uncertainty ? HeadingKind::kUncertainty : HeadingKind::kOxide;
    return h;
  }
  h.variable = 0;
  h.totalIron = h.ferricTotal = h.relative = false;
  if (known || IsUnusedOxide(stem)) {
    h.kind = HeadingKind::kUnusedOxide;
    if (!uncertainty && !known) h.oxide = stem;
  } else if (LooksLikeOxide(stem))
    h.kind = HeadingKind::kMisread;
  else
    h.phase.clear();
  return h;
}

bool IsAmphiboleSuffix(std::string_view phase) {
  for (std::string_view suffix : kAmphiboleSuffixes)
    if (phase == suffix) return true;
  return false;
}

double FerricToFerrousFactor() {
  const OxideNumbers& b = OxideNumbersOf(2);
  return 2 * b.molecularWeight[b.rows.fe] / b.molecularWeight[b.rows.fe3];
}
