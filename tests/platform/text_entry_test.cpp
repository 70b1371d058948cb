// Typed text from the input source to a text line: what a frame's typing makes of a
// line, and that typing reaches exactly one frame.
#include "platform/text_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/input.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class TextEntryTest : public EngineTest {
 protected:
  // The line after `typed` reached the game in one frame.
  std::string Typed(std::string line, const std::string& typed, std::size_t limit) {
    input.TypeText(typed);
    Step();
    EditTextLine(line, Input::inputString(), limit);
    return line;
  }
};

TEST_F(TextEntryTest, AFramesTypingEditsTheLine) {
  struct Case {
    const char* what;
    std::string line, typed;
    std::size_t limit;
    std::string expected;
  };
  const Case cases[] = {
      {"letters are appended as typed, case kept", "Ro", "omB", 12, "RoomB"},
      {"Backspace removes the last character", "Room", "\b", 12, "Roo"},
      {"Backspace and typing in one frame, in order", "Room", "\b\bad", 12, "Road"},
      {"Backspace on an empty line leaves it empty", "", "\b\b", 12, ""},
      {"typing stops at the limit", "abc", "defg", 5, "abcde"},
      {"Backspace at the limit makes room again", "abcde", "\bX", 5, "abcdX"},
      {"the limit counts characters, not bytes", "", "\xc3\xa9\xc3\xa9\xc3\xa9", 2, "\xc3\xa9\xc3\xa9"},
      {"Backspace removes a two-byte character whole", "caf\xc3\xa9", "\b", 12, "caf"},
      {"control characters are dropped", "a", "\n\t\x7f" "b\r", 12, "ab"},
      {"malformed bytes are dropped", "a", "\xff\xc3" "b\x80", 12, "ab"},
      {"characters the font cannot show are dropped", "a", "\xe2\x82\xac" "b\xf0\x9f\x98\x80", 12, "ab"},
  };
  for (const Case& c : cases) EXPECT_EQ(Typed(c.line, c.typed, c.limit), c.expected) << c.what;
}

TEST_F(TextEntryTest, TypingReachesOneFrameOnly) {
  input.TypeText("ab");
  input.TypeText("c");  // typed between two frames: both parts arrive together
  Step();
  EXPECT_EQ(Input::inputString(), "abc");
  Step();
  EXPECT_EQ(Input::inputString(), "");
}

TEST_F(TextEntryTest, ReportsWhetherTheLineChanged) {
  std::string line = "abc";
  EXPECT_FALSE(EditTextLine(line, "", 3));
  EXPECT_FALSE(EditTextLine(line, "d", 3));  // full: nothing to add
  EXPECT_TRUE(EditTextLine(line, "\b", 3));
  EXPECT_EQ(line, "ab");
}

}  // namespace
