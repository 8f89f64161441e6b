// SPDX-License-Identifier: MIT
#pragma once
// Lines in colour 1 on the graphics screen.

// The straight line between two pixels, both ends included. A pixel of the line lies where the
// exact line passes its column (its row, for a line steeper than 45 degrees), rounded to the
// nearest row; a line passing exactly halfway between two rows takes the lower one (the larger
// y; for steep lines the larger x), whichever end comes first.
void DrawSegment(int x1, int y1, int x2, int y2);

// The outline of the rectangle with these opposite corners, its four sides as segments.
void DrawBox(int x1, int y1, int x2, int y2);
