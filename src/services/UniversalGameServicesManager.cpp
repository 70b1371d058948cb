// UniversalGameServicesManager: sign-in, the first cloud synchronisation's comparison
// and the cloud save's upload.
#include "services/UniversalGameServicesManager.h"

#include <span>
#include <string>
#include <utility>

#include "platform/base64.h"
#include "platform/handle.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "progress/AndroidDataFile.h"
#include "progress/PlayerData.h"

using namespace platform;

namespace {

Ref<UniversalGameServicesManager> liveInstance;  // clears itself when the object goes

constexpr float kParseWaitSeconds = 0.5f;   // after each record of the comparison is read
constexpr float kUploadDelaySeconds = 1;    // between building the upload and storing it
constexpr std::string_view kSignInRequired = "SIGN_IN_REQUIRED";
constexpr const char* kNotUploading = "UNAUTHENTICATED. Not Uploading Data.";
const std::string kSyncFrame(50, '=');

std::string YesNo(bool value) { return value ? "True" : "False"; }

std::string PlayerText(const LocalPlayer& player) { return player.displayName + " (" + player.id + ")"; }

}  // namespace

// Registers the method under the same name that UploadCloudSave hands to Invoke for its delayed
// second half.
UniversalGameServicesManager::UniversalGameServicesManager() {
  Expose(std::string(kPrepareUploadComplete), &UniversalGameServicesManager::PrepareUploadComplete);
}

UniversalGameServicesManager::~UniversalGameServicesManager() = default;

// Null while no manager is alive, so callers must check the result before using it.
UniversalGameServicesManager* UniversalGameServicesManager::Instance() { return liveInstance.get(); }

// Asks for the current kit at every call instead of keeping it, so a kit installed later is picked
// up at once.
ServicesKit& UniversalGameServicesManager::Kit() { return Services::Current(); }

// A second manager (a scene that made its own) goes at once; the first one lives on.
bool UniversalGameServicesManager::BeforeAwake() {
  if (liveInstance && liveInstance.get() != this) {
    Destroy(&gameObject());
    // Leaves before the hooks are installed, so hooksInstalled_ is not set on the duplicate and
    // its OnDestroy does not clear the hooks that the first manager relies on.
    return false;
  }
  liveInstance = this;
  InstallProgressHooks();
  return true;
}

void UniversalGameServicesManager::OnEnable() { SubscribeToKit(); }

void UniversalGameServicesManager::OnDisable() { UnsubscribeFromKit(); }

void UniversalGameServicesManager::Start() {
  Debug::Log("Universal Game Services Manager Start");
  // Starts with a silent attempt; OnAuthStatusChanged decides whether an interactive one follows.
  SignIn(false);
}

// The progress store keeps calling its hooks after the manager went; they must not
// reach a dead manager.
void UniversalGameServicesManager::OnDestroy() {
  // Just the manager that installed the hooks takes them away again.
  if (hooksInstalled_) PlayerData::services = {};
  hooksInstalled_ = false;
}

void UniversalGameServicesManager::SubscribeToKit() {
  ServicesKit& kit = Kit();
  // Remembered so that UnsubscribeFromKit can tell whether the tokens still belong to the current
  // kit.
  subscribedKit_ = &kit;
  // The order matters: UnsubscribeFromKit returns the tokens by position, 0 to 3. A new
  // subscription needs a matching line there and a new count in its size check.
  subscriptions_ = {
      kit.authStatusChanged.Subscribe(this, [this](const AuthStatus& status) { OnAuthStatusChanged(status); }),
      kit.userChanged.Subscribe(this, [] {}),
      kit.savedDataChanged.Subscribe(this, [] {}),
      kit.synchronizeCompleted.Subscribe(this, [this](bool success) { OnSynchronizeCompleted(success); }),
  };
}

// A kit installed since subscribing has replaced (and freed) the one subscribed to.
void UniversalGameServicesManager::UnsubscribeFromKit() {
  ServicesKit& kit = Kit();
  // Tokens from a replaced kit mean nothing to the current one, so they are simply dropped. The
  // size check covers a call with no subscriptions held, such as a second one in a row.
  if (subscribedKit_ == &kit && subscriptions_.size() == 4) {
    kit.authStatusChanged.Unsubscribe(subscriptions_[0]);
    kit.userChanged.Unsubscribe(subscriptions_[1]);
    kit.savedDataChanged.Unsubscribe(subscriptions_[2]);
    kit.synchronizeCompleted.Unsubscribe(subscriptions_[3]);
  }
  subscriptions_.clear();
  subscribedKit_ = nullptr;
}

