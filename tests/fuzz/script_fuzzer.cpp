// Fuzzes the run script reader with whole script files. Every input must come back as
// a script or as a refusal naming the file; anything else (an exception, a sanitizer
// report) is a finding.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzScratch.h"
#include "platform/log.h"
#include "app/RunScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzScratch scratch;
  const platform::LogCapture quiet;
  const std::string path = scratch.Write("script.json", data, size).string();
  std::string error;
  const RunScript script = RunScript::Load(path, error);
  if (!error.empty() && error.rfind(path + ": ", 0) != 0) std::abort();  // a refusal names its file
  if (!error.empty() && !script.actions().empty()) std::abort();       // nothing of a refused script runs
  return 0;
}
