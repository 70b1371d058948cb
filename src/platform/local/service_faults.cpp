/*
 * Reads the faults file into a `ServiceFaults`, whose defaults mean that nothing fails. Each
 * member is optional and changes its own field when present. Problems gather in one string while
 * reading goes on, and a single check at the end decides between the whole set and none of it.
 */
#include "platform/local/service_faults.h"

#include <filesystem>
#include <limits>

#include "platform/local/local_json.h"
#include "platform/log.h"

namespace platform::local {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr std::size_t kMaxTextLength = 200;
constexpr std::size_t kMaxKeyLength = 200;
// A cloud text may stand for a whole backup record in Base64.
constexpr std::size_t kMaxCloudTextLength = 8u << 20;
constexpr std::size_t kMaxCloudReads = 64;
constexpr int kMaxFailures = 1000000;

ServicesError ReadError(StrictObject error) {
  ServicesError read;
  read.code = static_cast<int>(error.Int("code", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  read.description = error.Text("description", 0, kMaxTextLength);
  read.domain = error.Text("domain", 0, kMaxTextLength);
  error.Finish();
  return read;
}

// The member names here are the cloud keys themselves, so the object is walked as plain JSON
// instead of being asked for known names. Stopping at a bad entry may leave earlier ones in
// `faults`; the loader discards them all.
void ReadCloudReads(StrictObject& root, ServiceFaults& faults) {
  const json& reads = root.Member("cloud_read");
  if (!reads.is_object() || reads.size() > kMaxCloudReads)
    return root.Fail("cloud_read", "must be an object of at most " + std::to_string(kMaxCloudReads) + " texts");
  for (const auto& [key, text] : reads.items()) {
    // The type test must precede `get_ref`, which throws when the value is not a string.
    if (key.empty() || key.size() > kMaxKeyLength || !text.is_string() ||
        text.get_ref<const std::string&>().size() > kMaxCloudTextLength) {
      return root.Fail("cloud_read." + key,
                       "must be a text under a key of 1 to " + std::to_string(kMaxKeyLength) + " bytes");
    }
    faults.cloudReads.emplace(key, text.get<std::string>());
  }
}

}  // namespace

ServiceFaults LoadServiceFaults(const std::string& dataDir) {
  const std::string path = (fs::path(dataDir) / kFaultsFileName).string();
  // Having no file is the ordinary case and is not logged.
  if (!fs::exists(path)) return {};
  std::string problem;
  ServiceFaults faults;
  if (const std::optional<json> parsed = ReadJsonFile(path, kFaultsFileMaxBytes, kFaultsFileMaxDepth, problem)) {
    StrictObject root(*parsed, "", problem);
    if (root.Has("sign_in_error")) faults.signInError = ReadError(root.Object("sign_in_error"));
    if (root.Has("sign_in_failures"))
      faults.signInFailures = static_cast<int>(root.Int("sign_in_failures", 0, kMaxFailures));
    // This tests whether the count was given, not its value: even a count of 0 is refused without
    // an error to go with it.
    if (faults.signInFailures && !faults.signInError) root.Fail("sign_in_failures", "needs a sign_in_error");
    if (const std::optional<std::string_view> word = root.OptionalWord("synchronize", {"fail", "never"})) {
      // Only two words are allowed, so whatever is not "fail" is "never".
      faults.synchronize =
          *word == "fail" ? ServiceFaults::Synchronize::Fails : ServiceFaults::Synchronize::NeverAnswers;
    }
    if (root.Has("cloud_read")) ReadCloudReads(root, faults);
    faults.cloudWriteFails = root.OptionalWord("cloud_write", {"fail"}).has_value();
    if (root.Has("cloud_unavailable")) faults.cloudUnavailable = root.Bool("cloud_unavailable");
    faults.reportsFail = root.OptionalWord("reports", {"fail"}).has_value();
    // Both readers share the file, so this section has to be passed over before `Finish`, or it
    // would count as an unknown key and cost the whole file.
    root.Skip("ads");  // the ad network's section
    root.Finish();
  }
  if (!problem.empty()) {
    Debug::LogWarning(std::string("services: ") + kFaultsFileName + " ignored (" + problem + ")");
    return {};
  }
  Debug::Log(std::string("services: faults from ") + kFaultsFileName + " in effect");
  return faults;
}

}  // namespace platform::local
