#include "platform/log.h"

#include <algorithm>
#include <cstdio>

namespace platform {
namespace {

LogCapture* g_capture = nullptr;
std::size_t g_lineCount = 0;

void Write(std::string_view text) {
  ++g_lineCount;
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

}  // namespace

void Debug::Log(std::string_view text) {
  if (g_capture) {
    ++g_lineCount;
    g_capture->lines_.emplace_back(text);
    return;
  }
  Write(text);
}

void Debug::LogError(std::string_view text) { Log(std::string("error: ").append(text)); }

std::size_t Debug::lineCount() { return g_lineCount; }

LogCapture::LogCapture() : outer_(g_capture) { g_capture = this; }

LogCapture::~LogCapture() { g_capture = outer_; }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

std::size_t LogCapture::Count(std::string_view text) const {
  return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& line) {
    return line.find(text) != std::string::npos;
  }));
}

}  // namespace platform

