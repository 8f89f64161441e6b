// SPDX-License-Identifier: MIT
#pragma once
// The root-name diagrams of the 2012 nomenclature as a geometry table, in formula units:
// axes, field boundaries and field names, for a figure to draw and plot on
// (doc/nomenclature-2012.md, "Diagrams").

#include <span>
#include <string_view>

#include "ima2012/ima2012_formula.h"

// What an axis measures of a formula.
enum class Ima2012Axis {
  kCCharge,   // C(Al + Fe3+ + Cr + 2Ti), apfu
  kACharge,   // A(Na + K + 2Ca), apfu
  kFe3Ratio,  // C Fe3+ / (Fe3+ + Al)
  kFe2Ratio,  // C Fe2+ / (Fe2+ + Mg)
};

struct Ima2012Segment {
  double x1, y1, x2, y2;
};

// A field's name and the point where it is written, inside the field.
struct Ima2012Field {
  std::string_view name;
  double x, y;
};

struct Ima2012Diagram {
  std::string_view title;
  std::string_view subgroup;  // the formulae it plots: those of this subgroup ...
  std::string_view root;      // ... and of this root, or of every root when ""
  Ima2012Axis xAxis, yAxis;
  std::string_view xLabel, yLabel;
  double xMin, xMax, yMin, yMax;
  std::span<const Ima2012Segment> boundaries;  // inside the frame of the axes
  std::span<const Ima2012Field> fields;
};

// The calcium, sodium-calcium and sodium root diagrams and the sodium square of the
// glaucophane root.
std::span<const Ima2012Diagram> Ima2012Diagrams();

// The value of an axis for a formula's sites; 0 where its ratio has no cations.
double Ima2012AxisValue(Ima2012Axis axis, const Ima2012Sites& sites);
