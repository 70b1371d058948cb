/*
 * Reads the tutorial's JSON description into a TutorialContent, checking ranges, text lengths and
 * list sizes on the way. Load hands a reading function to LoadContentFile, and that function walks
 * the root object field by field, passing nested blocks to the small readers above it. Each nested
 * object is finished once its last field has been read. The two path functions say where the
 * description and its track module lie under a content folder.
 */
#include "scenes/tutorial/TutorialContent.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "scenes/ContentJson.h"
#include "tutorial/TutorialTrigger.h"

namespace fs = std::filesystem;

namespace {

// Serves as both the lower and the upper bound of the version field, so a file with version 0 or 2
// is refused.
constexpr int kFormatVersion = 1;
constexpr std::size_t kMaxDepth = 4;  // root > overlay > box > field
constexpr float kMaxTrackMetres = 2000;
constexpr float kMaxBoxMetres = 100;
constexpr float kMaxGuiUnits = 4000;
constexpr std::size_t kMaxHidden = 40;
constexpr std::size_t kMaxTextBytes = 80;

constexpr std::array<std::string_view, 3> kTriggerNames = {
    TutorialTrigger::kBackwardTrigger, TutorialTrigger::kAirtimeTrigger, TutorialTrigger::kFinishTrigger};

TutorialContent::Trigger ReadTrigger(ContentObject& entry) {
  TutorialContent::Trigger trigger;
  trigger.name = entry.Name("name");
  const bool known = std::find(kTriggerNames.begin(), kTriggerNames.end(), trigger.name) != kTriggerNames.end();
  // A misspelt name is reported at its own entry here, before Load checks that the set of triggers
  // is complete.
  entry.Require(known, "name", "is not a tutorial trigger");
  trigger.z = entry.Float("z", 0, kMaxTrackMetres);
  trigger.length = entry.Float("length", 0.1f, kMaxBoxMetres);
  // May be negative, which lets a box begin below the surface: above -1 with height 3 reaches from
  // 1 metre under the track to 2 metres over it.
  trigger.above = entry.Float("above", -kMaxBoxMetres, kMaxBoxMetres);
  trigger.height = entry.Float("height", 0.1f, kMaxBoxMetres);
  entry.Finish();
  return trigger;
}

TutorialContent::Box ReadBox(ContentObject& overlay, std::string_view key) {
  ContentObject box = overlay.Object(key);
  TutorialContent::Box read;
  read.x = box.Float("x", -kMaxGuiUnits, kMaxGuiUnits);
  read.y = box.Float("y", -kMaxGuiUnits, kMaxGuiUnits);
  read.width = box.Float("width", 1, kMaxGuiUnits);
  read.height = box.Float("height", 1, kMaxGuiUnits);
  box.Finish();
  return read;
}

void ReadOverlay(ContentObject& root, TutorialContent& tutorial) {
  ContentObject overlay = root.Object("overlay");
  tutorial.textSize = overlay.Float("textSize", 8, 200);
  tutorial.instruction = ReadBox(overlay, "instruction");
  tutorial.inAir = ReadBox(overlay, "inAir");
  tutorial.okButton = ReadBox(overlay, "okButton");
  tutorial.arrow = ReadBox(overlay, "arrow");
  overlay.Finish();
}

}  // namespace

ContentLoad<TutorialContent> TutorialContent::Load(const fs::path& file) {
  const auto read = [](ContentObject& root, TutorialContent& tutorial, ContentErrors&) {
    root.Require(root.Int("version", kFormatVersion, kFormatVersion) == kFormatVersion, "version", "unsupported");
    tutorial.look = root.Name("look");
    tutorial.track = root.Identifier("track");
    ContentObject spawn = root.Object("spawn");
    tutorial.spawnZ = spawn.Float("z", 0, kMaxTrackMetres);
    tutorial.spawnHeight = spawn.Float("height", 0, 10);
    spawn.Finish();
    tutorial.keyHints = root.Bool("keyHints");
    tutorial.guidedAirRotationSpeed = root.Float("guidedAirRotationSpeed", 0, 100);
    tutorial.sound = root.Identifier("sound");
    tutorial.inAirHint = root.Text("inAirHint", 1, kMaxTextBytes);
    // The list must hold exactly as many entries as there are known names. Together with the check
    // below this rules out duplicates: two airtime boxes and one finish box make three entries,
    // but the backward one is then missing and the file fails.
    for (ContentObject& entry : root.List("triggers", kTriggerNames.size(), kTriggerNames.size())) {
      tutorial.triggers.push_back(ReadTrigger(entry));
    }
    for (std::string_view name : kTriggerNames) {
      const bool placed = std::any_of(tutorial.triggers.begin(), tutorial.triggers.end(),
                                      [name](const Trigger& trigger) { return trigger.name == name; });
      root.Require(placed, "triggers", "must place " + std::string(name));
    }
    for (ContentObject& entry : root.List("hiddenHud", 0, kMaxHidden)) {
      tutorial.hiddenHud.push_back(entry.Name("name"));
      entry.Finish();
    }
    ReadOverlay(root, tutorial);
  };
  return LoadContentFile<TutorialContent>(file, kMaxFileBytes, kMaxDepth, read);
}

fs::path TutorialContent::File(const fs::path& contentDir) { return contentDir / "tutorial" / "tutorial.json"; }

// Depends on the track name that Load fills in, so call it on loaded content.
fs::path TutorialContent::TrackFile(const fs::path& contentDir) const {
  return contentDir / "tutorial" / (track + ".json");
}
