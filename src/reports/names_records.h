#pragma once
// The records of the names command: one per sample and method, in the columns the README
// documents. Columns never change meaning; new ones are only ever added at the end.

#include <string>
#include <string_view>
#include <vector>

#include "reports/analysis_results.h"
#include "reports/record_writer.h"

// "source", "sample", "position", "method", "group", "name", "diagram_code", the 28 site
// labels "TSi" .. "SUM OXY", "groups_agree", "names_agree", "warnings".
std::vector<std::string> NamesColumns();

// Where a sample comes from: the input as named, the sample's name (UTF-8) and its position
// in the input, from 1.
struct SampleOrigin {
  std::string_view source;
  std::string_view sample;
  long position = 0;
};

// The five records of one sample, methods 1 to 5.
void WriteNamesRecords(RecordWriter& writer, const SampleOrigin& origin,
                       const AnalysisResults& results);
