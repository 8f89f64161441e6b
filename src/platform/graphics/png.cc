// SPDX-License-Identifier: MIT
// One-bit PNG pictures of the graphics screen (libpng).

#include <png.h>

#include <csetjmp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace platform {
namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

void NoFlush(png_structp) {}

// libpng's own handlers would print to stderr, over the terminal's screen.
[[noreturn]] void StopOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

}  // namespace

std::string EncodePng(const Bitmap& bitmap) {
  std::string out;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, StopOnError, IgnoreWarning);
  if (png == nullptr) throw std::runtime_error("PNG encoder unavailable");
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("PNG encoding failed");
  }
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  png_set_IHDR(png, info, kGraphicsWidth, kGraphicsHeight, 1, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[2] = {{0, 0, 0}, {255, 255, 255}};
  png_set_PLTE(png, info, palette, 2);
  // The screen's pixels are 2.4 times as tall as wide: 12 pixels per unit across, 5 down.
  png_set_pHYs(png, info, 12, 5, PNG_RESOLUTION_UNKNOWN);
  png_write_info(png, info);
  for (int y = 0; y < kGraphicsHeight; ++y)
    png_write_row(png, bitmap.bytes.data() + y * kBitmapRowBytes);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

Bitmap DecodePng(const std::string& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    throw std::runtime_error("not a PNG picture");
  if (image.width != kGraphicsWidth || image.height != kGraphicsHeight) {
    png_image_free(&image);
    throw std::runtime_error("not a 640 x 200 picture");
  }
  image.format = PNG_FORMAT_GRAY;
  std::vector<png_byte> gray(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, gray.data(), 0, nullptr)) {
    png_image_free(&image);
    throw std::runtime_error("damaged PNG picture");
  }
  Bitmap bitmap;
  for (int y = 0; y < kGraphicsHeight; ++y)
    for (int x = 0; x < kGraphicsWidth; ++x)
      bitmap.Set(x, y, gray[static_cast<std::size_t>(y * kGraphicsWidth + x)] != 0 ? 1 : 0);
  return bitmap;
}

}  // namespace platform
