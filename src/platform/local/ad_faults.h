// The faults the local ad network is told to have: the "ads" section of the data
// folder's "services_faults.json" (the game services read the rest of that file).
//
//   {"ads": {"initialize": "never" | <failure message>,
//            "load": {"interstitial" | "rewarded" | "appOpen": <failure message>},
//            "show": {"interstitial" | "rewarded" | "appOpen": <failure message>},
//            "reward": "never",
//            "banner": <failure message>}}
//
// Every key is optional; no file or no "ads" section means no faults. Inside the
// section the reader is strict: a key it does not know or a value of the wrong kind
// refuses the whole section (logged), so a test never runs believing in a fault that
// is not there.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ads_sdk.h"

namespace platform::local {

struct AdFaults {
  bool initializeNeverCompletes = false;
  std::optional<std::string> initializeFails;             // the message
  std::array<std::optional<std::string>, 3> loadFails;   // by AdFormat
  std::array<std::optional<std::string>, 3> showFails;   // by AdFormat
  bool rewardNeverComes = false;                          // the countdown never ends
  std::optional<std::string> bannerFails;

  const std::optional<std::string>& LoadFails(AdFormat format) const { return loadFails[static_cast<int>(format)]; }
  const std::optional<std::string>& ShowFails(AdFormat format) const { return showFails[static_cast<int>(format)]; }
};

struct AdFaultsRead {
  AdFaults faults;
  std::string error;  // empty when the section was read (or is absent)
};

// Reads `path` (a "services_faults.json"); a missing file is no faults and no error.
AdFaultsRead ReadAdFaults(const std::string& path);

// <dataDir>/services_faults.json
std::string AdFaultsFile(const std::string& dataDir);

}  // namespace platform::local
