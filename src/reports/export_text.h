#pragma once
// The bytes of an ASCII export: per sample its quoted name, its analysis, the three analysis
// totals and the 28 formula values of one method, one value per CR LF line.

#include <string>

// The export of every sample in memory under `method` (1..5), with the loaded structure
// tables. Sets currentSample to each sample in turn; changes nothing else of the samples.
std::string ExportText(int method);
