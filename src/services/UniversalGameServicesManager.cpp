#include "services/UniversalGameServicesManager.h"

#include "platform/log.h"

using namespace platform;

namespace {

UniversalGameServicesManager* liveInstance = nullptr;

}  // namespace

UniversalGameServicesManager::UniversalGameServicesManager() {}

UniversalGameServicesManager::~UniversalGameServicesManager() {
  if (liveInstance == this) liveInstance = nullptr;
}

UniversalGameServicesManager* UniversalGameServicesManager::Instance() { return liveInstance; }

ServicesKit& UniversalGameServicesManager::Kit() { return Services::Current(); }

bool UniversalGameServicesManager::BeforeAwake() { return true; }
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
