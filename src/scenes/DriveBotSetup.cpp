/*
 * Reads the bot's tuning from JSON, turns a mode name into a mode, and creates the bot. The tuning
 * is loaded before any object exists, so a bad file leaves nothing behind in the scene.
 */
#include "scenes/DriveBotSetup.h"

#include "platform/log.h"
#include "platform/scene.h"
#include "scenes/ContentJson.h"

namespace {

constexpr int kFormatVersion = 1;
constexpr std::size_t kMaxDepth = 2;

// Ties each JSON field to its allowed minimum and maximum and to the member it fills; a new tuning
// number needs just one more row.
constexpr NumberField<DriveBotTuning> kTuningFields[] = {
    {"noseUpLimit", 0, 90, &DriveBotTuning::noseUpLimit},
    {"brakeNoseUpLimit", 0, 180, &DriveBotTuning::brakeNoseUpLimit},
    {"noseDownLimit", 0, 90, &DriveBotTuning::noseDownLimit},
    {"airDeadband", 0, 90, &DriveBotTuning::airDeadband},
    {"lookaheadSeconds", 0, 2, &DriveBotTuning::lookaheadSeconds},
    {"probeLength", 1, 1000, &DriveBotTuning::probeLength},
};

}  // namespace

ContentLoad<DriveBotTuning> DriveBotSetup::LoadTuning(const std::filesystem::path& file) {
  const auto read = [](ContentObject& root, DriveBotTuning& t, ContentErrors& errors) {
    root.Int("version", kFormatVersion, kFormatVersion);
    root.ReadNumbers(t, kTuningFields);
    // The comparison is skipped once a read has failed, because the two limits may then not be the
    // file's values. Limits of 60 and 60 pass; a brake limit of 45 under a nose limit of 60 is an
    // error.
    root.Require(errors.failed() || t.brakeNoseUpLimit >= t.noseUpLimit, "brakeNoseUpLimit",
                 "must not be below noseUpLimit");
  };
  return LoadContentFile<DriveBotTuning>(file, kMaxFileBytes, kMaxDepth, read);
}

// The match is exact and case-sensitive, so "Smart" gives nothing.
std::optional<DriveBot::Mode> DriveBotSetup::ModeNamed(std::string_view name) {
  if (name == "throttle") return DriveBot::Mode::Throttle;
  if (name == "smart") return DriveBot::Mode::Smart;
  return std::nullopt;
}

DriveBot* DriveBotSetup::Add(DriveBot::Mode mode, const std::filesystem::path& contentDir) {
  const ContentLoad<DriveBotTuning> tuning = LoadTuning(contentDir / "bots" / "drivebot.json");
  if (!tuning.ok()) {
    platform::Debug::LogError("drive bot: " + tuning.error);
    return nullptr;
  }
  platform::GameObject* object = platform::GameObject::Create("DriveBot");
  platform::DontDestroyOnLoad(object);
  auto* bot = object->AddComponent<DriveBot>();
  bot->mode = mode;
  bot->tuning = tuning.value;
  return bot;
}
