// Comparing names the way content spells them: ASCII letters in any case.
// Used where one name reaches code in several spellings ("easeType" and "easetype").
#pragma once

#include <cctype>
#include <string_view>

namespace platform {

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace platform
