/*
 * Gives the local time, either read from the operating system or held fixed, and converts it to
 * and from its text form. Now and ParseLocalTime both build their result through MakeLocalTime, so
 * the same calendar and range checks apply to a clock reading and to a stored text.
 */
#include "platform/wall_clock.h"

#include <cstdio>
#include <ctime>

namespace platform {

namespace {

using namespace std::chrono;

constexpr int kFirstYear = 1000, kLastYear = 9999;  // four digits in the text form
constexpr std::size_t kTextLength = 19;             // "YYYY-MM-DDTHH:MM:SS"

// The digits of `text` from `at`, `count` of them, as a number; nothing when one is no digit.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

WallClock& WallClock::Current() { return Engine::Current().Get<WallClock>(); }

LocalTime WallClock::Now() const {
  if (fixed_) return *fixed_;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0, hence the offsets.
  const auto made = MakeLocalTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                  local.tm_sec < 60 ? local.tm_sec : 59);  // a leap second reads as :59
  // Parts that make no real date, such as the zero day left if localtime_r fails, give
  // 1970-01-01T00:00:00.
  return made.value_or(LocalTime{});
}

void WallClock::Advance(std::chrono::seconds span) {
  if (fixed_) *fixed_ += span;
}

std::optional<LocalTime> MakeLocalTime(int year, int month, int day, int hour, int minute, int second) {
  // These checks come before the chrono types are built, because month and day keep just small
  // unsigned values and could turn a wild number into a plausible one. ok() then catches what
  // ranges cannot, such as 31 April.
  if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                            std::chrono::day{static_cast<unsigned>(day)}};
  if (!date.ok()) return std::nullopt;
  return local_days{date} + hours{hour} + minutes{minute} + seconds{second};
}

std::string FormatLocalTime(LocalTime time) {
  // floor rounds towards the earlier day, which matters before 1970: one second before the epoch
  // becomes day -1 and 23:59:59, not day 0 with a negative clock.
  const local_days day = floor<days>(time);
  const year_month_day date{day};
  const hh_mm_ss clock{time - day};
  char text[64];  // room for any int, though every part has its fixed width here
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()));
  return text;
}

std::optional<LocalTime> ParseLocalTime(std::string_view text) {
  // The length is compared first, which keeps the fixed positions read here and below within the
  // text.
  if (text.size() != kTextLength || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  const auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  return MakeLocalTime(*year, *month, *day, *hour, *minute, *second);
}

}  // namespace platform
