/*
 * Loads the shipped sound recipes, and edited copies of them, through SoundBank::Load and checks
 * the clips that come out or the error that names the bad field. Tests that need a changed recipe
 * parse the shipped file, edit the JSON in memory, write it to the fixture's scratch folder and
 * load that copy, so the shipped file is only ever read. A loaded clip has a name and a length but
 * no samples until Synthesise has run, so the tests that measure sound call it first.
 */
#include "scenes/SoundBank.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content_folder.h"
#include "support/SignalAnalysis.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using nlohmann::json;
namespace sa = signal_analysis;

namespace {

const fs::path kSoundFile = platform::ContentFolder() / "sounds" / "sounds.json";

json GameSounds() { return json::parse(std::ifstream(kSoundFile)); }

// Returns a reference into `sounds`, so an edit through it changes the document that is dumped
// afterwards. A name that is absent throws, which ends the test instead of letting it edit the
// wrong clip.
json& ClipNamed(json& sounds, const std::string& name) {
  for (json& clip : sounds["clips"]) {
    if (clip["name"] == name) return clip;
  }
  throw std::runtime_error("no clip " + name);
}

class SoundBankTest : public ::testing::Test {
 protected:
  ContentLoad<SoundBank> LoadText(const std::string& text) {
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before Load opens the file. Binary mode keeps the byte count exact, which the size limit
    // test relies on.
    std::ofstream(dir_ / "sounds.json", std::ios::binary) << text;
    return SoundBank::Load(dir_ / "sounds.json");
  }

