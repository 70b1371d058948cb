/*
 * Converts reward times to and from the text kept in the settings store, and sorts what it reads
 * into three states.
 */
#include "garage/RewardTimes.h"

#include "platform/settings.h"

using namespace platform;

namespace reward_times {

Stored Read(std::string_view key) {
  const std::string text = PlayerPrefs::GetString(key);
  if (text.empty()) return {};
  const auto time = ParseLocalTime(text);
  // The time here is a mere default; callers must look at the state first.
  if (!time) return {Stored::State::Unreadable, {}};
  return {Stored::State::Readable, *time};
}

void Write(std::string_view key, LocalTime time) { PlayerPrefs::SetString(key, FormatLocalTime(time)); }

}  // namespace reward_times
