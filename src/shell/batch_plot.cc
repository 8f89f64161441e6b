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
#include "formula/chosen_method.h"
#include "model/sample_file.h"
#include "platform/graphics.h"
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
    {"png", ScreenPicture},
    {"ps", PostScriptText},
    {"eps", EpsText},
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

// A single digit from `first` to `last`, or nothing.
std::optional<int> Digit(const std::string& text, int first, int last) {
  if (text.size() != 1 || text[0] < '0' + first || text[0] > '0' + last) return std::nullopt;
  return text[0] - '0';
}

std::optional<PlotRequest> ParsePlot(const std::vector<std::string>& arguments,
                                     const PlotFormat*& format, std::string& error) {
  PlotRequest request;
  std::optional<std::string> dataFile, diagram, method, formatName;
  for (std::size_t i = 1; i < arguments.size() && error.empty(); ++i) {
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
  if (!error.empty()) return std::nullopt;
  if (!dataFile)
    error = "no data file named";
  else if (!diagram)
    error = "--diagram is missing";
  else if (!Digit(*diagram, 1, 6))
    error = "--diagram takes 1 to 6, not " + *diagram;
  else if (request.sample && method)
    error = "--sample and --method exclude each other";
  else if (!request.sample && !method)
    error = "--sample or --method is missing";
  else if (method && !Digit(*method, 1, 5))
    error = "--method takes 1 to 5, not " + *method;
  else if (!(format = FindFormat(formatName.value_or("png"))))
    error = "--format takes " + FormatNames() + ", not " + *formatName;
  else if (request.noStatus && format->write != ScreenPicture)
    error = "--no-status is for the PNG picture only";
  if (!error.empty()) return std::nullopt;
  request.dataFile = *dataFile;
  request.diagram = *Digit(*diagram, 1, 6);
  if (method) request.method = *Digit(*method, 1, 5);
  return request;
}

// Draws the diagram and plots on it what the classify command of the request's choice
// would; false when that command would not show the diagram. The sample is current.
bool DrawPlot(const PlotRequest& request) {
  ResetClassification();
  if (request.sample) {
    EvaluateSample(currentSample);
    if (!DiagramReceivesPoints(request.diagram)) return false;
    DrawDiagram(request.diagram);
    PlotOneSample(request.diagram);
    return true;
  }
  // The method dialog's choice; the group diagram's pass classifies the whole file and so
  // sets DiagramsUsed.
  chosenMethod = static_cast<int16_t>(request.method);
  DrawDiagram(1);
  PlotAllSamples(1, request.method);
  if (!DiagramReceivesPoints(request.diagram)) return false;
  if (request.diagram != 1) {
    DrawDiagram(request.diagram);
    PlotAllSamples(request.diagram, request.method);
  }
  return true;
}

int RunPlot(const PlotRequest& request, const PlotFormat& format, std::FILE* out, std::FILE* err) {
  auto fail = [err](int status, const std::string& message) {
    return FailBatch(err, "plot", status, message);
  };
  std::string failure = OpenBatchDataFile(request.dataFile);
  if (!failure.empty()) return fail(kExitFileFailure, request.dataFile + ": " + failure);

  BatchFailure refused;
  std::optional<std::string> outputName = OutputBesideDataFile(request.output, refused);
  if (refused.status != 0) return fail(refused.status, refused.message);
  if (request.sample) {
    std::optional<std::string> sampleName = ProgramName(*request.sample);
    if (!sampleName || !FindSample(*sampleName))
      return fail(kExitBadUse, request.dataFile + ": no sample named " + *request.sample);
  }

  if (!DrawPlot(request)) {
    std::string choice =
        request.sample ? "sample " + *request.sample : "method " + std::to_string(request.method);
    return fail(kExitBadUse, "diagram " + std::to_string(request.diagram) + " gets no point from " +
                                 choice + "; nothing written");
  }
  std::string written = WriteBatchOutput(outputName, format.write(request), out);
  if (!written.empty())
    return fail(kExitFileFailure, (request.output ? *request.output + ": " : "") + written);
  return 0;
}

}  // namespace

int RunPlotCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err) {
  std::string error;
  const PlotFormat* format = nullptr;
  std::optional<PlotRequest> request = ParsePlot(arguments, format, error);
  if (!request) return FailBatch(err, "plot", kExitBadUse, error);
  return RunPlot(*request, *format, out, err);
}
