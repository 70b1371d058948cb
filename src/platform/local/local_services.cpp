// The local services kit: the account and sign-in, the cloud values with this device's
// writes waiting for a synchronisation, achievements and scores in the shared cloud
// folder, and the two views. The work of a request is done when it is asked; its
// answer is queued for a later frame, as a phone's kit gives it.
#include "platform/local/local_services.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/local/account.h"
#include "platform/local/cloud_store.h"
#include "platform/local/later_calls.h"
#include "platform/local/service_definitions.h"
#include "platform/local/service_faults.h"
#include "platform/local/service_rows.h"
#include "platform/local/services_views.h"
#include "platform/log.h"

namespace platform::local {
namespace {

namespace fs = std::filesystem;

// Error codes as a phone's game services give them.
constexpr int kSignInRequired = 4;
// Given for an unreachable cloud folder, a failed read or write on it, configured report failures
// and a view that cannot be shown.
constexpr int kNetworkError = 7;
// Given for a key the definitions do not hold, and also for a progress that is not a number.
constexpr int kUnknownKey = 10;
constexpr const char* kDomain = "local services";
// Keys and values past these sizes are mistakes, not saves: the largest value the game
// writes is a backup record in Base64 with its ghost (a ghost file is at most 8 MiB).
constexpr std::size_t kMaxKeyBytes = 128;
// 16,777,216 bytes. Base64 grows data by a third, so a ghost of 8 MiB becomes about 10.7 MiB and
// leaves room for the rest of its record.
constexpr std::size_t kMaxValueBytes = 16u << 20;

ServicesError Error(int code, std::string description) { return {code, std::move(description), kDomain}; }

// Measures the payload alone; a value that is neither text nor bytes is counted as a float.
std::size_t ValueBytes(const CloudValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return text->size();
  if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&value)) return bytes->size();
  return sizeof(float);
}

// The game service requests share one pattern: work out a refusal, touch the store only if there
// is none, then queue the outcome. The kit's own state changes inside the call, while the caller
// hears of it later. Queued calls capture `this`, which holds because later_ is a member and drops
// its waiting calls when the kit goes.
class LocalServicesKit final : public ServicesKit {
 public:
  LocalServicesKit(Engine& engine, const LocalServicesConfig& config)
      : dataDir_(config.dataDir),
        later_(engine),
        account_(LoadAccount(config.dataDir)),
        faults_(LoadServiceFaults(config.dataDir)) {
    LoadDefinitions(config.definitionsPath);
    // Needs the faults and the account loaded: the faults may keep the cloud shut, and the values
    // are read under the account's name.
    OpenCloud(config.cloudDir);
  }

  // Writes not yet pushed go now, as a phone pushes them in the background.
  ~LocalServicesKit() override {
    if (pending_.empty() || !store_) return;
    // The last chance for these writes: if the push fails they go with the kit, and only their
    // number is logged.
    if (!store_->Push(account_.name, pending_)) {
      Debug::LogError("services: " + std::to_string(pending_.size()) + " cloud values of this run were not pushed");
    }
  }

  // --- game services ---
  bool Available() const override { return true; }
  bool Authenticated() const override { return signedIn_; }
  LocalPlayer Player() const override {
    // Empty until a sign-in succeeds and again after a failed one, although account_ is loaded
    // from the start.
    return signedIn_ ? LocalPlayer{account_.playerId, account_.name} : LocalPlayer{};
  }

  // Authenticated() changes at once, so it can already be true before the notification arrives.
  // `interactive` changes only the log text.
  void Authenticate(bool interactive) override {
    Debug::Log(std::string("services: ") + (interactive ? "interactive" : "silent") + " sign-in as " + account_.name);
    AuthStatus status;
    if (SignInFails()) {
      // A failed attempt also signs out a player who was signed in before.
      signedIn_ = false;
      status.error = faults_.signInError;
    } else {
      KeepAccount(dataDir_, account_);
      signedIn_ = true;
      status = {true, {account_.playerId, account_.name}, std::nullopt};
    }
    later_.Queue([this, status] { authStatusChanged(status); });
  }

