// SPDX-License-Identifier: MIT
#include "classify/mineral_names.h"

#include <array>
#include <cstddef>
#include <limits>
#include <string_view>

#include "classify/classification_result.h"
#include "classify/float_bounds.h"
#include "formula/store32.h"
#include "formula/structural_formula.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr Threshold k0_50(0.50);

// One side of a name field: the floats from low to high, both included, each end the float
// bound (float_bounds.h) that stands for the table's double bound, so that a stored value is
// tested in float exactly as against the bound in double. A NaN fits no field that tests the
// value.
struct Range {
  float low;
  float high;
  bool tested = true;  // false: the field does not look at this value

  constexpr bool Contains(float value) const { return !tested || (value >= low && value <= high); }
};

constexpr Range Below(double high) { return {-kInf, FloatBelow(high)}; }
constexpr Range From(double low, double high) { return {FloatAtLeast(low), FloatBelow(high)}; }
constexpr Range Closed(double low, double high) { return {FloatAtLeast(low), FloatAtMost(high)}; }
constexpr Range Above(double low, double high) {  // (low, high]
  return {FloatAbove(low), FloatAtMost(high)};
}
constexpr Range AtLeast(double low) { return {FloatAtLeast(low), kInf}; }
constexpr Range NotTested() { return {-kInf, kInf, false}; }

struct Cell {
  Range r;
  std::string_view name;
};

// A row of a name table: a range of the abscissa (Si, or x for Alkali) and its cells
// from left to right.
struct Row {
  Range x;
  Cell cells[3];
  int cellCount;
};

// The first fitting cell of the rows, top to bottom and left to right; "" if none fits. A
// template of the table, so that its loops unroll into tests against its constant bounds.
template <const auto& kRows>
std::string_view FirstFit(float x, float r) {
#pragma GCC unroll 8
  for (const Row& row : kRows) {
    if (!row.x.Contains(x)) continue;
#pragma GCC unroll 3
    for (int c = 0; c < row.cellCount; ++c) {
      if (row.cells[c].r.Contains(r)) return row.cells[c].name;
    }
  }
  return "";
}

// Columns shared by many rows.
constexpr Range kRBelowHalf = Below(0.5);
constexpr Range kRHalfToOne = Closed(0.5, 1.0);
constexpr Range kRBelow03 = Below(0.3);
constexpr Range kR03To07 = From(0.3, 0.7);
constexpr Range kR07To1 = Closed(0.7, 1.0);

constexpr Row kCalcicBlock1[] = {
    {Above(7.5, 8.001),
     {{kRBelowHalf, "Ferro-Actinolite"},
      {From(0.5, 0.9), "Actinolite"},
      {Closed(0.9, 1.0), "Tremolite"}},
     3},
    {Above(7.25, 7.5),
     {{kRBelowHalf, "Ferro-Actinolitic Hornblende"},
      {From(0.5, 0.9), "Actinolitic Hornblende"},
      {Closed(0.9, 1.0), "Tremolitic Hornblende"}},
     3},
    {Above(6.5, 7.25),
     {{kRBelowHalf, "Ferro-Hornblende"}, {kRHalfToOne, "Magnesio-Hornblende"}},
     2},
    {Above(6.25, 6.5),
     {{kRBelowHalf, "Ferro-Tschermakitic Hornblende"}, {kRHalfToOne, "Tschermakitic Hornblende"}},
     2},
    {Closed(5.75, 6.25), {{kRBelowHalf, "Ferro-Tschermakite"}, {kRHalfToOne, "Tschermakite"}}, 2},
};

// Blocks 2 and 3 share their rows above Si 6.5 and differ below it.
constexpr Row kEdeniteRows[] = {
    {Above(7.25, 8.001),
     {{kRBelowHalf, "Silicic Ferro-Edenite"}, {kRHalfToOne, "Silicic Edenite"}},
     2},
    {Above(6.75, 7.25), {{kRBelowHalf, "Ferro-Edenite"}, {kRHalfToOne, "Edenite"}}, 2},
    {Above(6.5, 6.75),
     {{kRBelowHalf, "Ferro-Edenitic Hornblende"}, {kRHalfToOne, "Edenitic Hornblende"}},
     2},
};

constexpr Row kPargasiteRows[] = {
    {Above(6.25, 6.5),
     {{kRBelow03, "Ferro-Pargasitic Hornblende"},
      {kR03To07, "Ferroan Pargasitic Hornblende"},
      {kR07To1, "Pargasitic Hornblende"}},
     3},
    {Closed(5.75, 6.25),
     {{kRBelow03, "Ferro-Pargasite"}, {kR03To07, "Ferroan Pargasite"}, {kR07To1, "Pargasite"}},
     3},
};

