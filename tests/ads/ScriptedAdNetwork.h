// An ad network whose answers the test gives: loads wait until `AnswerLoads`, a shown
// ad until the test earns, closes or fails it. It stands where a phone's SDK stands, so
// everything above it (provider, manager, buttons) is the game's own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads_sdk.h"
#include "platform/engine.h"

namespace ads_test {

class ScriptedAdNetwork;

class ScriptedAd : public platform::FullScreenAd {
 public:
  ScriptedAd(ScriptedAdNetwork& network, platform::AdFormat adFormat) : format(adFormat), network_(network) {}
  void Show() override;
  void Destroy() override { destroyed = true; }

  platform::AdFormat format;
  bool shown = false, destroyed = false;

 private:
  ScriptedAdNetwork& network_;
};

// What became of one banner view; it outlives the view, which its owner deletes.
struct BannerRecord {
  platform::BannerPlace place;
  int loads = 0;
  bool visible = false, destroyed = false;
};

class ScriptedBanner : public platform::BannerView {
 public:
  explicit ScriptedBanner(std::shared_ptr<BannerRecord> record) : record_(std::move(record)) {}
  void Load() override {
    ++record_->loads;
    if (loaded) loaded();
  }
  void Show() override { record_->visible = true; }
  void Hide() override { record_->visible = false; }
  void Destroy() override { record_->destroyed = true; }

 private:
  std::shared_ptr<BannerRecord> record_;
};

class ScriptedAdNetwork : public platform::AdNetwork {
 public:
  struct Request {
    platform::AdFormat format;
    std::string adUnitId;
    platform::AdLoaded done;
  };

  // Installs a fresh one in the engine; the engine owns it.
  static ScriptedAdNetwork& Install(platform::Engine& engine) {
    auto network = std::make_unique<ScriptedAdNetwork>();
    ScriptedAdNetwork& installed = *network;
    engine.Get<platform::AdsSdk>().Install(std::move(network));
    return installed;
  }

  void Initialize(std::function<void()> completed, std::function<void(const std::string&)> failed) override {
    initialized = std::move(completed);
    initFailed = std::move(failed);
  }
  void Load(platform::AdFormat format, std::string_view adUnitId, platform::AdLoaded done) override {
    requests.push_back({format, std::string(adUnitId), std::move(done)});
    allRequests.push_back({format, std::string(adUnitId), {}});
  }
  std::unique_ptr<platform::BannerView> CreateBanner(std::string_view, platform::BannerPlace at) override {
    banners.push_back(std::make_shared<BannerRecord>(BannerRecord{at}));
    return std::make_unique<ScriptedBanner>(banners.back());
  }

  void CompleteInit() {
    if (auto done = std::move(initialized)) done();
  }
  void FailInit(const std::string& message) {
    if (auto failed = std::move(initFailed)) failed(message);
  }
  // Every waiting load gets an ad, or `error` when it is not empty.
  // An ad the provider let go of may go with an answer, so the shown ones are forgotten.
  void AnswerLoads(const std::string& error = {}) {
    shownAds.clear();
    auto waiting = std::move(requests);
    requests.clear();
    for (Request& request : waiting) {
      if (error.empty()) {
        request.done(std::make_unique<ScriptedAd>(*this, request.format), {});
      } else {
        request.done(nullptr, error);
      }
    }
  }
  std::size_t RequestsFor(platform::AdFormat format) const {
    std::size_t count = 0;
    for (const Request& request : allRequests) count += request.format == format ? 1 : 0;
    return count;
  }

  // The ad on show now (the last one shown).
  ScriptedAd* OnShow() const { return shownAds.empty() ? nullptr : shownAds.back(); }
  void Earn() {
    if (OnShow()->earned) OnShow()->earned();
  }
  void Close() { OnShow()->closed(); }
  void FailShow(const std::string& message) { OnShow()->showFailed(message); }

  std::function<void()> initialized;
  std::function<void(const std::string&)> initFailed;
  std::vector<Request> requests;     // waiting for an answer
  std::vector<Request> allRequests;  // every load asked for, in order (without answers)
  std::vector<ScriptedAd*> shownAds;  // since the last answer
  int shows = 0;
  std::vector<std::shared_ptr<BannerRecord>> banners;
};

inline void ScriptedAd::Show() {
  shown = true;
  network_.shownAds.push_back(this);
  ++network_.shows;
}

}  // namespace ads_test
