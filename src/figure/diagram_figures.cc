// SPDX-License-Identifier: MIT
#include "figure/diagram_figures.h"

#include "classify/classification_result.h"
#include "classify/classify_formula.h"
#include "classify/mineral_names.h"
#include "formula/structural_formula.h"

namespace {

// The group of a formula with these B-site values.
std::string_view GroupAt(double caNaB, double naB) {
  FormulaColumn column{};
  column[kBNa] = static_cast<float>(naB);
  column[kBCa] = static_cast<float>(caNaB - naB);
  ClassificationResult result;
  DiagramFlags used{};
  ClassifyFormula(column, result, used);
  return result.group;
}

// The names of a formula poor in manganese: its monoclinic part by the Mg ratio alone (with
// Si beyond every orthorhombic range only that part is left) and its orthorhombic part.
std::string_view FeMgMnName(double si, double r) {
  ClassificationResult result;
  result.xValue = static_cast<float>(si);
  result.mgRatio = static_cast<float>(r);
  NameFeMgMn(FormulaColumn{}, result);
  return result.mineralName;
}
std::string_view MonoclinicAt(double, double r) {
  std::string_view name = FeMgMnName(9, r);
  if (name.ends_with(' ')) name.remove_suffix(1);
  return name;
}
std::string_view OrthorhombicAt(double si, double r) {
  std::string_view name = FeMgMnName(si, r);
  name.remove_prefix(FeMgMnName(9, r).size());
  return name;
}

// A formula of the panel: the values that its conditions read.
std::string_view Named(ClassificationResult result, void (*name)(ClassificationResult&), double x,
                       double r) {
  result.xValue = static_cast<float>(x);
  result.mgRatio = static_cast<float>(r);
  name(result);
  return result.mineralName;
}
ClassificationResult Conditions(float naKA, float ti, float alVI, float fe3) {
  ClassificationResult result;
  result.naKA = naKA;
  result.ti = ti;
  result.alVI = alVI;
  result.fe3 = fe3;
  return result;
}
std::string_view Calcic1UpperAt(double x, double r) {
  return Named(Conditions(0, 0, 0, 0), NameCalcic, x, r);
}
std::string_view Calcic1LowerAt(double x, double r) {
  return Named(Conditions(1, 0, 1, 0), NameCalcic, x, r);
}
std::string_view Calcic2UpperAt(double x, double r) {
  return Named(Conditions(1, 0, 0, 1), NameCalcic, x, r);
}
std::string_view Calcic2LowerAt(double x, double r) {
  return Named(Conditions(0, 1, 0, 0), NameCalcic, x, r);
}
std::string_view SodicCalcicUpperAt(double x, double r) {
  return Named(Conditions(0, 0, 0, 0), NameSodicCalcic, x, r);
}
std::string_view SodicCalcicLowerAt(double x, double r) {
  return Named(Conditions(1, 0, 0, 0), NameSodicCalcic, x, r);
}
std::string_view AlkaliUpperAt(double x, double r) {
  return Named(Conditions(1, 0, 0, 0), NameAlkali, x, r);
}
std::string_view AlkaliLowerAt(double x, double r) {
  return Named(Conditions(0, 0, 0, 0), NameAlkali, x, r);
}

constexpr std::string_view kSi = "Si (apfu)";
constexpr std::string_view kMgRatio = "Mg/(Mg+Fe[2[+)";
constexpr std::string_view kAlkaliX = "Fe[3[+/(Fe[3[++Al[V[I)";

constexpr PanelFigure kGroupPanels[] = {
    {"", "(Ca+Na)]B", "Na]B", GroupAt},
};
constexpr PanelFigure kFeMgMnPanels[] = {
    {"Orthorhombic", kSi, kMgRatio, OrthorhombicAt},
    {"Monoclinic", "", kMgRatio, MonoclinicAt},
};
constexpr PanelFigure kCalcic1Panels[] = {
    {"(Na+K)]A < 0.50, Ti < 0.50", kSi, kMgRatio, Calcic1UpperAt},
    {"(Na+K)]A \u2265 0.50, Ti < 0.50, Fe[3[+ \u2264 Al[V[I", kSi, kMgRatio, Calcic1LowerAt},
};
constexpr PanelFigure kCalcic2Panels[] = {
    {"(Na+K)]A \u2265 0.50, Ti < 0.50, Fe[3[+ > Al[V[I", kSi, kMgRatio, Calcic2UpperAt},
    {"Ti \u2265 0.50", kSi, kMgRatio, Calcic2LowerAt},
};
constexpr PanelFigure kSodicCalcicPanels[] = {
    {"(Na+K)]A < 0.50", kSi, kMgRatio, SodicCalcicUpperAt},
    {"(Na+K)]A \u2265 0.50", kSi, kMgRatio, SodicCalcicLowerAt},
};
constexpr PanelFigure kAlkaliPanels[] = {
    {"(Na+K)]A \u2265 0.50", kAlkaliX, kMgRatio, AlkaliUpperAt},
    {"(Na+K)]A < 0.50", kAlkaliX, kMgRatio, AlkaliLowerAt},
};

constexpr DiagramFigure kDiagramFigures[] = {
    {1, "Amphibole groups", kGroupPanels},
    {2, "Fe-Mg-Mn amphiboles", kFeMgMnPanels},
    {3, "Calcic amphiboles", kCalcic1Panels},
    {4, "Calcic amphiboles", kCalcic2Panels},
    {5, "Sodic-calcic amphiboles", kSodicCalcicPanels},
    {6, "Alkali amphiboles", kAlkaliPanels},
};

}  // namespace

std::span<const DiagramFigure> DiagramFigures() { return kDiagramFigures; }

const DiagramFigure* FigureOfDiagram(int diagram) {
  for (const DiagramFigure& figure : kDiagramFigures)
    if (figure.diagram == diagram) return &figure;
  return nullptr;
}