constexpr Row kHastingsiteRows[] = {
    {Above(6.25, 6.5),
     {{kRBelow03, "Hastingsitic Hornblende"},
      {kR03To07, "Magnesian Hastingsitic Hornblende"},
      {kR07To1, "Magnesio-Hastingsitic Hornblende"}},
     3},
    {Closed(5.75, 6.25),
     {{kRBelow03, "Hastingsite"},
      {kR03To07, "Magnesian Hastingsite"},
      {kR07To1, "Magnesio-Hastingsite"}},
     3},
};

constexpr Row kCalcicBlock4[] = {
    {Closed(5.75, 6.5), {{kRBelowHalf, "Ferro-Kaersutite"}, {AtLeast(0.5), "Kaersutite"}}, 2},
};

constexpr Row kSodicCalcicBlock1[] = {
    {Above(7.5, 8.001), {{kRBelowHalf, "Ferro-Winchite"}, {kRHalfToOne, "Winchite"}}, 2},
    {Closed(6.5, 7.5), {{kRBelowHalf, "Ferro-Barroisite"}, {kRHalfToOne, "Barroisite"}}, 2},
};

constexpr Row kSodicCalcicBlock2[] = {
    {Above(7.5, 8.001), {{kRBelowHalf, "Ferro-Richterite"}, {kRHalfToOne, "Richterite"}}, 2},
    {Above(6.5, 7.5), {{kRBelowHalf, "Katophorite"}, {kRHalfToOne, "Magnesio-Katophorite"}}, 2},
    {Closed(5.9, 6.5), {{kRBelowHalf, "Taramite"}, {kRHalfToOne, "Magnesio-Taramite"}}, 2},
};

constexpr Row kAlkaliBlock1[] = {
    {From(0, 0.5), {{kRBelowHalf, "Ferro-Eckermannite"}, {kRHalfToOne, "Eckermannite"}}, 2},
    {Closed(0.5, 1.0), {{kRBelowHalf, "Arfvedsonite"}, {kRHalfToOne, "Magnesio-Arfvedsonite"}}, 2},
};

constexpr Row kAlkaliBlock2[] = {
    {From(0, 0.3), {{kRBelowHalf, "Ferro-Glaucophane"}, {kRHalfToOne, "Glaucophane"}}, 2},
    {From(0.3, 0.7), {{NotTested(), "Crossite"}}, 1},
    {Closed(0.7, 1.0), {{kRBelowHalf, "Riebeckite"}, {kRHalfToOne, "Magnesio-Riebeckite"}}, 2},
};

// Fe-Mg-Mn: a monoclinic name by r alone, each with its trailing blank, followed by an
// orthorhombic name by Si and r. Index 0 of each list is the empty part.
constexpr const char* kMonoclinic[] = {"", "Grunerite ", "Cummingtonite ",
                                       "Magnesio-Cummingtonite "};
constexpr Range kMonoclinicR[] = {{}, Below(0.3), From(0.3, 0.7), Closed(0.7, 1.0)};

constexpr Row kOrthorhombic[] = {
    {Above(7.0, 8.0),
     {{Below(0.1), "Ferro-Anthophyllite"},
      {From(0.1, 0.9), "Anthophyllite"},
      {Closed(0.9, 1.0), "Magnesio-Anthophyllite"}},
     3},
    {Closed(6.0, 7.0),
     {{Below(0.1), "Ferro-Gedrite"},
      {From(0.1, 0.9), "Gedrite"},
      {Closed(0.9, 1.0), "Magnesio-Gedrite"}},
     3},
};
constexpr int kOrthorhombicCount = 6;

// Every monoclinic part joined with every orthorhombic part (or none), built at compile
// time, so that a name is a view of constant text like the names of the other groups.
struct JoinedName {
  char text[48];
  std::size_t size;
};
using FeMgMnNames =
    std::array<std::array<JoinedName, kOrthorhombicCount + 1>, std::size(kMonoclinic)>;

constexpr JoinedName Join(std::string_view monoclinic, std::string_view orthorhombic) {
  JoinedName joined{};
  for (char c : monoclinic) joined.text[joined.size++] = c;
  for (char c : orthorhombic) joined.text[joined.size++] = c;
  return joined;
}

constexpr FeMgMnNames kFeMgMnNames = [] {
  FeMgMnNames names{};
  for (std::size_t mono = 0; mono < std::size(kMonoclinic); ++mono) {
    names[mono][0] = Join(kMonoclinic[mono], "");
    int ortho = 0;
    for (const Row& row : kOrthorhombic) {
      for (int c = 0; c < row.cellCount; ++c) {
        names[mono][++ortho] = Join(kMonoclinic[mono], row.cells[c].name);
      }
    }
  }
  return names;
}();

