// Fuzzes the reader of the cloud save: the input is taken both as the cloud's text
// (Base64, then the backup record) and as the record's bytes themselves. A record the
// reader accepts must write back to bytes that read again to the same bytes, and
// Base64 must give back what it was given. An exception, a sanitizer report or a
// record that does not survive its own round trip is a finding.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "platform/base64.h"
#include "platform/log.h"
#include "progress/AndroidDataFile.h"

namespace {

void ExpectStableRecord(std::span<const std::uint8_t> bytes) {
  const std::optional<PlayerData::AndroidData> record = android_data::Parse(bytes, nullptr);
  if (!record) return;
  const std::vector<std::uint8_t> written = android_data::Serialize(*record);
  const std::optional<PlayerData::AndroidData> again = android_data::Parse(written, nullptr);
  if (!again || android_data::Serialize(*again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const platform::LogCapture quiet;
  const std::span<const std::uint8_t> bytes(data, size);
  ExpectStableRecord(bytes);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto decoded = platform::DecodeBase64(text)) {
    if (platform::EncodeBase64(*decoded) != text) std::abort();
    ExpectStableRecord(*decoded);
  }
  const std::string encoded = platform::EncodeBase64(bytes);
  const auto back = platform::DecodeBase64(encoded);
  if (!back || !std::equal(back->begin(), back->end(), bytes.begin(), bytes.end())) std::abort();
  return 0;
}
