#pragma once
// Whole screens as text, for comparing with the named fixtures in tests/data/.

#include <string>

namespace platform {

// The 25 rows as UTF-8 glyphs, a blank line, then the 25 rows of attributes as two hex digits
// a cell.
std::string ScreenDump();

// The fixture file at `path` (tests/data/NAME.cells). With KALDORIX_UPDATE_FIXTURES=1 in the
// environment the fixture is first rewritten from `current` (review the change before committing
// it).
std::string ScreenFixture(const std::string& path, const std::string& current);

}  // namespace platform