// Index 1..6 of an orthorhombic name, 0 for none.
int OrthorhombicIndex(float si, float r) {
  int ortho = 0;
#pragma GCC unroll 2
  for (const Row& row : kOrthorhombic) {
    if (row.x.Contains(si)) {
#pragma GCC unroll 3
      for (int c = 0; c < row.cellCount; ++c) {
        if (row.cells[c].r.Contains(r)) return ortho + c + 1;
      }
    }
    ortho += row.cellCount;
  }
  return 0;
}

// The Calcic block (ClassificationResult::block) of the result's parameters.
int8_t CalcicBlock(const ClassificationResult& result) {
  if (k0_50.Below(result.ti)) {
    if (k0_50.Below(result.naKA)) return 1;
    if (k0_50.AtLeast(result.naKA) && result.alVI >= result.fe3) return 2;
    if (k0_50.AtLeast(result.naKA) && result.alVI < result.fe3) return 3;
    return 0;
  }
  return k0_50.AtLeast(result.ti) ? 4 : 0;
}

}  // namespace

void NameFeMgMn(const FormulaColumn& f, ClassificationResult& result) {
  result.mineralName = "";

  // Tetrahedral Fe3+ does not count towards Fe here.
  const float mn = Sum32(f[kCMn], f[kBMn]);
  const float fe = Store32(double{f[kCFe2]} + f[kCFe3] + f[kBFe2]);
  const float mg = Sum32(f[kCMg], f[kBMg]);
  // A formula without Mg, Mn and Fe (an empty analysis) counts as poor in manganese.
  const double denominator = double{mg} + mn + fe;
  const double mnFraction = denominator != 0 ? mn / denominator : 0;
  if (mnFraction >= 0.1 && fe <= mg) {
    result.mineralName = "Tirodite";
    return;
  }
  if (mnFraction >= 0.1 && fe > mg) {
    result.mineralName = "Dannemorite";
    return;
  }

  // The monoclinic ranges exclude each other, so the first that fits is the only one.
  static_assert(kMonoclinicR[1].high < kMonoclinicR[2].low &&
                kMonoclinicR[2].high < kMonoclinicR[3].low);
  int mono = 0;
#pragma GCC unroll 3
  for (int i = 1; i < static_cast<int>(std::size(kMonoclinic)); ++i) {
    if (kMonoclinicR[i].Contains(result.mgRatio)) {
      mono = i;
      break;
    }
  }
  const JoinedName& name = kFeMgMnNames[mono][OrthorhombicIndex(result.xValue, result.mgRatio)];
  result.mineralName = std::string_view(name.text, name.size);
}

void NameCalcic(ClassificationResult& result) {
  const float si = result.xValue, r = result.mgRatio;
  // The silicon ranges of a block exclude each other, so its two tables can be tried in turn.
  result.block = CalcicBlock(result);
  switch (result.block) {
    case 1:
      result.mineralName = FirstFit<kCalcicBlock1>(si, r);
      break;
    case 2:
      result.mineralName = FirstFit<kEdeniteRows>(si, r);
      if (result.mineralName.empty()) result.mineralName = FirstFit<kPargasiteRows>(si, r);
      break;
    case 3:
      result.mineralName = FirstFit<kEdeniteRows>(si, r);
      if (result.mineralName.empty()) result.mineralName = FirstFit<kHastingsiteRows>(si, r);
      break;
    case 4:
      result.mineralName = FirstFit<kCalcicBlock4>(si, r);
      break;
    default:
      result.mineralName = "";
  }
}

void NameSodicCalcic(ClassificationResult& result) {
  result.mineralName = "";
  result.block = 0;
  if (k0_50.Below(result.naKA)) {
    result.block = 1;
    result.mineralName = FirstFit<kSodicCalcicBlock1>(result.xValue, result.mgRatio);
  } else if (k0_50.AtLeast(result.naKA)) {
    result.block = 2;
    result.mineralName = FirstFit<kSodicCalcicBlock2>(result.xValue, result.mgRatio);
  }
}

void NameAlkali(ClassificationResult& result) {
  result.mineralName = "";
  result.block = 0;
  if (k0_50.AtLeast(result.naKA)) {
    result.block = 1;
    result.mineralName = FirstFit<kAlkaliBlock1>(result.xValue, result.mgRatio);
  } else if (k0_50.Below(result.naKA)) {
    result.block = 2;
    result.mineralName = FirstFit<kAlkaliBlock2>(result.xValue, result.mgRatio);
  }
}

void NameFeMgMn(int method) {
  NameFeMgMn(structuralFormula.columns[method], classification[method]);
}
void NameCalcic(int method) { NameCalcic(classification[method]); }
void NameSodicCalcic(int method) { NameSodicCalcic(classification[method]); }
void NameAlkali(int method) { NameAlkali(classification[method]); }
