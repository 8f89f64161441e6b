// SPDX-License-Identifier: MIT
#include "platform/destination/epson_image.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/destination/print_destination.h"

namespace platform::destination {
namespace {

// Reads Epson bit-image bytes as a printer would, for the commands the encoder uses; nothing
// for any other byte sequence.
std::optional<Bitmap> PrintedDots(const std::string& bytes) {
  const std::string start = "\x1b@\x1b\x33\x18";
  if (bytes.compare(0, start.size(), start) != 0) return std::nullopt;
  Bitmap dots;
  std::size_t at = start.size();
  int top = 0;
  while (bytes.compare(at, 2, "\x1bL") == 0) {
    if (at + 4 > bytes.size()) return std::nullopt;
    int columns =
        static_cast<unsigned char>(bytes[at + 2]) + 256 * static_cast<unsigned char>(bytes[at + 3]);
    at += 4;
    if (columns != kGraphicsWidth || at + static_cast<std::size_t>(columns) + 2 > bytes.size() ||
        top + 8 > kGraphicsHeight)
      return std::nullopt;
    for (int x = 0; x < columns; ++x, ++at)
      for (int row = 0; row < 8; ++row)
        dots.Set(x, top + row, (static_cast<unsigned char>(bytes[at]) >> (7 - row)) & 1);
    if (bytes.compare(at, 2, "\r\n") != 0) return std::nullopt;
    at += 2;
    top += 8;
  }
  if (top != kGraphicsHeight || bytes.substr(at) != "\x1b\x32") return std::nullopt;
  return dots;
}

// A picture that tells rows, columns and bit order apart.
Bitmap Pattern() {
  Bitmap bitmap;
  for (int x = 0; x < kGraphicsWidth; ++x) bitmap.Set(x, 100, 1);
  for (int y = 0; y < kGraphicsHeight; ++y) bitmap.Set(y * 3, y, 1);
  for (int x : {0, 1, 7, 8, 639}) bitmap.Set(x, 0, 1);
  for (int x : {0, 638, 639}) bitmap.Set(x, 199, 1);
  return bitmap;
}

TEST(EpsonBitImage, DecodesBackToTheSamePixels) {
  for (const Bitmap& bitmap : {Bitmap{}, Pattern()}) {
    std::string bytes = EpsonBitImage(bitmap);
    EXPECT_EQ(bytes.size(), 5u + 25u * (4u + 640u + 2u) + 2u);
    std::optional<Bitmap> dots = PrintedDots(bytes);
    ASSERT_TRUE(dots);
    EXPECT_TRUE(*dots == bitmap);
  }
  // Band 0's first column holds the dot of row 0 in bit 7 and of row 7 in bit 0.
  Bitmap corners;
  corners.Set(0, 0, 1);
  corners.Set(0, 7, 1);
  EXPECT_EQ(static_cast<unsigned char>(EpsonBitImage(corners)[9]), 0x81);
}

TEST(EpsonBitImage, DevicePathGetsEpsonBytesAndAFolderAPng) {
  char pattern[] = "/tmp/kaldorix-epson-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  const Bitmap picture = Pattern();
  for (const char* name : {"", "/DEVICE"}) {
    PrintDestination printer;
    printer.name = folder + name;
    BeginJob(printer, JobKind::kPicture);
    WritePicture(printer, picture);
    EndJob(printer);
  }
  auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_TRUE(DecodePng(read(folder + "/PRN00001.PNG")) == picture);
  std::optional<Bitmap> dots = PrintedDots(read(folder + "/DEVICE"));
  ASSERT_TRUE(dots);
  EXPECT_TRUE(*dots == picture);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace platform::destination
