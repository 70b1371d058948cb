#include "platform/local/service_faults.h"

#include <filesystem>
#include <initializer_list>
#include <limits>

#include "platform/local/local_json.h"
#include "platform/log.h"

namespace platform::local {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr std::size_t kMaxFileBytes = 8u << 20;
constexpr std::size_t kMaxDepth = 3;
constexpr std::size_t kMaxTextLength = 200;
constexpr std::size_t kMaxKeyLength = 200;
// A cloud text may stand for a whole backup record in Base64.
constexpr std::size_t kMaxCloudTextLength = 8u << 20;
constexpr std::size_t kMaxCloudReads = 64;
constexpr int kMaxFailures = 1000000;

// The one word a fault key accepts.
bool Word(StrictObject& root, std::string_view key, std::initializer_list<std::string_view> words,
          std::string& chosen) {
  if (!root.Has(key)) return false;
  const json& value = root.Member(key);
  for (const std::string_view word : words) {
    if (value.is_string() && value.get_ref<const std::string&>() == word) {
      chosen = word;
      return true;
    }
  }
  std::string list;
  for (const std::string_view word : words) list += (list.empty() ? "\"" : ", \"") + std::string(word) + "\"";
  root.Fail(key, "must be " + list);
  return false;
}

ServicesError ReadError(const json& value, std::string& problem) {
  StrictObject error(value, "sign_in_error", problem);
  ServicesError read;
  read.code = static_cast<int>(error.Int("code", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  read.description = error.Text("description", 0, kMaxTextLength);
  read.domain = error.Text("domain", 0, kMaxTextLength);
  error.Finish();
  return read;
}

void ReadCloudReads(StrictObject& root, ServiceFaults& faults) {
  const json& reads = root.Member("cloud_read");
  if (!reads.is_object() || reads.size() > kMaxCloudReads)
    return root.Fail("cloud_read", "must be an object of at most " + std::to_string(kMaxCloudReads) + " texts");
  for (const auto& [key, text] : reads.items()) {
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
  if (!fs::exists(path)) return {};
  std::string problem;
  ServiceFaults faults;
  if (const std::optional<json> parsed = ReadJsonFile(path, kMaxFileBytes, kMaxDepth, problem)) {
    StrictObject root(*parsed, "", problem);
    if (root.Has("sign_in_error")) faults.signInError = ReadError(root.Member("sign_in_error"), problem);
    if (root.Has("sign_in_failures"))
      faults.signInFailures = static_cast<int>(root.Int("sign_in_failures", 0, kMaxFailures));
    if (faults.signInFailures && !faults.signInError) root.Fail("sign_in_failures", "needs a sign_in_error");
    std::string word;
    if (Word(root, "synchronize", {"fail", "never"}, word)) {
      faults.synchronize =
          word == "fail" ? ServiceFaults::Synchronize::Fails : ServiceFaults::Synchronize::NeverAnswers;
    }
    if (root.Has("cloud_read")) ReadCloudReads(root, faults);
    faults.cloudWriteFails = Word(root, "cloud_write", {"fail"}, word);
    if (root.Has("cloud_unavailable")) faults.cloudUnavailable = root.Bool("cloud_unavailable");
    faults.reportsFail = Word(root, "reports", {"fail"}, word);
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
