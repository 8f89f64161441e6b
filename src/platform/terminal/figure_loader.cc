// SPDX-License-Identifier: MIT
// The program loads the figure drawing, and with it cairo and Pango, only when it draws a
// figure: every other command starts without them. The module lies beside the program (the
// build folder) or in the installed module folder, relative to the program's own folder.

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "platform/figure.h"
#include "platform/figure/figure_module.h"

namespace platform {
namespace {

struct FigureModule {
  decltype(&KaldorixMeasureFigureText) measure = nullptr;
  decltype(&KaldorixRenderFigure) render = nullptr;
};

std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  const std::string program(path, static_cast<std::size_t>(n));
  return program.substr(0, program.rfind('/'));
}

FigureModule Load() {
  const std::string folder = ProgramFolder();
  std::string tried;
  for (const std::string& candidate :
       {folder + "/" KALDORIX_FIGURE_MODULE,
        folder + "/" KALDORIX_FIGURE_MODULE_DIR "/" KALDORIX_FIGURE_MODULE}) {
    void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      tried = dlerror();
      continue;
    }
    FigureModule module;
    module.measure =
        reinterpret_cast<decltype(module.measure)>(dlsym(handle, "KaldorixMeasureFigureText"));
    module.render =
        reinterpret_cast<decltype(module.render)>(dlsym(handle, "KaldorixRenderFigure"));
    if (module.measure && module.render) return module;
    tried = candidate + ": not a figure module";
  }
  throw FigureError("cannot load the figure drawing: " + tried);
}

const FigureModule& Module() {
  static const FigureModule module = Load();
  return module;
}

void Append(void* closure, const char* bytes, std::size_t size) {
  static_cast<std::string*>(closure)->append(bytes, size);
}

}  // namespace

FigureTextExtent MeasureFigureText(const FigureText& text) {
  FigureTextExtent extent;
  char error[256];
  if (!Module().measure(&text, &extent, error, sizeof error)) throw FigureError(error);
  return extent;
}

std::string RenderFigure(const Figure& figure, FigureRaster raster, double dpi) {
  std::string out;
  char error[256];
  if (!Module().render(&figure, static_cast<int>(raster), dpi, Append, &out, error, sizeof error))
    throw FigureError(error);
  return out;
}

}  // namespace platform
