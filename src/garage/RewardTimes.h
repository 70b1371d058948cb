// The times the garage's rewards keep in the settings store ("PlayDate" for the daily
// bonus, "PlayHour" for the gift box), in the wall clock's text form (wall_clock.h).
// A stored text that is no such time (written by an older build in the device's date
// format, or damaged) is told apart from a key never written, so each reward can say
// how it treats it.
#pragma once

#include <string_view>

#include "platform/wall_clock.h"

namespace reward_times {

struct Stored {
  enum class State { Absent, Unreadable, Readable };
  State state = State::Absent;  // Absent: no key, or an empty text
  platform::LocalTime time{};   // when Readable
};

Stored Read(std::string_view key);
void Write(std::string_view key, platform::LocalTime time);

}  // namespace reward_times
