// The wall clock: the local date and time the player's device shows, for whatever the
// game measures in days and hours (the daily bonus, the gift box). Game time (time.h)
// stops with the time scale and starts at zero each run; this does neither.
//
// One per engine, created on first use (`Engine::Current().Get<WallClock>()`). `Now`
// reads the operating system's local time, unless `SetNow` fixed it: tests and the
// headless tools set "now" that way and move it with `Advance`; nothing else does.
// The clock may jump either way between calls (the player sets the device's clock), so
// callers that compare stored times must expect a stored time later than now.
//
// Stored times use one fixed text form, whatever the locale: ISO 8601 local time to the
// second, "2026-12-25T19:05:00". `ParseLocalTime` accepts exactly that form and only
// real calendar dates and times of day; anything else reads as nothing. Spans between
// two local times are counted on the calendar (a day is 86 400 s, summer-time shifts
// are not applied), which is what a player reading the clock expects.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine.h"

namespace platform {

using LocalTime = std::chrono::local_seconds;

class WallClock final : public EngineService {
 public:
  explicit WallClock(Engine& /*engine*/) {}

  // The engine's wall clock.
  static WallClock& Current();

  // The local date and time now, to the second.
  LocalTime Now() const;
  // From now on `Now` answers `now` (and what `Advance` adds to it).
  void SetNow(LocalTime now) { fixed_ = now; }
  // Moves a fixed clock on (or back, for a negative span); a running clock ignores it.
  void Advance(std::chrono::seconds span);
  // Back to the operating system's clock.
  void Release() { fixed_.reset(); }

 private:
  std::optional<LocalTime> fixed_;
};

// A local time from its calendar parts; nothing when they name no real date or time.
std::optional<LocalTime> MakeLocalTime(int year, int month, int day, int hour, int minute, int second);
// "YYYY-MM-DDTHH:MM:SS", years 1000 to 9999.
std::string FormatLocalTime(LocalTime time);
std::optional<LocalTime> ParseLocalTime(std::string_view text);

}  // namespace platform
