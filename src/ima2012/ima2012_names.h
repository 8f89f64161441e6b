// SPDX-License-Identifier: MIT
#pragma once
// The group, subgroup, root name and full name of a 2012 formula (doc/nomenclature-2012.md,
// "Names").

#include <cstddef>
#include <string_view>

#include "ima2012/ima2012_formula.h"

// A name with its prefixes, in a buffer of its own: the longest name is well within it.
struct Ima2012NameText {
  char text[64] = {};
  std::size_t length = 0;

  std::string_view View() const { return {text, length}; }
  void Append(std::string_view part);
};

// The texts are views of constant texts of the program or of `name`.
struct Ima2012Name {
  std::string_view group;     // "OH-F-Cl" or "oxo"; "" without a formula
  std::string_view subgroup;  // "Mg-Fe-Mn", "Ca", "Na-Ca", "Na", "Li", "Na-Mg-Fe-Mn",
                              // "Li-Mg-Fe-Mn", "Li-Ca"; "" when B is empty
  std::string_view root;      // the root name of the charge arrangement, "" when none fits
  Ima2012NameText name;       // the root's species name with its prefixes
  uint32_t warnings = 0;      // kMonoclinicAssumed, kNoRootName, kAOver1
};

// A(Na + K + 2Ca) and C(Al + Fe3+ + Cr + 2Ti), the two coordinates of the root-name diagrams.
double RootX(const Ima2012Sites& s);
double RootY(const Ima2012Sites& s);

void NameIma2012Formula(const Ima2012Sites& sites, Ima2012Name& name);
