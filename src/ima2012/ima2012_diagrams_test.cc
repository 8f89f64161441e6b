// SPDX-License-Identifier: MIT
// The diagram geometry agrees with the naming rules: every field's label point is named as
// the field, and the two sides of every boundary get different names.

#include "ima2012/ima2012_diagrams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ima2012/ima2012_names.h"

namespace {

// A formula of the diagram's subgroup at (x, y) of its axes.
Ima2012Sites At(const Ima2012Diagram& d, double x, double y) {
  Ima2012Sites s;
  s.tSi = 8;
  s.wOH = 2;
  if (d.subgroup == "Ca") s.bCa = 2;
  if (d.subgroup == "Na-Ca") s.bCa = 1, s.bNa = 1;
  if (d.subgroup == "Na") s.bNa = 2;
  s.cMg = 5;
  auto place = [&](Ima2012Axis axis, double v) {
    switch (axis) {
      case Ima2012Axis::kCCharge:
        s.cAl = v, s.cMg = 5 - v;
        break;
      case Ima2012Axis::kACharge:
        s.aNa = std::min(v, 1.0), s.aCa = (v - s.aNa) / 2;
        break;
      case Ima2012Axis::kFe3Ratio:
        s.cFe3 = 2 * v, s.cAl = 2 - 2 * v, s.cMg = 3;
        break;
      case Ima2012Axis::kFe2Ratio:
        s.cFe2 = 3 * v, s.cMg = 3 - 3 * v;
        break;
    }
  };
  place(d.xAxis, x);
  place(d.yAxis, y);
  return s;
}

// What the diagram's fields name: the root, or the species on a diagram of one root.
std::string NameAt(const Ima2012Diagram& d, double x, double y) {
  const Ima2012Sites s = At(d, x, y);
  EXPECT_NEAR(Ima2012AxisValue(d.xAxis, s), x, 1e-12) << d.title;
  EXPECT_NEAR(Ima2012AxisValue(d.yAxis, s), y, 1e-12) << d.title;
  Ima2012Name name;
  NameIma2012Formula(s, name);
  EXPECT_EQ(name.subgroup, d.subgroup) << d.title;
  return std::string(d.root.empty() ? name.root : name.name.View());
}

TEST(Ima2012Diagrams, FieldsAndBoundariesAreThoseOfTheNamingRules) {
  ASSERT_EQ(Ima2012Diagrams().size(), 4u);
  for (const Ima2012Diagram& d : Ima2012Diagrams()) {
    for (const Ima2012Field& f : d.fields) {
      EXPECT_TRUE(f.x > d.xMin && f.x < d.xMax && f.y > d.yMin && f.y < d.yMax) << f.name;
      EXPECT_EQ(NameAt(d, f.x, f.y), f.name) << d.title;
    }
    for (const Ima2012Segment& b : d.boundaries) {
      const double mx = (b.x1 + b.x2) / 2, my = (b.y1 + b.y2) / 2, e = 0.01;
      const bool vertical = b.x1 == b.x2;
      ASSERT_TRUE(vertical || b.y1 == b.y2) << d.title;
      const std::string before = vertical ? NameAt(d, mx - e, my) : NameAt(d, mx, my - e);
      const std::string after = vertical ? NameAt(d, mx + e, my) : NameAt(d, mx, my + e);
      EXPECT_NE(before, after) << d.title << ": boundary at " << mx << ", " << my;
    }
  }
}

}  // namespace
