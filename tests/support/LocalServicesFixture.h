// The desktop's own services kit on scratch folders: each "device" has a data folder of
// its own, and all of them share one cloud folder, as two games pointed at one
// --cloud-dir do. The engine's data folder is the first device.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/content_folder.h"
#include "platform/local/local_services.h"
#include "platform/services.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"

class LocalServicesTest : public EngineTest {
 public:  // tables of cases call these from outside the fixture
  // A kit for the device whose data folder is `deviceDir` (the engine's own when empty).
  std::unique_ptr<platform::ServicesKit> MakeKit(const std::filesystem::path& deviceDir = {}) {
    platform::local::LocalServicesConfig config;
    config.dataDir = (deviceDir.empty() ? dataDir : deviceDir).string();
    config.cloudDir = cloudDir.string();
    config.definitionsPath = (platform::ContentFolder() / "local_services.json").string();
    return platform::local::MakeLocalServices(engine, config);
  }

  // A kit for the engine's data folder, installed as the engine's services kit.
  platform::ServicesKit& InstallKit() {
    engine.Get<platform::Services>().Install(MakeKit());
    return engine.Get<platform::Services>().kit();
  }

  // Another device's data folder, made empty; `accountName` set writes its account file.
  std::filesystem::path Device(const std::string& name, const std::string& accountName = {}) {
    const std::filesystem::path folder = scratch / name;
    std::filesystem::create_directories(folder);
    if (!accountName.empty()) WriteFile(folder / "account.json", R"({"name": ")" + accountName + R"("})");
    return folder;
  }

  static void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }

  // The faults a kit made afterwards on `deviceDir` (the engine's own when empty) shows.
  void WriteFaults(const std::string& json, const std::filesystem::path& deviceDir = {}) {
    WriteFile((deviceDir.empty() ? dataDir : deviceDir) / "services_faults.json", json);
  }

  // Runs frames until `done` holds; false when it still does not after `maxFrames`.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 10) {
    for (int frame = 0; frame < maxFrames && !done(); ++frame) Step();
    return done();
  }

  // Signs `kit` in and waits for the answer; true when it succeeded.
  bool SignIn(platform::ServicesKit& kit) {
    bool answered = false;
    const auto id = kit.authStatusChanged.Subscribe([&](const platform::AuthStatus&) { answered = true; });
    kit.Authenticate(false);
    StepUntil([&] { return answered; });
    kit.authStatusChanged.Unsubscribe(id);
    return kit.Authenticated();
  }

  // Synchronises `kit` and waits for the answer; its success flag, none without an answer.
  std::optional<bool> Synchronize(platform::ServicesKit& kit) {
    std::optional<bool> result;
    const auto id = kit.synchronizeCompleted.Subscribe([&](bool success) { result = success; });
    kit.Synchronize();
    StepUntil([&] { return result.has_value(); });
    kit.synchronizeCompleted.Unsubscribe(id);
    return result;
  }

  ScratchFolder scratch{"localkit"};
  std::filesystem::path cloudDir = scratch / "cloud";
};
