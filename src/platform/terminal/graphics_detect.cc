// SPDX-License-Identifier: MIT
// Finding out whether the terminal shows sixel or kitty images: asked once, before the screen
// starts.

#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/terminal/graphics_protocols.h"

namespace platform::terminal {
namespace {

constexpr std::string_view kKittyQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
constexpr std::string_view kDeviceAttributesQuery = "\x1b[c";
constexpr std::string_view kSixelGeometryQuery = "\x1b[?2;1;0S";

// The parameters of the first "ESC [ ? params final" in the replies, or nothing.
std::optional<std::string> PrivateReply(std::string_view replies, char final,
                                        std::string_view prefix = "") {
  std::string start = std::string("\x1b[?") + std::string(prefix);
  for (std::size_t at = replies.find(start); at != std::string_view::npos;
       at = replies.find(start, at + 1)) {
    std::size_t end = at + start.size();
    while (end < replies.size() &&
           (std::isdigit(static_cast<unsigned char>(replies[end])) || replies[end] == ';'))
      ++end;
    if (end < replies.size() && replies[end] == final)
      return std::string(replies.substr(at + 3, end - at - 3));
  }
  return std::nullopt;
}

long MillisecondsNow() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Reads from fd into replies until `done` says so or the deadline passes.
template <typename Done>
void ReadUntil(int fd, long deadline, std::string& replies, Done done) {
  while (!done(replies)) {
    long left = deadline - MillisecondsNow();
    if (left <= 0) return;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) return;
    char buffer[256];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return;
    replies.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace

bool HasDeviceAttributes(std::string_view replies) {
  return PrivateReply(replies, 'c').has_value();
}

bool HasSixelGeometry(std::string_view replies) {
  return PrivateReply(replies, 'S', "2;").has_value();
}

GraphicsChoice ChooseFromReplies(std::string_view replies) {
  GraphicsChoice choice;
  if (replies.find("\x1b_Gi=31;OK") != std::string_view::npos) {
    choice.protocol = GraphicsProtocol::kKitty;
    return choice;
  }
  std::optional<std::string> attributes = PrivateReply(replies, 'c');
  if (!attributes) return choice;
  bool sixel = false;
  std::size_t start = 0;
  while (start <= attributes->size()) {
    std::size_t end = attributes->find(';', start);
    if (end == std::string::npos) end = attributes->size();
    if (attributes->substr(start, end - start) == "4") sixel = true;
    start = end + 1;
  }
  if (!sixel) return choice;
  choice.protocol = GraphicsProtocol::kSixel;
  // "2;0;width;height": status 0 is success.
  if (std::optional<std::string> geometry = PrivateReply(replies, 'S', "2;")) {
    int status = -1, width = 0, height = 0;
    if (std::sscanf(geometry->c_str(), "2;%d;%d;%d", &status, &width, &height) == 3 &&
        status == 0 && width >= 80 && height >= 25 && width <= 8192 && height <= 8192) {
      choice.sixelWidth = width;
      choice.sixelHeight = height;
    }
  }
  return choice;
}

GraphicsChoice DetectGraphics(int inputFd, int outputFd, int timeoutMs) {
  termios saved{};
  if (tcgetattr(inputFd, &saved) != 0) return {};
  termios raw = saved;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  tcsetattr(inputFd, TCSANOW, &raw);
  long deadline = MillisecondsNow() + timeoutMs;
  std::string replies;
  if (WriteAll(outputFd, std::string(kKittyQuery) + std::string(kDeviceAttributesQuery))) {
    ReadUntil(inputFd, deadline, replies, HasDeviceAttributes);
    // Only a sixel terminal is asked for its geometry: others may not know the query.
    if (ChooseFromReplies(replies).protocol == GraphicsProtocol::kSixel &&
        WriteAll(outputFd, kSixelGeometryQuery))
      ReadUntil(inputFd, deadline, replies, HasSixelGeometry);
  }
  tcflush(inputFd, TCIFLUSH);
  tcsetattr(inputFd, TCSANOW, &saved);
  return ChooseFromReplies(replies);
}

GraphicsChoice ChooseGraphicsFor(const std::string& option, int inputFd, int outputFd) {
  GraphicsChoice choice;
  if (option == "symbols") return choice;
  if (option == "kitty") {
    choice.protocol = GraphicsProtocol::kKitty;
    return choice;
  }
  choice = DetectGraphics(inputFd, outputFd);
  if (option == "sixel") choice.protocol = GraphicsProtocol::kSixel;
  return choice;
}

}  // namespace platform::terminal