  void LoadAchievementDescriptions(ServicesLoaded<AchievementDescription> done) override {
    // The descriptions are the service's configuration: they need a player, not the cloud.
    std::vector<AchievementDescription> entries;
    const std::optional<ServicesError> refusal = SignInRefusal();
    if (!refusal) {
      for (const AchievementDefinition& entry : definitions_.achievements) {
        entries.push_back({entry.key, entry.title, entry.description, entry.steps});
      }
    }
    Answer(std::move(done), std::move(entries), refusal);
  }

  void LoadAchievements(ServicesLoaded<AchievementProgress> done) override {
    std::vector<AchievementProgress> entries;
    std::optional<ServicesError> refusal = GameServicesRefusal();
    if (!refusal) {
      // No result means the read failed and becomes an error; an empty result is a proper answer
      // without entries.
      if (const auto progress = store_->Progress(account_.name)) {
        for (const auto& [key, percent] : *progress) entries.push_back({key, percent, percent >= kFullPercent});
      } else {
        refusal = Error(kNetworkError, "the achievements could not be read");
      }
    }
    Answer(std::move(done), std::move(entries), refusal);
  }

  // Each check runs only while no refusal is set, so the store is reached only with a signed-in
  // player, a known key and a real number.
  void ReportAchievementProgress(std::string_view key, double percent, ServicesCompletion done) override {
    std::optional<ServicesError> refusal = ReportRefusal(definitions_.Achievement(key), "achievement", key);
    // NaN needs its own test because it compares false with every bound, so an ordinary range
    // check could let it through.
    if (!refusal && std::isnan(percent)) refusal = Error(kUnknownKey, "the progress is not a number");
    if (!refusal && !store_->ReportProgress(account_.name, std::string(key), percent)) {
      refusal = Error(kNetworkError, "the progress could not be kept");
    }
    Complete(std::move(done), refusal);
  }

  // The score goes to the store as given; it is not compared with the player's best here.
  void ReportScore(std::string_view leaderboardKey, std::int64_t score, ServicesCompletion done) override {
    std::optional<ServicesError> refusal =
        ReportRefusal(definitions_.Leaderboard(leaderboardKey), "leaderboard", leaderboardKey);
    if (!refusal && !store_->ReportScore(account_.name, std::string(leaderboardKey), score)) {
      refusal = Error(kNetworkError, "the score could not be kept");
    }
    Complete(std::move(done), refusal);
  }

  void ShowAchievementsView(ViewClosed closed) override {
    if (const std::optional<ServicesError> refusal = GameServicesRefusal())
      return ViewRefused(std::move(closed), *refusal);
    // ClosedByPlayer copies the callback, so `closed` is still whole for ViewCannotShow when no
    // overlay could be shown.
    if (!ShowAchievementsOverlay(AchievementRows(definitions_, *store_, account_.name), ClosedByPlayer(closed)))
      ViewCannotShow(std::move(closed));
  }

  void ShowLeaderboardsView(ViewClosed closed) override {
    if (const std::optional<ServicesError> refusal = GameServicesRefusal())
      return ViewRefused(std::move(closed), *refusal);
    if (!ShowLeaderboardsOverlay(LeaderboardRows(definitions_, *store_, account_.name), ClosedByPlayer(closed)))
      ViewCannotShow(std::move(closed));
  }

  // --- cloud key-value store ---
  bool CloudAvailable() const override { return store_ != nullptr; }

  std::optional<std::string> GetString(std::string_view key) const override {
    if (!store_) return std::nullopt;
    // A configured read replaces the stored text, even for a key that was never written. GetFloat
    // and GetBytes do not look at these faults.
    if (const auto fault = faults_.cloudReads.find(key); fault != faults_.cloudReads.end()) return fault->second;
    return Read<std::string>(key);
  }
  std::optional<float> GetFloat(std::string_view key) const override { return Read<float>(key); }
  std::optional<std::vector<std::uint8_t>> GetBytes(std::string_view key) const override {
    return Read<std::vector<std::uint8_t>>(key);
  }

  bool SetString(std::string_view key, std::string_view value) override { return Keep(key, std::string(value)); }
  bool SetFloat(std::string_view key, float value) override { return Keep(key, value); }
  bool SetBytes(std::string_view key, std::span<const std::uint8_t> value) override {
    // Copied, because a span only refers to the caller's bytes while the value waits in pending_
    // for a push.
    return Keep(key, std::vector<std::uint8_t>(value.begin(), value.end()));
  }

