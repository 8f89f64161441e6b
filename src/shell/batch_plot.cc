// SPDX-License-Identifier: MIT
#include "shell/batch_plot.h"

#include <optional>
#include <string_view>

#include "classify/classification_result.h"
#include "classify/evaluate_sample.h"
#include "datafile/sample_search.h"
#include "diagrams/diagram_drawing.h"
#include "diagrams/diagram_layouts.h"
#include "diagrams/plot_passes.h"
#include "diagrams/postscript_eps.h"
#include "diagrams/postscript_plot.h"
#include "model/sample_file.h"
#include "platform/codepage/upper_case.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "reports/chosen_method.h"
#include "screen/console.h"
#include "shell/batch_options.h"

namespace {

struct PlotRequest {
  std::string dataFile;               // as given, UTF-8
  int diagram = 0;                    // 1..6, the numbers of currentDiagram
  std::optional<std::string> sample;  // the one-sample command's choice, UTF-8
  int method = 0;                     // else the all-samples command's method, 1..5
  std::optional<std::string> output;
  bool noStatus = false;  // row 23 of the picture blank
};

// A format turns the drawn plot into the output's bytes.
struct PlotFormat {
  std::string_view name;
  std::string (*write)(const PlotRequest& request);
  bool binary;  // never written to a terminal
};

// The bitmap as it stands when the plotting is done, the waiting line included unless the
// request blanks row 23.
std::string ScreenPicture(const PlotRequest& request) {
  if (request.noStatus) WriteAt(kWaitingRow, 1, std::string(80, ' '));
  return platform::EncodePng(platform::GraphicsScreen());
}

std::string Lines(const PostScriptJob& job) {
  std::string text;
  for (const std::string& line : job) text += line + "\r\n";
  return text;
}

PostScriptJob PlotJob(const PlotRequest& request) {
  PlotScope scope = request.sample ? PlotScope::kCurrentSample : PlotScope::kAllSamples;
  return PostScriptPlotJob(scope).value_or(PostScriptJob{});
}

// The PostScript job that L prints after the diagram, its lines ended by CR LF.
std::string PostScriptText(const PlotRequest& request) { return Lines(PlotJob(request)); }

// The same job as an EPS file.
std::string EpsText(const PlotRequest& request) {
  return Lines(EncapsulatedPostScript(PlotJob(request), request.diagram));
}

constexpr PlotFormat kPlotFormats[] = {
    {"png", ScreenPicture, true},
    {"ps", PostScriptText, false},
    {"eps", EpsText, false},
};

const PlotFormat* FindFormat(std::string_view name) {
  for (const PlotFormat& format : kPlotFormats)
    if (format.name == name) return &format;
  return nullptr;
}

// "png, ps or eps".
std::string FormatNames() {
  std::string names;
  const std::size_t count = std::size(kPlotFormats);
  for (std::size_t i = 0; i < count; ++i)
    names += (i == 0 ? "" : i + 1 == count ? " or " : ", ") + std::string(kPlotFormats[i].name);
  return names;
}

std::optional<PlotRequest> ParsePlot(const std::vector<std::string>& arguments,
                                     const PlotFormat*& format, BatchFailure& error) {
  PlotRequest request;
  std::optional<std::string> dataFile, diagram, method, formatName;
  for (std::size_t i = 1; i < arguments.size() && !error; ++i) {
    const std::string& word = arguments[i];
    if (TakeOption(arguments, i, "--diagram", diagram, error)) continue;
    if (TakeOption(arguments, i, "--sample", request.sample, error)) continue;
    if (TakeOption(arguments, i, "--method", method, error)) continue;
    if (TakeOption(arguments, i, "--format", formatName, error)) continue;
    if (TakeOption(arguments, i, "--output", request.output, error)) continue;
    if (word == "--no-status") {
      request.noStatus = true;
      continue;
    }
    TakeDataFile(word, dataFile, error);
  }
  if (error) return std::nullopt;
  std::optional<DiagramChoice> choice;
  if (!dataFile)
    error = Fault(BatchFault::kNoDataFile);
  else if (!(choice = CheckDiagramChoice(diagram, request.sample.has_value(), method, error)))
    ;
  else if (!(format = FindFormat(formatName.value_or("png"))))
    error = Fault(BatchFault::kTakes, "", {"--format", FormatNames(), *formatName});
  else if (request.noStatus && format->write != ScreenPicture)
    error = Fault(BatchFault::kOnlyWith, "", {"--no-status", "--format=png"});
  if (error) return std::nullopt;
  request.dataFile = *dataFile;
  request.diagram = choice->diagram;
  if (method) request.method = choice->method;
  return request;
}

// Draws the diagram and plots on it what the classify command of the request's choice
// would; false when that command would not show the diagram. The sample is current.
bool DrawPlot(const PlotRequest& request) {
  ResetClassification();
  if (request.sample) {
    EvaluateSample(currentSample);
    // The answer depends on the evaluation just made, so it cannot be asked for sooner.
    if (!DiagramReceivesPoints(request.diagram)) return false;
    DrawDiagram(request.diagram);
    PlotOneSample(request.diagram);
    return true;
  }
  // The method dialog's choice; the group diagram's pass classifies the whole file and so
  // sets DiagramsUsed.
  chosenMethod = static_cast<int16_t>(request.method);
  // For diagram 3 the group diagram is drawn and plotted first, then the question is asked, then
  // diagram 3 is drawn and plotted. For diagram 1 the first pass is already the whole picture.
  DrawDiagram(1);
  PlotAllSamples(1, request.method);
  if (!DiagramReceivesPoints(request.diagram)) return false;
  if (request.diagram != 1) {
    DrawDiagram(request.diagram);
    PlotAllSamples(request.diagram, request.method);
  }
  return true;
}

int RunPlot(const PlotRequest& request, const PlotFormat& format, const BatchCall& call) {
  // A picture's bytes would only scramble the terminal.
  if (format.binary && !request.output && platform::IsTerminal(call.out))
    return FailBatch(
        call, Fault(BatchFault::kBinaryToTerminal, "", {UpperCased(std::string(format.name))}));
  BatchFailure failure = OpenBatchDataFile(request.dataFile);
  if (failure) return FailBatch(call, failure);
  std::optional<std::string> outputName = OutputBesideDataFile(request.output, failure);
  if (failure) return FailBatch(call, failure);
  if (request.sample) {
    std::optional<std::string> sampleName = ProgramName(*request.sample);
    if (!sampleName || !FindSample(*sampleName))
      return FailBatch(call, Fault(BatchFault::kNoSample, request.dataFile, {*request.sample}));
  }

  if (!DrawPlot(request)) {
    std::string choice =
        request.sample ? "sample " + *request.sample : "method " + std::to_string(request.method);
    return FailBatch(call, Fault(BatchFault::kNoPoint, request.dataFile,
                                 {std::to_string(request.diagram), choice}));
  }
  failure =
      WriteBatchOutput(request.output.value_or(""), outputName, format.write(request), call.out);
  return failure ? FailBatch(call, failure) : 0;
}

}  // namespace

int RunPlotCommand(const BatchCall& call) {
  BatchFailure error;
  const PlotFormat* format = nullptr;
  std::optional<PlotRequest> request = ParsePlot(call.arguments, format, error);
  if (!request) return FailBatch(call, error);
  return RunPlot(*request, *format, call);
}
