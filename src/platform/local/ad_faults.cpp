/*
 * Reads the "ads" section of the faults file into AdFaults, which says which ad steps fail and
 * with what message. The readers share one problem text, and ReadAdFaults looks at it only at the
 * end: any problem drops the faults already read and returns the message behind the file's name. A
 * missing file gives neither faults nor a message.
 */
#include "platform/local/ad_faults.h"

#include <filesystem>

#include "platform/local/local_json.h"
#include "platform/local/service_faults.h"

namespace platform::local {
namespace {

constexpr std::size_t kMaxMessageBytes = 200;
constexpr std::string_view kNever = "never";
// By AdFormat: Interstitial, Rewarded, AppOpen.
constexpr std::array<std::string_view, 3> kFormatKeys = {"interstitial", "rewarded", "appOpen"};

using PerFormat = std::array<std::optional<std::string>, 3>;

// The failure message a key gives, if it gives one.
std::optional<std::string> Message(StrictObject& object, std::string_view key) {
  if (!object.Has(key)) return std::nullopt;
  return object.PrintableText(key, 1, kMaxMessageBytes);
}

PerFormat ReadPerFormat(StrictObject& ads, std::string_view key) {
  PerFormat messages;
  if (!ads.Has(key)) return messages;
  StrictObject formats = ads.Object(key);
  // A format whose key is absent keeps an empty optional, so it has no fault.
  for (std::size_t i = 0; i < kFormatKeys.size(); ++i) messages[i] = Message(formats, kFormatKeys[i]);
  formats.Finish();
  return messages;
}

void ReadInitialize(StrictObject& ads, AdFaults& faults) {
  const std::optional<std::string> message = Message(ads, "initialize");
  // An absent message does not equal "never", so it takes the else branch and leaves
  // initializeFails empty. The word "never" itself cannot serve as a failure message here.
  if (message == kNever) {
    faults.initializeNeverCompletes = true;
  } else {
    faults.initializeFails = message;
  }
}

AdFaults ReadSection(StrictObject ads) {
  AdFaults faults;
  ReadInitialize(ads, faults);
  faults.loadFails = ReadPerFormat(ads, "load");
  faults.showFails = ReadPerFormat(ads, "show");
  faults.rewardNeverComes = ads.OptionalWord("reward", {kNever}).has_value();
  faults.bannerFails = Message(ads, "banner");
  ads.Finish();
  return faults;
}

}  // namespace

AdFaultsRead ReadAdFaults(const std::string& path) {
  std::error_code absent;
  // The error_code overload does not throw on a failed lookup; it returns false, so such a path
  // counts as having no file.
  if (!std::filesystem::exists(path, absent)) return {};
  std::string problem;
  AdFaults faults;
  if (const std::optional<nlohmann::json> parsed =
          ReadJsonFile(path, kFaultsFileMaxBytes, kFaultsFileMaxDepth, problem)) {
    // Only the "ads" section is ours: the services read and check the rest of the file.
    StrictObject root(*parsed, "", problem);
    if (root.Has("ads")) faults = ReadSection(root.Object("ads"));
  }
  if (!problem.empty()) return {{}, std::filesystem::path(path).filename().string() + ": " + problem};
  return {faults, ""};
}

std::string AdFaultsFile(const std::string& dataDir) {
  return (std::filesystem::path(dataDir) / kFaultsFileName).string();
}

}  // namespace platform::local
