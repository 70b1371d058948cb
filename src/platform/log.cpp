/*
 * Sends each logged line either to the innermost living LogCapture or to the log file, if one is
 * open, and standard error. The public Log methods choose level and prefix, and all end in Write.
 * The captures form a stack through `g_capture` and their `outer_` links.
 */
#include "platform/log.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/log_file.h"

namespace platform {
namespace {

LogCapture* g_capture = nullptr;
std::size_t g_lineCount = 0;
std::unique_ptr<LogFile> g_file;
LogLevel g_consoleLevel = LogLevel::Info;

}  // namespace

void Debug::Write(LogLevel level, std::string_view text) {
  // Counted before any routing, so captured lines and lines too low for the console count too.
  ++g_lineCount;
  if (g_capture) {
    g_capture->lines_.emplace_back(text);
    return;
  }
  if (g_file) g_file->Write(text);
  if (level >= g_consoleLevel) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }

void Debug::LogNotice(std::string_view text) { Write(LogLevel::Notice, text); }

void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, std::string("warning: ").append(text)); }

void Debug::LogError(std::string_view text) { Write(LogLevel::Error, std::string("error: ").append(text)); }

std::size_t Debug::lineCount() { return g_lineCount; }

bool Debug::WriteToFile(const std::string& path, std::string& problem) {
  // The assignment drops a file opened earlier, even when the new one fails to open.
  g_file = LogFile::Open(path, problem);
  return g_file != nullptr;
}

void Debug::SetConsoleLevel(LogLevel lowest) { g_consoleLevel = lowest; }

LogLevel Debug::consoleLevel() { return g_consoleLevel; }

LogCapture::LogCapture() : outer_(g_capture) { g_capture = this; }

// Captures must end in the reverse order of their creation, since each puts back the one it found.
LogCapture::~LogCapture() { g_capture = outer_; }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

std::size_t LogCapture::Count(std::string_view text) const {
  return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& line) {
    return line.find(text) != std::string::npos;
  }));
}

}  // namespace platform
