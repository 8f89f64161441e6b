// SPDX-License-Identifier: MIT
#pragma once
// The entry points of the figure module (kaldorix-figure.so), found with dlsym under these
// names. Both return false with a message in `error` when the drawing failed.

#include <cstddef>

#include "platform/figure.h"

using KaldorixAppend = void (*)(void* closure, const char* bytes, std::size_t size);

extern "C" {
bool KaldorixMeasureFigureText(const platform::FigureText* text, platform::FigureTextExtent* extent,
                               char* error, std::size_t errorSize);
bool KaldorixRenderFigure(const platform::Figure* figure, int raster, double dpi,
                          KaldorixAppend append, void* closure, char* error, std::size_t errorSize);
}
