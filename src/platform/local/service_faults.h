// The failures the local services are told to show, from "services_faults.json" in the
// data folder, read once when the kit is made, so every failure path of the game can
// be walked through end to end. A file with an unknown key (or any other problem) is
// logged and ignored as a whole: a mistyped fault must not pass for a working one.
//
// Keys, each optional:
//   "sign_in_error": {"code": int, "description": text, "domain": text}
//   "sign_in_failures": int    sign-ins that fail before they succeed (default: all)
//   "synchronize": "fail" | "never"   completion with false, or no completion at all;
//                              either way nothing is pushed, not even when the kit goes
//   "cloud_read": {"<key>": "<text>"} reading that key gives this text
//   "cloud_write": "fail"      every set is refused and nothing kept
//   "cloud_unavailable": true  no cloud store at all
//   "reports": "fail"          achievement and score reports answer with an error
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "platform/services.h"

namespace platform::local {

struct ServiceFaults {
  enum class Synchronize { Works, Fails, NeverAnswers };

  std::optional<ServicesError> signInError;
  std::optional<int> signInFailures;  // none: every sign-in fails while signInError is set
  Synchronize synchronize = Synchronize::Works;
  std::map<std::string, std::string, std::less<>> cloudReads;
  bool cloudWriteFails = false;
  bool cloudUnavailable = false;
  bool reportsFail = false;
};

inline constexpr const char* kFaultsFileName = "services_faults.json";
// The file's bounds, shared by its two readers (these services and the local ad
// network): a file one of them takes is never too large or too deep for the other.
// Large enough for a cloud text that stands for a whole backup record.
inline constexpr std::size_t kFaultsFileMaxBytes = 8u << 20;
inline constexpr std::size_t kFaultsFileMaxDepth = 3;

// The data folder's faults; none when it has no faults file or the file is refused.
ServiceFaults LoadServiceFaults(const std::string& dataDir);

}  // namespace platform::local