// The hooks capture no manager pointer. Those that need a manager look it up when called and do
// nothing if there is none, while the two cloud setters go straight to the current kit.
void UniversalGameServicesManager::InstallProgressHooks() {
  PlayerData::services.setCloudFloat = [](std::string_view key, float value) { Kit().SetFloat(key, value); };
  PlayerData::services.setCloudBytes = [](std::string_view key, std::span<const std::uint8_t> bytes) {
    Kit().SetBytes(key, bytes);
  };
  PlayerData::services.uploadRestoredSave = [] {
    UniversalGameServicesManager* live = Instance();
    // Uploads a restored save just while signed in and migrating; otherwise the request is
    // dropped, not queued.
    if (live && live->serviceInitialized && live->cloudMigrating) live->UploadCloudSave();
  };
  PlayerData::services.unlockAchievement = [](std::string_view key) {
    if (UniversalGameServicesManager* live = Instance()) live->UnlockAchievement(key);
  };
  hooksInstalled_ = true;
}

// --- sign-in ---

void UniversalGameServicesManager::SignIn(bool interactive) {
  ServicesKit& kit = Kit();
  if (!kit.Available()) {
    Debug::Log("services: no game services on this device; sign-in skipped");
    // Authenticate is not called on this path, so the sign-in state stays as it was.
    return;
  }
  kit.Authenticate(interactive);
}

// The first failure of a run always gets one interactive attempt; later ones only when
// the platform says the player must sign in.
void UniversalGameServicesManager::OnAuthStatusChanged(const AuthStatus& status) {
  if (status.error) {
    const ServicesError& error = *status.error;
    Debug::Log("Failed login with error. Code: " + std::to_string(error.code) + ", Description: " +
               error.description + ", Domain: " + error.domain);
    // Closes the gate that cloud download and upload check, including an upload already waiting
    // out its delay.
    serviceInitialized = false;
    if (shouldRetryAuth || error.description.find(kSignInRequired) != std::string::npos) {
      Debug::Log("Silent sign-in failed. Requesting interactive user sign-in...");
      // Cleared before the new attempt, because its failure comes back to this method, possibly
      // from within the call. With the flag still set, each failure would bring up another
      // interactive sign-in.
      shouldRetryAuth = false;
      Kit().Authenticate(true);
    }
    return;
  }
  Debug::Log(std::string("Received auth status change event: ") +
             (status.authenticated ? "Authenticated" : "Unauthenticated"));
  if (!status.authenticated) {
    Debug::Log("Unauthenticated User");
    serviceInitialized = false;
    return;
  }
  Debug::Log("Local player: " + PlayerText(status.player));
  // Set before Synchronize, since the comparison that follows a completed synchronisation refuses
  // to download while this is false.
  serviceInitialized = true;
  Debug::Log("SERVICE INITIALIZED!");
  if (Kit().CloudAvailable()) {
    Debug::Log("Cloudservices first [ SYNCHRONIZE ]");
    Kit().Synchronize();
  }
  LoadAchievements();
  OpenPendingView();
}

void UniversalGameServicesManager::OpenPendingView() {
  // Takes the waiting action and clears it in one step, so a view asked for before sign-in opens
  // once and does not reappear at a later sign-in.
  const int action = std::exchange(idxLoginAction, kNoLoginAction);
  if (action == kOpenLeaderboards) ShowLeaderboard();
  if (action == kOpenAchievements) ShowAchievement();
}

// --- the first synchronisation's comparison ---

// A failed synchronisation leaves the store out of step with the cloud save: comparing
// against it could undo progress made elsewhere, so the comparison waits for the first
// synchronisation that succeeds.
void UniversalGameServicesManager::OnSynchronizeCompleted(bool success) {
  Debug::Log(kSyncFrame);
  Debug::Log("[ CLOUD ] Synchronize callback done : " + YesNo(success));
  Debug::Log(kSyncFrame);
  // The comparison runs once for this manager. Later synchronisations, including those started by
  // an upload, end here.
  if (initCloudSync) return;
  if (!success) {
    Debug::Log("[ INIT CLOUD ] the cloud save is out of reach; the comparison waits for the next synchronisation");
    return;
  }
  RunFirstSyncCheck();
}

void UniversalGameServicesManager::RunFirstSyncCheck() {
  Debug::Log("[ INIT CLOUD ] Data");
  // Set before the store is looked at, so finding no cloud save also counts as the check done, and
  // a save that arrives later is not compared by this path.
  initCloudSync = true;
  std::optional<std::string> cloudText = Kit().GetString(kCloudSaveKey);
  if (!cloudText) {
    Debug::Log("[ INIT CLOUD ] no cloud save yet; the next upload makes it");
    return;
  }
  DownloadCloudSave(std::move(cloudText));
}

