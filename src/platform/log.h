// The platform log: plain texts, one line each.
//
// The game logs plain texts with `Debug::Log`. The engine and the launcher also say
// how much a line matters to the person at the console: a notice (a line about the run
// itself, such as which sound output plays), a warning or an error. Warnings and errors
// carry a prefix that only helps a developer reading them; the text stays plain.
//
// Until the launcher routes it, every line goes to standard error. The desktop launcher
// sends every line to the log file in the data folder (see log_file.h) and only lines
// from a chosen level up to the console. Tests put a capture buffer (`LogCapture`) in
// front, which takes every line instead. The log counts every line so the headless
// runner can report it. Process-wide, main thread only, like the rest of the engine.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info = 0, Notice = 1, Warning = 2, Error = 3 };

class Debug {
 public:
  static void Log(std::string_view text);  // information: the game's own lines
  static void LogNotice(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
  static std::size_t lineCount();

  // Every line is also appended to the log file at `path` (rotated and bounded, see
  // LogFile). False, with the reason, when it cannot be opened; lines then go only to
  // the console.
  static bool WriteToFile(const std::string& path, std::string& problem);
  // The console (standard error) shows lines from `lowest` up; Info shows every line,
  // which is where it starts.
  static void SetConsoleLevel(LogLevel lowest);
  static LogLevel consoleLevel();

 private:
  static void Write(LogLevel level, std::string_view text);
};

// Collects every logged line while it lives; sinks nest, the innermost one wins.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  std::size_t Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  friend class Debug;
  std::vector<std::string> lines_;
  LogCapture* outer_;
};

}  // namespace platform
