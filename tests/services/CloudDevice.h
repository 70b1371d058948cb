// The desktop's real game services in a test: this device's kit installed as the
// launcher installs it, and another device of the same player on the same cloud folder,
// which signs in, leaves a cloud save or reads the one there through its own kit.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/base64.h"
#include "platform/content_folder.h"
#include "platform/engine.h"
#include "platform/local/local_services.h"
#include "platform/services.h"
#include "progress/AndroidDataFile.h"
#include "scenes/VehicleContent.h"

namespace cloud_test {

inline constexpr int kAnswerFrames = 600;  // frames a kit gets to answer before the test gives up

inline platform::local::LocalServicesConfig KitConfig(const std::filesystem::path& dataDir,
                                                      const std::filesystem::path& cloudDir) {
  return {dataDir.string(), cloudDir.string(),
          (platform::ContentFolder() / "local_services.json").string()};
}

// This device's kit; install it before the first scene so the manager hears its events.
inline void InstallLocalKit(platform::Engine& engine, const std::filesystem::path& dataDir,
                            const std::filesystem::path& cloudDir) {
  engine.Get<platform::Services>().Install(platform::local::MakeLocalServices(engine, KitConfig(dataDir, cloudDir)));
}

inline std::string CloudTextOf(const PlayerData::AndroidData& record) {
  return platform::EncodeBase64(android_data::Serialize(record));
}

// The cloud text as a record, or nothing when it is none.
inline std::optional<PlayerData::AndroidData> RecordOf(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const auto bytes = platform::DecodeBase64(*text);
  return bytes ? android_data::Parse(*bytes, nullptr) : std::nullopt;
}

// Another phone of the same player: its own data folder, the shared cloud folder.
class OtherDevice {
 public:
  OtherDevice(platform::Engine& engine, const std::filesystem::path& dataDir, const std::filesystem::path& cloudDir)
      : engine_(engine), kit_(platform::local::MakeLocalServices(engine, KitConfig(dataDir, cloudDir))) {
    kit_->synchronizeCompleted.Subscribe([this](bool success) { synchronised_ = success; });
    kit_->Authenticate(false);
    for (int frame = 0; frame < kAnswerFrames && !kit_->Authenticated(); ++frame) engine_.Frame(1.0 / 60.0);
    EXPECT_TRUE(kit_->Authenticated()) << "the other device did not sign in";
  }

  // Leaves `text` as the cloud save, synchronised.
  void Store(const std::string& text) {
    ASSERT_TRUE(kit_->SetString("PlayerData", text));
    Synchronise();
  }
  // The cloud save as this device sees it after a synchronisation.
  std::optional<std::string> Read() {
    Synchronise();
    return kit_->GetString("PlayerData");
  }

 private:
  void Synchronise() {
    synchronised_.reset();
    kit_->Synchronize();
    for (int frame = 0; frame < kAnswerFrames && !synchronised_; ++frame) engine_.Frame(1.0 / 60.0);
    EXPECT_EQ(synchronised_, true) << "the other device's synchronisation failed";
  }

  platform::Engine& engine_;
  std::unique_ptr<platform::ServicesKit> kit_;
  std::optional<bool> synchronised_;
};

}  // namespace cloud_test
