#include "platform/text_entry.h"

#include "platform/font_metrics.h"

namespace platform {
namespace {

constexpr char32_t kBackspace = U'\b';

// Control characters and malformed bytes (U+FFFD) are among what the font cannot show.
bool Keeps(char32_t c) { return FontMetrics::Shown(c) == c; }

// The line may hold any text the game stored, so every code point is written back.
std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  const auto byte = [&out](char32_t value) { out.push_back(static_cast<char>(value)); };
  for (const char32_t c : text) {
    if (c < 0x80) {
      byte(c);
    } else if (c < 0x800) {
      byte(0xc0 | c >> 6);
      byte(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
      byte(0xe0 | c >> 12);
      byte(0x80 | (c >> 6 & 0x3f));
      byte(0x80 | (c & 0x3f));
    } else {
      byte(0xf0 | c >> 18);
      byte(0x80 | (c >> 12 & 0x3f));
      byte(0x80 | (c >> 6 & 0x3f));
      byte(0x80 | (c & 0x3f));
    }
  }
  return out;
}

}  // namespace

bool EditTextLine(std::string& line, std::string_view typed, std::size_t maxCharacters) {
  std::u32string text = DecodeUtf8(line);
  const std::u32string before = text;
  for (const char32_t c : DecodeUtf8(typed)) {
    if (c == kBackspace) {
      if (!text.empty()) text.pop_back();
    } else if (Keeps(c) && text.size() < maxCharacters) {
      text.push_back(c);
    }
  }
  if (text == before) return false;
  line = EncodeUtf8(text);
  return true;
}

}  // namespace platform