  void Synchronize() override {
    if (faults_.synchronize == ServiceFaults::Synchronize::NeverAnswers) {
      return Debug::Log("services: synchronisation started; it never answers (services_faults.json)");
    }
    // The chain stops at the first miss: under a configured failure nothing is pushed, and
    // pending_ keeps its writes for a later attempt.
    const bool success = faults_.synchronize == ServiceFaults::Synchronize::Works && store_ && PushAndFetch();
    // Queued after PushAndFetch has run, so a savedDataChanged from the same synchronisation is
    // heard first.
    later_.Queue([this, success] { synchronizeCompleted(success); });
  }

 private:
  void LoadDefinitions(const std::string& path) {
    DefinitionsLoad load = LoadServiceDefinitions(path);
    if (!load.ok()) Debug::LogError("services: " + load.error + "; no achievements and leaderboards");
    definitions_ = std::move(load.value);
  }

  void OpenCloud(const std::string& cloudDir) {
    if (faults_.cloudUnavailable) return Debug::Log("services: the cloud is unavailable (services_faults.json)");
    std::string problem;
    store_ = OpenCloudStore(cloudDir, &problem);
    if (!store_) return Debug::LogError("services: the cloud cannot be reached (" + problem + ")");
    // Reads are answered from this copy until the first synchronisation. If the values cannot be
    // read, view_ stays empty and the kit runs on.
    if (std::optional<CloudValues> values = store_->Values(account_.name)) view_ = std::move(*values);
  }

  // Each attempt uses up one planned failure: with signInFailures at 2, the first two sign-ins
  // fail and the third works. An error without a count fails every attempt; without an error none
  // fails.
  bool SignInFails() {
    if (!faults_.signInError) return false;
    if (!faults_.signInFailures) return true;
    if (*faults_.signInFailures <= 0) return false;
    --*faults_.signInFailures;
    return true;
  }

  std::optional<ServicesError> SignInRefusal() const {
    if (!signedIn_) return Error(kSignInRequired, "SIGN_IN_REQUIRED: nobody is signed in");
    return std::nullopt;
  }

  // Achievements and scores live in the cloud folder's database.
  std::optional<ServicesError> GameServicesRefusal() const {
    // Sign-in is tested first, so a signed-out player gets the sign-in error even when the folder
    // is out of reach too.
    if (std::optional<ServicesError> refusal = SignInRefusal()) return refusal;
    if (!store_) return Error(kNetworkError, "the cloud folder cannot be reached");
    return std::nullopt;
  }

  // The definition is only tested for null, so an untyped pointer serves achievements and
  // leaderboards alike. An unknown key is reported last, after sign-in, cloud and configured
  // failures.
  std::optional<ServicesError> ReportRefusal(const void* definition, std::string_view kind,
                                             std::string_view key) const {
    if (std::optional<ServicesError> refusal = GameServicesRefusal()) return refusal;
    if (faults_.reportsFail) return Error(kNetworkError, "reports fail (services_faults.json)");
    if (!definition) return Error(kUnknownKey, "unknown " + std::string(kind) + " \"" + std::string(key) + "\"");
    return std::nullopt;
  }

  template <class T>
  void Answer(ServicesLoaded<T> done, std::vector<T> entries, std::optional<ServicesError> error) {
    if (!done) return;
    // The call is mutable so that the entries can be moved into the callback rather than copied.
    later_.Queue(
        [done = std::move(done), entries = std::move(entries), error]() mutable { done(std::move(entries), error); });
  }

  void Complete(ServicesCompletion done, std::optional<ServicesError> error) {
    // The report itself was made before this; without a callback only its outcome is dropped.
    if (!done) return;
    later_.Queue([done = std::move(done), error] { done(!error, error); });
  }

  // The overlay may outlive the kit: its close holds the caller's callback only.
  static std::function<void()> ClosedByPlayer(const ViewClosed& closed) {
    return [closed] {
      if (closed) closed("closed", std::nullopt);
    };
  }

  void ViewRefused(ViewClosed closed, const ServicesError& error) {
    // A refused view still reports through its close callback, with "unavailable" and the error
    // where a player's closing gives "closed" and none.
    if (closed) later_.Queue([closed = std::move(closed), error] { closed("unavailable", error); });
  }

