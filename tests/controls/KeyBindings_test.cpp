// The keys a player can bind: each has a name that reads back (the bindings are stored
// by name) and a label the GUI font can draw (ASCII and Latin-1 only; arrows are words).
#include <gtest/gtest.h>

#include <set>

#include "controls/KeyBindings.h"

using namespace platform;

namespace {

TEST(KeyNamesTest, EveryKeyHasANameThatReadsBackAndALabelInTheFontsCharacters) {
  std::set<std::string_view> names;
  for (KeyCode key : AllKeys()) {
    const std::string_view name = KeyName(key);
    EXPECT_EQ(KeyCodeFromName(name), key) << name;
    EXPECT_TRUE(names.insert(name).second) << name << " names two keys";
    const std::string_view label = KeyLabel(key);
    EXPECT_FALSE(label.empty()) << name;
    for (char c : label) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << name << " has a label the font cannot draw";
  }
  EXPECT_EQ(AllKeys().size(), 63u);
  EXPECT_EQ(KeyCodeFromName("Back"), KeyCode::Escape);
  EXPECT_FALSE(KeyCodeFromName("None"));
  EXPECT_FALSE(KeyCodeFromName("w")) << "names are exact";
}

TEST(KeyNamesTest, EveryKeyButTheFullscreenKeyCanBeBound) {
  for (KeyCode key : AllKeys()) EXPECT_EQ(KeyBindings::Bindable(key), key != KeyCode::F11) << KeyName(key);
  EXPECT_FALSE(KeyBindings::Bindable(KeyCode::None));
}

}  // namespace
