#include "platform/local/ad_faults.h"

#include <filesystem>

#include "platform/local/ad_json.h"

using nlohmann::json;

namespace platform::local {
namespace {

constexpr std::size_t kMaxFileBytes = 64 * 1024;
constexpr std::size_t kMaxDepth = 8;  // the services' sections share the file
constexpr std::size_t kMaxMessageBytes = 200;
constexpr const char* kNever = "never";
constexpr const char* kFile = "services_faults.json";
// By AdFormat: Interstitial, Rewarded, AppOpen.
constexpr std::array<std::string_view, 3> kFormatKeys = {"interstitial", "rewarded", "appOpen"};

using PerFormat = std::array<std::optional<std::string>, 3>;

PerFormat ReadPerFormat(AdJsonReader& reader, const json& ads, std::string_view key) {
  PerFormat messages;
  const auto it = ads.find(key);
  if (it == ads.end()) return messages;
  const std::string place = JoinPlace("ads", key);
  if (!reader.IsObject(*it, place)) return messages;
  reader.OnlyKeys(*it, place, {kFormatKeys[0], kFormatKeys[1], kFormatKeys[2]});
  for (std::size_t i = 0; i < kFormatKeys.size(); ++i) {
    if (it->contains(kFormatKeys[i])) messages[i] = reader.Text(*it, place, kFormatKeys[i], kMaxMessageBytes);
  }
  return messages;
}

void ReadInitialize(AdJsonReader& reader, const json& ads, AdFaults& faults) {
  if (!ads.contains("initialize")) return;
  const std::string text = reader.Text(ads, "ads", "initialize", kMaxMessageBytes);
  if (text == kNever) {
    faults.initializeNeverCompletes = true;
  } else {
    faults.initializeFails = text;
  }
}

void ReadReward(AdJsonReader& reader, const json& ads, AdFaults& faults) {
  if (!ads.contains("reward")) return;
  faults.rewardNeverComes = reader.Text(ads, "ads", "reward", kMaxMessageBytes) == kNever;
  if (!faults.rewardNeverComes) reader.Fail("ads.reward", "must be \"never\"");
}

AdFaults ReadSection(AdJsonReader& reader, const json& ads) {
  AdFaults faults;
  reader.OnlyKeys(ads, "ads", {"initialize", "load", "show", "reward", "banner"});
  ReadInitialize(reader, ads, faults);
  faults.loadFails = ReadPerFormat(reader, ads, "load");
  faults.showFails = ReadPerFormat(reader, ads, "show");
  ReadReward(reader, ads, faults);
  if (ads.contains("banner")) faults.bannerFails = reader.Text(ads, "ads", "banner", kMaxMessageBytes);
  return faults;
}

}  // namespace

AdFaultsRead ReadAdFaults(const std::string& path) {
  std::error_code absent;
  if (!std::filesystem::exists(path, absent)) return {};
  AdJsonReader reader(std::filesystem::path(path).filename().string());
  const std::optional<json> root = reader.Parse(path, kMaxFileBytes, kMaxDepth);
  if (!root || !reader.IsObject(*root, "")) return {{}, reader.error()};
  const auto ads = root->find("ads");
  if (ads == root->end()) return {};
  if (!reader.IsObject(*ads, "ads")) return {{}, reader.error()};
  AdFaults faults = ReadSection(reader, *ads);
  if (reader.failed()) return {{}, reader.error()};
  return {faults, ""};
}

std::string AdFaultsFile(const std::string& dataDir) { return (std::filesystem::path(dataDir) / kFile).string(); }

}  // namespace platform::local
