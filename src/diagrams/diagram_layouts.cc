// SPDX-License-Identifier: MIT
#include "diagrams/diagram_layouts.h"

namespace {

constexpr DiagramLine Box(int x1, int y1, int x2, int y2) { return {true, x1, y1, x2, y2}; }
constexpr DiagramLine Segment(int x1, int y1, int x2, int y2) { return {false, x1, y1, x2, y2}; }

constexpr DiagramLine kGroupLines[] = {
    Box(100, 20, 500, 160),    Segment(368, 160, 368, 20), Segment(100, 66, 500, 66),
    Segment(100, 66, 368, 20), Segment(100, 20, 368, 66),  Segment(368, 113, 500, 113),
};
constexpr DiagramText kGroupTexts[] = {
    {3, 8, "2.00"},       {9, 8, "1.34"},   {15, 8, "0.67"},  {21, 8, "0.00"},
    {22, 13, "0.00"},     {22, 61, "2.00"}, {22, 46, "1.34"}, {1, 35, "AMPHIBOLE"},
    {22, 35, "(Ca+Na)B"}, {12, 3, "NaB"},
};

constexpr DiagramLine kFeMgMnLines[] = {
    Box(100, 18, 500, 78),       Segment(300, 18, 300, 78), Segment(100, 24, 500, 24),
    Segment(100, 72, 500, 72),   Box(200, 100, 400, 160),   Segment(200, 118, 400, 118),
    Segment(200, 142, 400, 142),
};
constexpr DiagramText kFeMgMnTexts[] = {
    {1, 21, "IRON-MAGNESIUM-MANGANESE AMPHIBOLES"},
    {2, 32, "ORTHORHOMBIC"},
    {11, 13, "8.0"},
    {11, 37, "7.0"},
    {11, 61, "6.0"},
    {11, 66, "Si per f.u."},
    {5, 2, "  Mg"},
    {6, 2, "------"},
    {7, 2, "Mg+Fe2"},
    {3, 8, "1.0"},
    {4, 8, "0.9"},
    {9, 8, "0.1"},
    {10, 8, "0.0"},
    {12, 33, "MONOCLINIC"},
    {13, 22, "1.0"},
    {15, 22, "0.7"},
    {18, 22, "0.3"},
    {20, 22, "0.0"},
    {15, 12, "  Mg"},
    {16, 12, "------"},
    {17, 12, "Mg+Fe2"},
};

constexpr DiagramLine kCalcic1Lines[] = {
    Box(100, 18, 500, 78),       Segment(100, 48, 500, 48),   Segment(189, 18, 189, 78),
    Segment(233, 18, 233, 78),   Segment(367, 18, 367, 78),   Segment(411, 18, 411, 78),
    Segment(100, 24, 233, 24),   Box(100, 100, 500, 160),     Segment(233, 100, 233, 160),
    Segment(322, 100, 322, 160), Segment(367, 100, 367, 160), Segment(100, 130, 367, 130),
    Segment(411, 100, 411, 160), Segment(367, 118, 500, 118), Segment(367, 142, 500, 142),
};
constexpr DiagramText kCalcic1Texts[] = {
    {1, 31, "CALCIC AMPHIBOLES"},
    {2, 30, "(Na+K)A<0.50 Ti<0.50"},
    {11, 13, "8.00"},
    {11, 23, "7.50"},
    {11, 28, "7.25"},
    {11, 45, "6.50"},
    {11, 50, "6.25"},
    {11, 61, "5.75"},
    {11, 66, "Si per f.u."},
    {5, 2, "  Mg"},
    {6, 2, "------"},
    {7, 2, "Mg+Fe2"},
    {3, 8, "1.0"},
    {4, 8, "0.9"},
    {6, 8, "0.5"},
    {10, 8, "0.0"},
    {12, 23, "(Na+K)A>=0.50 Ti<0.50 Fe3+<=AlVI"},
    {15, 2, "  Mg"},
    {16, 2, "------"},
    {17, 2, "Mg+Fe2"},
    {13, 8, "1.0"},
    {15, 8, "0.7"},
    {17, 8, "0.5"},
    {19, 8, "0.3"},
    {21, 8, "0.0"},
    {22, 13, "8.00"},
    {22, 28, "7.25"},
    {22, 40, "6.75"},
    {22, 45, "6.50"},
    {22, 50, "6.25"},
    {22, 61, "5.75"},
    {22, 66, "Si per f.u."},
};

constexpr DiagramLine kCalcic2Lines[] = {
    Box(100, 18, 500, 78),       Segment(233, 18, 233, 78), Segment(322, 18, 322, 78),
    Segment(367, 18, 367, 78),   Segment(100, 48, 367, 48), Segment(411, 18, 411, 78),
    Segment(367, 36, 500, 36),   Segment(367, 60, 500, 60), Box(367, 100, 500, 160),
    Segment(367, 130, 500, 130),
};
constexpr DiagramText kCalcic2Texts[] = {
    {1, 31, "CALCIC AMPHIBOLES"},
    {2, 24, "(Na+K)A>=0.50 Ti<0.50 Fe3+>AlVI"},
    {11, 13, "8.00"},
    {11, 28, "7.25"},
    {11, 40, "6.75"},
    {11, 45, "6.50"},
    {11, 50, "6.25"},
    {11, 61, "5.75"},
    {11, 66, "Si per f.u."},
    {5, 2, "  Mg"},
    {6, 2, "------"},
    {7, 2, "Mg+Fe2"},
    {3, 8, "1.0"},
    {5, 8, "0.7"},
    {7, 8, "0.5"},
    {9, 8, "0.3"},
    {11, 8, "0.0"},
    {12, 32, "Ti>=0.50"},
    {15, 32, "  Mg"},
    {16, 32, "------"},
    {17, 32, "Mg+Fe2"},
    {13, 40, "1.0"},
    {17, 40, "0.5"},
    {21, 40, "0.0"},
    {22, 45, "6.50"},
    {22, 61, "5.75"},
    {22, 66, "Si per f.u."},
};

constexpr DiagramLine kSodicCalcicLines[] = {
    Box(100, 18, 500, 78),       Segment(100, 48, 500, 48),   Segment(195, 18, 195, 78),
    Segment(386, 18, 386, 78),   Box(100, 100, 500, 160),     Segment(100, 130, 500, 130),
    Segment(195, 100, 195, 160), Segment(386, 100, 386, 160),
};
constexpr DiagramText kSodicCalcicTexts[] = {
    {1, 26, "SODIC-CALCIC AMPHIBOLES"},
    {2, 32, "(Na+K)A<0.50"},
    {11, 13, "8.0"},
    {11, 25, "7.5"},
    {11, 47, "6.5"},
    {11, 61, "5.9"},
    {11, 66, "Si per f.u."},
    {5, 2, "  Mg"},
    {6, 2, "------"},
    {7, 2, "Mg+Fe2"},
    {3, 8, "1.0"},
    {6, 8, "0.5"},
    {10, 8, "0.0"},
    {12, 33, "(Na+K)A>=0.50"},
    {15, 2, "  Mg"},
    {16, 2, "------"},
    {17, 2, "Mg+Fe2"},
    {13, 8, "1.0"},
    {16, 8, "0.5"},
    {20, 8, "0.0"},
    {22, 13, "8.0"},
    {22, 25, "7.5"},
    {22, 47, "6.5"},
    {22, 61, "5.9"},
    {22, 66, "Si per f.u."},
};

constexpr DiagramLine kAlkaliLines[] = {
    Box(100, 18, 500, 78),       Segment(100, 48, 500, 48),   Segment(300, 18, 300, 78),
    Box(100, 100, 500, 160),     Segment(100, 130, 220, 130), Segment(380, 130, 500, 130),
    Segment(220, 100, 220, 160), Segment(380, 100, 380, 160),
};
constexpr DiagramText kAlkaliTexts[] = {
    {1, 30, "ALKALI AMPHIBOLES"},
    {2, 32, "(Na+K)A>=0.50"},
    {11, 13, "0.0"},
    {11, 37, "0.5"},
    {11, 61, "1.0"},
    {11, 66, "Fe3/(Fe3+AlVI)"},
    {5, 2, "  Mg"},
    {6, 2, "------"},
    {7, 2, "Mg+Fe2"},
    {3, 8, "0.0"},
    {6, 8, "0.5"},
    {10, 8, "1.0"},
    {12, 33, "(Na+K)A<0.50"},
    {15, 2, "  Mg"},
    {16, 2, "------"},
    {17, 2, "Mg+Fe2"},
    {13, 8, "0.0"},
    {16, 8, "0.5"},
    {20, 8, "1.0"},
    {22, 13, "0.0"},
    {22, 27, "0.3"},
    {22, 47, "0.7"},
    {22, 61, "1.0"},
    {22, 66, "Fe3/(Fe3+AlVI)"},
};

constexpr DiagramLayout kLayouts[kScreenDiagramCount + 1] = {
    {},
    {kGroupLines, kGroupTexts},
    {kFeMgMnLines, kFeMgMnTexts},
    {kCalcic1Lines, kCalcic1Texts},
    {kCalcic2Lines, kCalcic2Texts},
    {kSodicCalcicLines, kSodicCalcicTexts},
    {kAlkaliLines, kAlkaliTexts},
};

}  // namespace

const DiagramLayout& LayoutOfDiagram(int diagram) { return kLayouts[diagram]; }