// Text passed in is used as it is; nullopt makes the method fetch the save from the kit. Local
// progress is not changed here: the method decodes the save and hands it to the comparison.
void UniversalGameServicesManager::DownloadCloudSave(std::optional<std::string> cloudText) {
  Debug::Log("Downloading and Applying Cloud Data");
  if (!serviceInitialized) {
    Debug::Log("Not signed in: the cloud save is not downloaded");
    return;
  }
  if (!cloudText) cloudText = Kit().GetString(kCloudSaveKey);
  // The key can hold a marker in place of a save, which must not reach the Base64 decoder as if it
  // were progress.
  if (!cloudText || *cloudText == kMigratingMarker) {
    Debug::Log("No cloud save to download");
    return;
  }
  std::optional<std::vector<std::uint8_t>> cloudBytes = DecodeBase64(*cloudText);
  if (!cloudBytes) {
    Debug::LogWarning("services: the cloud save is not Base64 text; the progress stays as it is");
    return;
  }
  Debug::Log("Comparing Data..");
  // The local record is captured now, so progress made during the comparison's waits is not
  // weighed. The coroutine takes both byte arrays by value because it outlives this call and its
  // locals.
  StartCoroutine(DelayedParsingCompare(std::move(*cloudBytes), PlayerData::GetAndroidData()));
}

// The richer side wins; a tie goes to neither, so equal progress never moves.
Routine UniversalGameServicesManager::DelayedParsingCompare(std::vector<std::uint8_t> cloudBytes,
                                                            std::vector<std::uint8_t> localBytes) {
  std::string error;
  Debug::Log("Deserialize Data. Length : " + std::to_string(cloudBytes.size()));
  const std::optional<PlayerData::AndroidData> cloud = android_data::Parse(cloudBytes, &error);
  if (!cloud) {
    Debug::LogWarning("services: the cloud save is no progress record (" + error + "); the progress stays as it is");
    co_return;
  }
  // Spreads the two parses over time; with the second wait below, the comparison takes at least 1
  // second from start to verdict.
  co_await WaitForSeconds{kParseWaitSeconds};
  Debug::Log("Deserialize Data. Length : " + std::to_string(localBytes.size()));
  const std::optional<PlayerData::AndroidData> local = android_data::Parse(localBytes, &error);
  if (!local) {
    Debug::LogError("services: the local progress does not read back as a record (" + error + "); nothing compared");
    co_return;
  }
  co_await WaitForSeconds{kParseWaitSeconds};
  // The whole choice rests on one figure per side. Cloud 1200 against local 900 applies the cloud
  // save, 900 against 1200 uploads the local one, and 900 against 900 changes nothing.
  const int cloudAsset = PlayerData::CalculateAsset(*cloud);
  Debug::Log("Local DATA : ");
  const int localAsset = PlayerData::CalculateAsset(*local);
  Debug::Log("Asset Compare : " + std::to_string(cloudAsset) + " vs " + std::to_string(localAsset));
  if (localAsset < cloudAsset) {
    Debug::Log("CLOUD data has Higher Asset. Applying..");
    // Hands over the raw bytes, not the record parsed above. They are moved, so cloudBytes must
    // not be read after this line.
    StartCoroutine(PlayerData::ParseAndroidData(std::move(cloudBytes), true));
  } else if (cloudAsset < localAsset) {
    Debug::Log("LOCAL Data has Higher Asset. Uploading local data..");
    // Stores the same bytes that were just compared, not a fresh record, and synchronises only if
    // the store took them. This path skips UploadCloudSave and its delay.
    if (Kit().SetString(kCloudSaveKey, EncodeBase64(localBytes))) Kit().Synchronize();
  } else {
    Debug::Log("CLOUD and LOCAL Data has the same asset");
  }
}

// --- upload ---

// The upload overwrites the cloud save whatever it holds: only the first
// synchronisation's comparison lets cloud progress win.
void UniversalGameServicesManager::UploadCloudSave() {
  Debug::Log("Upload of the cloud save requested");
  if (!serviceInitialized) {
    Debug::Log(kNotUploading);
    return;
  }
  const std::vector<std::uint8_t> bytes = PlayerData::GetAndroidData();
  // Kept in a member because the delayed method takes no arguments. A second request before the
  // delay ends replaces the text, so a call that fires after that stores the newer record. Base64
  // turns 3 bytes into 4 characters: 3000 bytes become 4000.
  uploadPreparation = EncodeBase64(bytes);
  Debug::Log("Data Byte[] length : " + std::to_string(bytes.size()));
  Debug::Log("Data String length : " + std::to_string(uploadPreparation.size()));
  Invoke(kPrepareUploadComplete, kUploadDelaySeconds);
}

void UniversalGameServicesManager::PrepareUploadComplete() {
  // Checked again because the sign-in can be lost during the delay; the prepared text is then not
  // stored.
  if (!serviceInitialized) {
    Debug::Log(kNotUploading);
    return;
  }
  // Synchronises only when the kit accepted the text, so a refused write does not start a
  // synchronisation.
  if (Kit().SetString(kCloudSaveKey, uploadPreparation)) Kit().Synchronize();
}
