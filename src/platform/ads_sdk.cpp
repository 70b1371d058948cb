/*
 * Answers ad requests when no network is installed: initialising succeeds, loading fails, both
 * inside the call itself.
 */
#include "platform/ads_sdk.h"

#include "platform/log.h"

namespace platform {

namespace {

constexpr const char* kNoNetwork = "no ad network";

// A banner that never loads: there is no network to fill it.
class AbsentBanner : public BannerView {
 public:
  // loadFailed has to be set before Load, since the answer comes at once.
  void Load() override {
    if (loadFailed) loadFailed(kNoNetwork);
  }
  void Show() override {}
  void Hide() override {}
  void Destroy() override {}
};

}  // namespace

void AdNetwork::Initialize(std::function<void()> completed, std::function<void(const std::string&)> /*failed*/) {
  if (completed) completed();
}

// `done` runs before this returns, so whatever it touches must be ready beforehand.
void AdNetwork::Load(AdFormat, std::string_view adUnitId, AdLoaded done) {
  Debug::Log("ads: " + std::string(kNoNetwork) + "; nothing loads for " + std::string(adUnitId));
  if (done) done(nullptr, kNoNetwork);
}

std::unique_ptr<BannerView> AdNetwork::CreateBanner(std::string_view, BannerPlace) {
  return std::make_unique<AbsentBanner>();
}

AdsSdk::AdsSdk(Engine& /*engine*/) : network_(std::make_unique<AdNetwork>()) {}

AdsSdk::~AdsSdk() = default;

// Ignoring null keeps network_ always set, which network() relies on. Installing destroys the
// previous network, so references from Current() must not be kept across it.
void AdsSdk::Install(std::unique_ptr<AdNetwork> network) {
  if (network) network_ = std::move(network);
}

AdNetwork& AdsSdk::Current() { return Engine::Current().Get<AdsSdk>().network(); }

}  // namespace platform