  ScratchFolder dir_{"sounds"};
};

TEST_F(SoundBankTest, EveryClipTheGameNamesLoadsWithTheLengthOfItsRecipe) {
  const ContentLoad<SoundBank> bank = SoundBank::Load(kSoundFile);
  ASSERT_TRUE(bank.ok()) << bank.error;
  for (std::string_view name : kGameClips) {
    const platform::AudioClipRef clip = bank.value.Clip(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->name, name);
    EXPECT_NEAR(clip->length, bank.value.Recipe(name)->lengthSeconds, 1e-4f) << name;
    EXPECT_TRUE(clip->samples.empty()) << name << ": made before anyone asked";
  }
  // An unknown name is no error: the lookup gives an empty reference, and the caller has to test
  // for it.
  EXPECT_FALSE(bank.value.Clip("no_such_clip"));
}

TEST_F(SoundBankTest, SynthesisedClipsAreAudibleAndFitTheirLength) {
  const ContentLoad<SoundBank> bank = SoundBank::Load(kSoundFile);
  ASSERT_TRUE(bank.ok()) << bank.error;
  bank.value.Synthesise();
  for (std::string_view name : kGameClips) {
    const platform::AudioClip& clip = *bank.value.Clip(name);
    // Rounding to the nearest sample matters because length is a float: a product that lands just
    // below a whole number would lose one sample if it were cut off.
    EXPECT_EQ(clip.samples.size(), static_cast<std::size_t>(std::lround(clip.length * platform::kSynthRate))) << name;
    EXPECT_GT(sa::Rms(clip.samples), 0.02f) << name;
    EXPECT_LE(sa::Peak(clip.samples), 0.8f + 1e-4f) << name;
    // A one-shot clip has to end near zero, since stopping on a larger value is heard as a click.
    // A loop runs on into its own start, so its last sample is left free.
    if (!bank.value.Recipe(name)->loop) {
      EXPECT_LT(std::abs(clip.samples.back()), 1e-3f) << name;
    }
  }
}

TEST_F(SoundBankTest, TheCoinIsABrightPingAndTheEngineALowHum) {
  const ContentLoad<SoundBank> bank = SoundBank::Load(kSoundFile);
  ASSERT_TRUE(bank.ok()) << bank.error;
  bank.value.Synthesise();
  const auto& coin = bank.value.Clip("coin")->samples;
  const auto& engine = bank.value.Clip("engine")->samples;
  EXPECT_GT(sa::DominantHz(coin, platform::kSynthRate, 100, 8000), 900);
  EXPECT_LT(sa::DominantHz(engine, platform::kSynthRate, 20, 2000), 200);
  EXPECT_TRUE(bank.value.Recipe("engine")->loop);
  EXPECT_TRUE(bank.value.Recipe("music")->loop);
}

TEST_F(SoundBankTest, AVoiceVariantIsTheSameGestureHigherUp) {
  const ContentLoad<SoundBank> bank = SoundBank::Load(kSoundFile);
  ASSERT_TRUE(bank.ok()) << bank.error;
  for (const auto& [base, variant] : {std::pair{"yeah", "yeah_girl"}, std::pair{"laugh", "laugh_girl"}}) {
    const platform::SynthRecipe& low = *bank.value.Recipe(base);
    const platform::SynthRecipe& high = *bank.value.Recipe(variant);
    ASSERT_EQ(low.parts.size(), high.parts.size());
    // The length is compared exactly: a variant raises the pitch and the filter but must not
    // shorten the gesture. With a base note at 200 Hz, the variant's has to start above 280 Hz.
    EXPECT_EQ(low.lengthSeconds, high.lengthSeconds);
    EXPECT_GT(high.parts[0].notes[0].startHz, 1.4f * low.parts[0].notes[0].startHz) << variant;
    EXPECT_GT(high.parts[0].filter.startHz, low.parts[0].filter.startHz) << variant;
  }
}

TEST_F(SoundBankTest, APatternBecomesTimedNotes) {
  json sounds = GameSounds();
  json& coin = ClipNamed(sounds, "coin");
  coin["length"] = 2.5;
  // Each token takes one 0.25 s step. a4 starts at 0.5 and "-" stretches it to 0.5 s, "." is a
  // silent step, "|" takes no time, and c#5 falls on the fourth step at 0.5 + 3 * 0.25 = 1.25. One
  // pass lasts 1 s, so the repeat puts the notes at 1.5 and 2.25, and the last one ends at 2.5,
  // the clip's length.
  coin["parts"] = json::array({{{"wave", "sine"},
                                {"pattern", {{"at", 0.5}, {"step", 0.25}, {"repeat", 2}, {"notes", "a4 - . | c#5"}}}}});
  const ContentLoad<SoundBank> bank = LoadText(sounds.dump());
  ASSERT_TRUE(bank.ok()) << bank.error;
  const std::vector<platform::SynthNote>& notes = bank.value.Recipe("coin")->parts[0].notes;
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_FLOAT_EQ(notes[0].startSeconds, 0.5f);
  EXPECT_FLOAT_EQ(notes[0].lengthSeconds, 0.5f);
  EXPECT_NEAR(notes[0].startHz, 440, 0.01f);
  EXPECT_FLOAT_EQ(notes[1].startSeconds, 1.25f);
  // c#5 lies four semitones above a4: 440 * 2^(4/12) = 554.37.
  EXPECT_NEAR(notes[1].startHz, 554.37f, 0.01f);
  EXPECT_FLOAT_EQ(notes[2].startSeconds, 1.5f);
  EXPECT_FLOAT_EQ(notes[3].startSeconds, 2.25f);
}

// One way to spoil the shipped sounds: `edit` changes a parsed copy in place, and `error` is a
// piece of the message that must come back.
struct Refusal {
  const char* what;
  std::function<void(json&)> edit;
  const char* error;
};

TEST_F(SoundBankTest, RefusesBadRecipesNamingTheFileAndTheField) {
  // Most edits address clips by position, so they depend on the order in the shipped file:
  // clips[2] is the coin, clips[0] has a pattern in its first part, and "thunder" comes last. When
  // a name is given twice, the later clip is blamed, so renaming clips[3] to "coin" reports
  // clips[3].
  const Refusal cases[] = {
      {"unknown wave", [](json& s) { s["clips"][2]["parts"][0]["wave"] = "organ"; },
       "sounds.json: clips[2].parts[0].wave: must be one of sine, square, saw, triangle, noise"},
      {"missing length", [](json& s) { s["clips"][2].erase("length"); }, "sounds.json: clips[2].length: missing"},
      {"misspelt key", [](json& s) { s["clips"][2]["peek"] = 0.5; }, "sounds.json: clips[2].peek: unknown key"},
      {"too loud", [](json& s) { s["clips"][2]["peak"] = 2; }, "sounds.json: clips[2].peak: must be between"},
      {"inaudible pitch", [](json& s) { s["clips"][0]["parts"][0]["pattern"]["notes"] = "c3 q9"; },
       "sounds.json: clips[0].parts[0].pattern.notes: \"q9\" is no note"},
      {"hold after a rest", [](json& s) { s["clips"][0]["parts"][0]["pattern"]["notes"] = ". -"; },
       "sounds.json: clips[0].parts[0].pattern.notes: \"-\" holds nothing"},
      {"strike without a pitch", [](json& s) { s["clips"][0]["parts"][0]["pattern"]["notes"] = "x"; },
       "sounds.json: clips[0].parts[0].pattern.notes: \"x\" needs the pattern's \"hz\""},
      {"tone and pattern", [](json& s) { s["clips"][0]["parts"][0]["tone"] = {{"at", 0}, {"length", 1}, {"hz", 100}}; },
       "sounds.json: clips[0].parts[0].tone: give either a tone or a pattern"},
      {"note past the end", [](json& s) { s["clips"][2]["length"] = 0.05; },
       "sounds.json: clips[2].parts[0].pattern.notes: start after the clip's end"},
      {"name twice", [](json& s) { s["clips"][3]["name"] = "coin"; }, "sounds.json: clips[3].name: \"coin\" is given twice"},
      {"variant of nothing", [](json& s) { ClipNamed(s, "yeah_girl")["like"] = "whistle"; }, "like: names no clip before this one"},
      {"a clip the game plays is missing", [](json& s) { s["clips"].erase(s["clips"].size() - 1); },
       "sounds.json: clips: no clip named \"thunder\""},
  };
  for (const Refusal& c : cases) {
    // Parsed afresh for each case, so that one edit can't leak into the next and hide its error.
    json sounds = GameSounds();
    ASSERT_EQ(sounds["clips"][2]["name"], "coin");
    c.edit(sounds);
    const ContentLoad<SoundBank> bank = LoadText(sounds.dump());
    EXPECT_NE(bank.error.find(c.error), std::string::npos) << c.what << ": " << bank.error;
    EXPECT_EQ(bank.value.size(), 0u) << c.what;
  }
}

TEST_F(SoundBankTest, RefusesFilesThatAreNoSoundContent) {
  EXPECT_NE(LoadText("{\"clips\": [").error.find("sounds.json: (file): not valid JSON"), std::string::npos);
  // Blanks alone are not valid JSON either, so getting the size message shows that the length is
  // judged before the text is parsed.
  EXPECT_NE(LoadText(std::string(SoundBank::kMaxFileBytes + 1, ' ')).error.find("larger than"), std::string::npos);
  EXPECT_NE(SoundBank::Load(dir_ / "absent.json").error.find("absent.json: (file): cannot be opened"), std::string::npos);
}

TEST_F(SoundBankTest, TheSharedBankIsReadOnceAndItsClipsAreShared) {
  const ContentLoad<SoundBank>& first = SoundBank::Shared();
  ASSERT_TRUE(first.ok()) << first.error;
  // Compares addresses: both calls must return the very same object, not two equal banks.
  EXPECT_EQ(&first, &SoundBank::Shared());
  EXPECT_EQ(first.value.Clip("coin"), SoundBank::Shared().value.Clip("coin"));
}

}  // namespace
