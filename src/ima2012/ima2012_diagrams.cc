// SPDX-License-Identifier: MIT
#include "ima2012/ima2012_diagrams.h"

#include "ima2012/ima2012_names.h"

namespace {

// The boundaries lie where the names change (doc/nomenclature-2012.md, "Root names"): 0.5 and
// 1.5 of both charges.
constexpr Ima2012Segment kCalciumLines[] = {
    {0, 0.5, 2, 0.5}, {0, 1.5, 2, 1.5}, {0.5, 0, 0.5, 1.5}, {1.5, 0, 1.5, 1.5}};
constexpr Ima2012Field kCalciumFields[] = {
    {"tremolite", 0.25, 0.25},    {"magnesio-hornblende", 1, 0.25},
    {"tschermakite", 1.75, 0.25}, {"edenite", 0.25, 1},
    {"pargasite", 1, 1},          {"sadanagaite", 1.75, 1},
    {"cannilloite", 1, 1.75},
};

constexpr Ima2012Segment kSodiumCalciumLines[] = {
    {0, 0.5, 2, 0.5}, {0.5, 0.5, 0.5, 1}, {1.5, 0, 1.5, 1}};
constexpr Ima2012Field kSodiumCalciumFields[] = {
    {"winchite", 1, 0.25},    {"barroisite", 1.75, 0.25}, {"richterite", 0.25, 0.75},
    {"katophorite", 1, 0.75}, {"taramite", 1.75, 0.75},
};

constexpr Ima2012Segment kSodiumLines[] = {{0, 0.5, 2, 0.5}, {1.5, 0.5, 1.5, 1}};
constexpr Ima2012Field kSodiumFields[] = {
    {"glaucophane", 1, 0.25},
    {"eckermannite", 1, 0.75},
    {"nyb\xc3\xb8ite", 1.75, 0.75},
};

constexpr Ima2012Segment kGlaucophaneLines[] = {{0.5, 0, 0.5, 1}, {0, 0.5, 1, 0.5}};
constexpr Ima2012Field kGlaucophaneFields[] = {
    {"glaucophane", 0.25, 0.25},
    {"ferro-glaucophane", 0.25, 0.75},
    {"magnesio-riebeckite", 0.75, 0.25},
    {"riebeckite", 0.75, 0.75},
};

constexpr std::string_view kCLabel = "C(Al + Fe3+ + 2Ti) apfu", kALabel = "A(Na + K + 2Ca) apfu";

constexpr Ima2012Diagram kDiagrams[] = {
    {"Calcium amphiboles", "Ca", "", Ima2012Axis::kCCharge, Ima2012Axis::kACharge, kCLabel, kALabel,
     0, 2, 0, 2, kCalciumLines, kCalciumFields},
    {"Sodium-calcium amphiboles", "Na-Ca", "", Ima2012Axis::kCCharge, Ima2012Axis::kACharge,
     kCLabel, kALabel, 0, 2, 0, 1, kSodiumCalciumLines, kSodiumCalciumFields},
    {"Sodium amphiboles", "Na", "", Ima2012Axis::kCCharge, Ima2012Axis::kACharge, kCLabel, kALabel,
     0, 2, 0, 1, kSodiumLines, kSodiumFields},
    {"Sodium amphiboles: glaucophane root", "Na", "glaucophane", Ima2012Axis::kFe3Ratio,
     Ima2012Axis::kFe2Ratio, "C Fe3+/(Fe3+ + Al)", "C Fe2+/(Fe2+ + Mg)", 0, 1, 0, 1,
     kGlaucophaneLines, kGlaucophaneFields},
};

double Ratio(double part, double other) { return part + other > 0 ? part / (part + other) : 0; }

}  // namespace

std::span<const Ima2012Diagram> Ima2012Diagrams() { return kDiagrams; }

double Ima2012AxisValue(Ima2012Axis axis, const Ima2012Sites& s) {
  switch (axis) {
    case Ima2012Axis::kCCharge:
      return RootY(s);
    case Ima2012Axis::kACharge:
      return RootX(s);
    case Ima2012Axis::kFe3Ratio:
      return Ratio(s.cFe3, s.cAl);
    case Ima2012Axis::kFe2Ratio:
      return Ratio(s.cFe2, s.cMg);
  }
  return 0;
}
