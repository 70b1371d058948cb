// The platform log: plain texts, no levels, one line each.
//
// Lines go to a sink: standard error in the desktop build, a capture buffer in tests
// (`LogCapture`). The log counts every line so the headless runner can report it.
// Process-wide, main thread only, like the rest of the engine.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Debug {
 public:
  static void Log(std::string_view text);
  // Errors are plain lines too; the prefix only helps a developer reading stderr.
  static void LogError(std::string_view text);
  static std::size_t lineCount();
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
