#include "services/UniversalGameServicesManager.h"

#include "platform/handle.h"
#include "platform/log.h"
#include "platform/scene.h"

using namespace platform;

namespace {

Ref<UniversalGameServicesManager> liveInstance;  // clears itself when the object goes

}  // namespace

UniversalGameServicesManager::UniversalGameServicesManager() {}

UniversalGameServicesManager::~UniversalGameServicesManager() = default;

UniversalGameServicesManager* UniversalGameServicesManager::Instance() { return liveInstance.get(); }

ServicesKit& UniversalGameServicesManager::Kit() { return Services::Current(); }

// A second manager (a scene that made its own) goes at once; the first one lives on.
bool UniversalGameServicesManager::BeforeAwake() {
  if (liveInstance && liveInstance.get() != this) {
    Destroy(&gameObject());
    return false;
  }
  liveInstance = this;
  return true;
}
void UniversalGameServicesManager::OnEnable() {}
void UniversalGameServicesManager::OnDisable() {}
void UniversalGameServicesManager::Start() {}
void UniversalGameServicesManager::OnDestroy() {}
void UniversalGameServicesManager::SignIn(bool) {}
void UniversalGameServicesManager::UploadCloudSave() {}
void UniversalGameServicesManager::DownloadCloudSave(std::optional<std::string>) {}
void UniversalGameServicesManager::OnAuthStatusChanged(const AuthStatus&) {}
void UniversalGameServicesManager::OnSynchronizeCompleted(bool) {}
void UniversalGameServicesManager::RunFirstSyncCheck() {}
Routine UniversalGameServicesManager::DelayedParsingCompare(std::vector<std::uint8_t>, std::vector<std::uint8_t>) {
  co_return;
}
void UniversalGameServicesManager::PrepareUploadComplete() {}
void UniversalGameServicesManager::OpenPendingView() {}
void UniversalGameServicesManager::InstallProgressHooks() {}