  void ViewCannotShow(ViewClosed closed) {
    ViewRefused(std::move(closed), Error(kNetworkError, "the view cannot be shown here"));
  }

  // This device's writes first, then what the last synchronisation fetched.
  template <class T>
  std::optional<T> Read(std::string_view key) const {
    if (!store_) return std::nullopt;
    for (const CloudValues* values : {&pending_, &view_}) {
      if (const auto it = values->find(key); it != values->end()) {
        // The first map that holds the key decides: a pending text asked for as a float gives
        // nothing, even if view_ still holds a float under that key.
        const T* value = std::get_if<T>(&it->second);
        return value ? std::optional<T>(*value) : std::nullopt;
      }
    }
    return std::nullopt;
  }

  // Only records the write; Synchronize or the destructor pushes it. Being signed in is not
  // required. A refused write leaves an earlier pending value of the same key in place.
  bool Keep(std::string_view key, CloudValue value) {
    std::string refusal;
    if (!store_)
      refusal = "the cloud is unavailable";
    else if (faults_.cloudWriteFails)
      refusal = "writes fail (services_faults.json)";
    else if (key.empty() || key.size() > kMaxKeyBytes)
      refusal = "the key must be 1 to " + std::to_string(kMaxKeyBytes) + " bytes long";
    else if (ValueBytes(value) > kMaxValueBytes)
      refusal = "the value is larger than " + std::to_string(kMaxValueBytes >> 20) + " MiB";
    if (!refusal.empty()) {
      // The key is cut for the log because its length may be the very reason for the refusal.
      Debug::LogWarning("services: cloud value \"" + std::string(key.substr(0, kMaxKeyBytes)) +
                        "\" not kept: " + refusal);
      return false;
    }
    // A second write to a key replaces the first, so only the latest value is pushed.
    pending_.insert_or_assign(std::string(key), std::move(value));
    return true;
  }

  // This device's writes go in one transaction, then the others' come back.
  bool PushAndFetch() {
    // With nothing pending this only fetches. After a failed push pending_ is untouched, so the
    // next synchronisation tries the same writes again.
    if (!pending_.empty() && !store_->Push(account_.name, pending_)) return false;
    std::optional<CloudValues> fresh = store_->Values(account_.name);
    // Returning before pending_ is cleared matters: view_ does not hold these writes yet, and
    // reads must still find them.
    if (!fresh) return false;
    // What the cloud holds if nobody else wrote. With a=1 in view_ and b=2 pending, fetching a=1,
    // b=2 is no news, while a=3, b=2 shows a change from elsewhere and queues savedDataChanged.
    // The pending writes must be merged in before they are cleared, or this device's own writes
    // would look like news.
    CloudValues expected = view_;
    for (const auto& [key, value] : pending_) expected.insert_or_assign(key, value);
    pending_.clear();
    const bool changedElsewhere = *fresh != expected;
    view_ = std::move(*fresh);
    if (changedElsewhere) later_.Queue([this] { savedDataChanged(); });
    return true;
  }

  std::string dataDir_;
  LaterCalls later_;
  Account account_;
  ServiceFaults faults_;
  ServiceDefinitions definitions_;
  // Null when the cloud is unavailable. It is opened only during construction, so a kit that
  // starts without a cloud stays without one.
  std::unique_ptr<CloudStore> store_;
  CloudValues view_;     // the cloud as the last synchronisation found it
  CloudValues pending_;  // this device's writes since then
  bool signedIn_ = false;
};

}  // namespace

// A variable that is set but empty counts as unset. XDG_DATA_HOME wins; then comes .local/share
// under HOME, and without HOME the same path under the working directory.
std::string DefaultCloudFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return (fs::path(xdg) / "torvique" / "cloud").string();
  const char* home = std::getenv("HOME");
  return (fs::path(home && *home ? home : ".") / ".local" / "share" / "torvique" / "cloud").string();
}

// The kit's LaterCalls member keeps a reference to the engine, so the engine must outlive the kit.
std::unique_ptr<ServicesKit> MakeLocalServices(Engine& engine, const LocalServicesConfig& config) {
  return std::make_unique<LocalServicesKit>(engine, config);
}

}  // namespace platform::local
