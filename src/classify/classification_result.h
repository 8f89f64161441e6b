// SPDX-License-Identifier: MIT
#pragma once
// The group, diagram and name of each method's formula of the current sample, and which
// group diagrams have received a formula since the last reset.

#include <array>
#include <cstdint>
#include <string_view>

#include "model/oxide_tables.h"

// The diagram a classified formula is plotted on.
enum DiagramCode : int16_t {
  kNoDiagram = 0,  // after ResetClassification, or for a formula that fits no group
  kFeMgMnDiagram = 1,
  kCalcicDiagram1 = 2,  // panels (Na+K)A<0.50 Ti<0.50, and (Na+K)A>=0.50 Ti<0.50 Fe3+<=AlVI
  kCalcicDiagram2 = 3,  // panels (Na+K)A>=0.50 Ti<0.50 Fe3+>AlVI, and Ti>=0.50
  kSodicCalcicDiagram = 4,
  kAlkaliDiagram = 5,
};
constexpr int kDiagramCount = 5;

// Group and name texts are views of constant texts of the program, never of a buffer.
struct ClassificationResult {
  std::string_view group;        // "Fe-Mg-Mn", "Calcic", "Sodic-Calcic", "Alkali"; "" if none
  std::string_view mineralName;  // "" when no name field fits
  DiagramCode diagramCode = kNoDiagram;
  // The block of the group's names that (Na+K)A, Ti, AlVI and Fe3+ select; it is also the panel
  // of the diagram the formula is plotted on, the upper one first. Calcic: 1 Ti < 0.50 and
  // (Na+K)A < 0.50, 2 Ti < 0.50, (Na+K)A >= 0.50 and AlVI >= Fe3+, 3 the same with AlVI < Fe3+,
  // 4 Ti >= 0.50. Sodic-Calcic: 1 (Na+K)A < 0.50, 2 >= 0.50. Alkali: 1 (Na+K)A >= 0.50, 2 below.
  // 0 for Fe-Mg-Mn, for no group, and when a NaN decides.
  int8_t block = 0;
  float caNaB = 0;    // BCa + BNa
  float naB = 0;      // BNa
  float mgRatio = 0;  // Mg / (Mg + Fe2+), 0 without Mg
  float xValue = 0;   // TSi; for Alkali Fe3+ / (Fe3+ + AlVI)
  float naKA = 0;     // ANa + AK
  float ti = 0;       // TTi + CTi; not set for Alkali
  float fe3 = 0;      // TFe3+ + CFe3+
  float alVI = 0;     // CAl
};

// DiagramsUsed: flag 1 for each diagram code 1..5 that a formula got since the last reset.
using DiagramFlags = std::array<int16_t, kDiagramCount + 1>;

// The classifications of one sample's five formulae, and the diagrams used since the last
// reset, across samples.
struct ClassificationRecord {
  std::array<ClassificationResult, kMethodCount + 1> results;  // methods 1..5
  DiagramFlags diagramsUsed{};
};

// The record of the current sample, which the menu's commands classify and read, and its parts.
extern ClassificationRecord currentClassification;
extern std::array<ClassificationResult, kMethodCount + 1>& classification;
extern DiagramFlags& diagramsUsed;

// Diagram codes of methods 1..5 and all DiagramsUsed flags to 0; called once before a
// command's first classification.
void ResetClassification(ClassificationRecord& record);
void ResetClassification();  // of currentClassification

void ResetClassificationState();  // every result cleared, as at program start
