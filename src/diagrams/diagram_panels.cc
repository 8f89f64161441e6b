// SPDX-License-Identifier: MIT
#include "diagrams/diagram_panels.h"

namespace {

using Result = ClassificationResult;

bool Always(const Result&) { return true; }

// A formula of the diagram, and of the block (ClassificationResult::block) when one is given.
template <DiagramCode code, int block = 0>
bool On(const Result& r) {
  return r.diagramCode == code && (block == 0 || r.block == block);
}

float CaNaB(const Result& r) { return r.caNaB; }
float NaB(const Result& r) { return r.naB; }
float XValue(const Result& r) { return r.xValue; }
float MgRatio(const Result& r) { return r.mgRatio; }
float Monoclinic(const Result&) { return 7.0f; }

constexpr PlotWindow Window(int16_t left, int16_t top, int16_t right, int16_t bottom, float xMin,
                            float xMax, float yMin, float yMax) {
  return {
      left, top,  right, bottom, static_cast<float>(right - left), static_cast<float>(bottom - top),
      xMin, xMax, yMin,  yMax};
}

constexpr PlotWindow UpperSiWindow(float xMax) {
  return Window(100, 18, 500, 78, 8.001f, xMax, 0, 1);
}
constexpr PlotWindow LowerSiWindow(float xMax) {
  return Window(100, 100, 500, 160, 8.001f, xMax, 0, 1);
}

constexpr DiagramPanel kPanels[] = {
    {1, 1, Always, Window(100, 20, 500, 160, 0, 2, 0, 2), 0, CaNaB, NaB},
    {2, 1, On<kFeMgMnDiagram>, UpperSiWindow(6.0f), 8.001f, XValue, MgRatio},
    {2, 2, On<kFeMgMnDiagram>, Window(200, 100, 400, 160, 8.001f, 6.0f, 0, 1), 8.001f, Monoclinic,
     MgRatio},
    {3, 1, On<kCalcicDiagram1, 1>, UpperSiWindow(5.75f), 8.0f, XValue, MgRatio},
    {3, 1, On<kCalcicDiagram1, 2>, LowerSiWindow(5.75f), 8.0f, XValue, MgRatio},
    {4, 1, On<kCalcicDiagram2, 3>, UpperSiWindow(5.75f), 8.0f, XValue, MgRatio},
    {4, 1, On<kCalcicDiagram2, 4>, Window(367, 100, 500, 160, 6.5f, 5.75f, 0, 1), 6.5f, XValue,
     MgRatio},
    {5, 1, On<kSodicCalcicDiagram, 1>, UpperSiWindow(5.9f), 8.001f, XValue, MgRatio},
    {5, 1, On<kSodicCalcicDiagram, 2>, LowerSiWindow(5.9f), 8.001f, XValue, MgRatio},
    {6, 1, On<kAlkaliDiagram, 1>, Window(100, 18, 500, 78, 0, 1, 1, 0), 0, XValue, MgRatio},
    {6, 1, On<kAlkaliDiagram, 2>, Window(100, 100, 500, 160, 0, 1, 1, 0), 0, XValue, MgRatio},
};

}  // namespace

std::span<const DiagramPanel> PanelsOfDiagram(int diagram) {
  std::size_t first = 0;
  while (first < std::size(kPanels) && kPanels[first].diagram != diagram) ++first;
  std::size_t last = first;
  while (last < std::size(kPanels) && kPanels[last].diagram == diagram) ++last;
  return std::span<const DiagramPanel>(kPanels).subspan(first, last - first);
}

PlotWindow WindowOf(const DiagramPanel& panel, bool allSamples) {
  PlotWindow window = panel.window;
  if (allSamples) window.xMin = panel.allSamplesXMin;
  return window;
}
