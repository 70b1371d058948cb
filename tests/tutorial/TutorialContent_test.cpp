// The tutorial's content file: the shipped one loads, and a file that misplaces the
// tutorial's triggers is refused with the field named, so the scene never builds a
// tutorial that cannot be finished.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "scenes/tutorial/TutorialContent.h"
#include "support/EngineFixture.h"

namespace {

class TutorialContentTest : public EngineTest {
 protected:
  static nlohmann::json Shipped() {
    std::ifstream in(TutorialContent::File());
    return nlohmann::json::parse(in);
  }
  // Writes the edited JSON into the test's data folder, leaving the shipped file alone, and reads
  // it through the same Load the shipped one uses.
  ContentLoad<TutorialContent> LoadEdited(const nlohmann::json& edited) {
    const auto file = dataDir / "tutorial.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(file) << edited.dump();
    return TutorialContent::Load(file);
  }
};

TEST_F(TutorialContentTest, TheShippedTutorialLoadsWithEveryTrigger) {
  const auto loaded = TutorialContent::Load(TutorialContent::File());
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  EXPECT_EQ(loaded.value.triggers.size(), 3u);
  EXPECT_EQ(loaded.value.look, "World1");
}

TEST_F(TutorialContentTest, ATutorialThatCannotBeFinishedIsRefused) {
  struct Case {
    const char* what;
    void (*edit)(nlohmann::json&);
    const char* field;
  };
  // Each edit breaks one rule of an otherwise valid file. A repeated or missing trigger is a fault
  // of the whole list, so the expected field is "triggers", while a bad name or position is
  // expected with its index.
  const Case cases[] = {
      {"an unknown trigger", [](nlohmann::json& j) { j["triggers"][0]["name"] = "go_nowhere_trigger"; }, "triggers[0].name"},
      {"one trigger twice", [](nlohmann::json& j) { j["triggers"][2]["name"] = j["triggers"][1]["name"]; }, "triggers"},
      {"a trigger missing", [](nlohmann::json& j) { j["triggers"].erase(2); }, "triggers"},
      {"a trigger beyond any track", [](nlohmann::json& j) { j["triggers"][1]["z"] = 1e6; }, "triggers[1].z"},
      {"a misspelt key", [](nlohmann::json& j) { j["keyHint"] = true; }, "keyHint"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case keeps the edits from piling up, so the error can only come from
    // this case's edit.
    nlohmann::json edited = Shipped();
    c.edit(edited);
    const auto loaded = LoadEdited(edited);
    EXPECT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error.find(c.field), std::string::npos) << loaded.error;
  }
}

}  // namespace
