#include "platform/openal/library_messages.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/log.h"

namespace platform {
namespace {

void LogAlsaMessage(const char* file, int line, const char* function, int /*err*/, const char* format, ...) {
  char text[512] = {};
  std::va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  Debug::Log("sound: ALSA " + std::string(file ? file : "") + ":" + std::to_string(line) + " (" +
             (function ? function : "") + ") " + text);
}

}  // namespace

void RouteSoundLibraryMessages() {
  snd_lib_error_set_handler(&LogAlsaMessage);
  // OpenAL Soft reads its log level once, at its first call; 0 is silent.
  if (Debug::consoleLevel() != LogLevel::Info) setenv("ALSOFT_LOGLEVEL", "0", /*overwrite=*/0);
}

}  // namespace platform
