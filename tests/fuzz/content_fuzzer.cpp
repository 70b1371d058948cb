// Fuzzes every content reader: the first byte picks the reader, the rest is the file it
// reads, placed where the game would find it. Every input must load or be refused with
// a message naming the file; anything else (an exception, a sanitizer report) is a
// finding.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzScratch.h"
#include "platform/log.h"
#include "support/ContentReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzScratch scratch;
  if (size == 0) return 0;
  const platform::LogCapture quiet;
  const ContentReader& reader = ContentReaders()[data[0] % ContentReaders().size()];
  const std::filesystem::path file = scratch.Write(reader.sample, data + 1, size - 1);
  const std::string error = reader.load(file);
  if (!error.empty() && error.rfind(file.filename().string() + ": ", 0) != 0) std::abort();
  return 0;
}
