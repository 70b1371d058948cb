// A GUI scene with the local ad network installed as the game installs it, the house
// ads of the content folder, and the faults file the test writes into the data folder.
#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "platform/ads_sdk.h"
#include "platform/content_folder.h"
#include "platform/local/local_ads.h"
#include "platform/gui_test_scene.h"

class LocalAdsTest : public GuiTest {
 protected:
  static constexpr int kMaxAnswerFrames = 600;  // ten seconds of 60 Hz frames

  // Writes `faults` as the data folder's faults file (none when empty) and installs the network.
  void Install(const std::string& faults = "") {
    if (!faults.empty()) std::ofstream(dataDir / "services_faults.json") << faults;
    platform::local::LocalAdsConfig config;
    config.dataDir = dataDir.string();
    config.definitionsPath = (platform::ContentFolder() / "ads" / "house_ads.json").string();
    engine.Get<platform::AdsSdk>().Install(platform::local::MakeLocalAdNetwork(engine, config));
  }
  // Frames for `seconds` of real time: a full-screen ad holds game time still, so
  // `Advance`, which counts game time, would never get there.
  void StepReal(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
  static platform::AdNetwork& network() { return platform::AdsSdk::Current(); }

  struct LoadAnswer {
    bool answered = false;
    std::unique_ptr<platform::FullScreenAd> ad;
    std::string error;
  };
  // Asks for an ad; the answer lands in the returned record when it comes.
  std::shared_ptr<LoadAnswer> RequestAd(platform::AdFormat format) {
    auto answer = std::make_shared<LoadAnswer>();
    network().Load(format, "unit", [answer](std::unique_ptr<platform::FullScreenAd> ad, const std::string& error) {
      answer->answered = true;
      answer->ad = std::move(ad);
      answer->error = error;
    });
    return answer;
  }
  // Frames until `done` holds (at most kMaxAnswerFrames); whether it came to hold.
  template <class Done>
  bool StepUntil(Done done) {
    for (int i = 0; i < kMaxAnswerFrames && !done(); ++i) Step();
    return done();
  }
  std::unique_ptr<platform::FullScreenAd> LoadAd(platform::AdFormat format) {
    auto answer = RequestAd(format);
    EXPECT_TRUE(StepUntil([&] { return answer->answered; }));
    EXPECT_EQ(answer->error, "");
    return std::move(answer->ad);
  }
};
