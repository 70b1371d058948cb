// Labels: lines broken to fit a width, text shrunk to fit its box, and measuring with
// the same font metrics the renderer draws with (headless here; on screen below).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/font_metrics.h"
#include "platform/gui.h"
#include "platform/gui_manager.h"
#include "platform/gui_text.h"
#include "platform/layers.h"
#include "support/DrawingFixture.h"
#include "support/EngineFixture.h"
#include "support/VirtualDisplay.h"

using namespace platform;

namespace {

using Lines = std::vector<std::string>;

// Expected widths come from the same metrics the layout uses, so the cases need no fixed pixel
// numbers.
float Width(const std::string& text, float size = 24) { return FontMetrics::Default().LineWidth(text, size); }

TEST(TextLayout, BreaksLinesToFitTheWidth) {
  struct Case {
    const char* what;
    std::string text;
    float wrapWidth;
    Lines expected;
  };
  // A wrap width of 0 turns wrapping off. A word too long for the box starts on a line of its own
  // and is cut there, and what is left shares its line with the next word: seven letters at three
  // a line give 3, 3 and 1, and the short word follows that last one.
  const Case cases[] = {
      {"words that fit stay together", "aaa aaa aaa", Width("aaa aaa"), {"aaa aaa", "aaa"}},
      {"a hair too narrow", "aaa aaa aaa", Width("aaa aaa") - 0.01f, {"aaa", "aaa", "aaa"}},
      {"a word longer than the box breaks between characters", "aaaaaaaa", Width("aaa"), {"aaa", "aaa", "aa"}},
      {"a long word between short ones", "aa aaaaaaa a", Width("aaa"), {"aa", "aaa", "aaa", "a a"}},
      {"characters of several bytes stay whole", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
       Width("\xc3\xa9\xc3\xa9"), {"\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9", "\xc3\xa9"}},
      {"runs of spaces at a break go", "aaa   aaa", Width("aaa"), {"aaa", "aaa"}},
      {"explicit newlines break, empty lines stay", "one\n\ntwo", 0, {"one", "", "two"}},
      {"explicit newlines break wrapped text too", "aaa bbb\nccc", 1000, {"aaa bbb", "ccc"}},
      {"a trailing newline leaves an empty last line", "aaa\n", 1000, {"aaa", ""}},
      {"an empty text has no lines", "", 100, {}},
      {"a box narrower than any character holds one a line", "ab", 0.5f, {"a", "b"}},
  };
  for (const Case& c : cases) {
    const TextLayout layout = LayOutText(FontMetrics::Default(), c.text, 24, 1.5f, c.wrapWidth);
    EXPECT_EQ(layout.lines, c.expected) << c.what;
    const std::size_t n = c.expected.size();
    // The first line is as high as the text, 24, and each further one adds 24 * 1.5 = 36: three
    // lines make 96.
    EXPECT_FLOAT_EQ(layout.height, n == 0 ? 0 : 24 + 36 * static_cast<float>(n - 1)) << c.what;
  }
}

class GuiTextTest : public EngineTest {
 protected:
  // Makes a new object on each call, so the cases share no label. A box side of 0 sets no limit in
  // that direction.
  SpriteText& Label(const std::string& text, float boxWidth, float boxHeight) {
    GameObject* object = GameObject::Create("Label");
    auto* label = object->AddComponent<SpriteText>();
    label->text = text;
    label->SetSize(boxWidth, boxHeight);
    return *label;
  }
};

TEST_F(GuiTextTest, ShrinksUntilTheTextFitsButNotBelowItsMinimum) {
  const std::string price = "Buy for 1000 coins";
  struct Case {
    const char* what;
    float boxWidth, boxHeight, minScale;
    float expectedSize;  // 0: below the full size and fitting
  };
  // In the fourth case the text would need about 0.4 of its size to fit, but the minimum stops it
  // at 24 * 0.8 = 19.2, still wider than the box.
  const Case cases[] = {
      {"fits already: full size", Width(price) + 1, 0, 0.5f, 24},
      {"too wide: shrinks to fit", Width(price) * 0.7f, 0, 0.5f, 0},
      {"too tall: shrinks to fit", 0, 20, 0.5f, 0},
      {"the minimum holds even when it still overflows", Width(price) * 0.4f, 0, 0.8f, 24 * 0.8f},
      {"without a minimum below 1 it never shrinks", Width(price) * 0.5f, 0, 1, 24},
  };
  for (const Case& c : cases) {
    SpriteText& label = Label(price, c.boxWidth, c.boxHeight);
    label.minScale = c.minScale;
    const TextLayout layout = label.LayOut();
    if (c.expectedSize > 0) {
      EXPECT_NEAR(layout.size, c.expectedSize, 1e-3) << c.what;
      continue;
    }
    EXPECT_LT(layout.size, 24) << c.what;
    EXPECT_GE(layout.size, 12) << c.what;
    EXPECT_TRUE(c.boxWidth <= 0 || layout.width <= c.boxWidth) << c.what << ": " << layout.width;
    EXPECT_TRUE(c.boxHeight <= 0 || layout.height <= c.boxHeight) << c.what << ": " << layout.height;
    // A far smaller size would fit as well, so this bounds the shrinking from below, with 0.05 of
    // the full size as slack. At 0.7 of the width the size must stay above 16.8 - 1.2 = 15.6; in a
    // box 20 high, above 18.8.
    EXPECT_GT(layout.size + 24 * 0.05f, 24 * (c.boxWidth > 0 ? 0.7f : 20.0f / 24)) << c.what << ": no smaller than needed";
  }
}

TEST_F(GuiTextTest, AWrappedLabelShrinksUntilItsLinesFitTheHeight) {
  SpriteText& label = Label("Upgrade the engine for more speed on every hill", Width("Upgrade the engine"), 50);
  // A smaller size also lets more words onto a line, so whether it fits shows only once the lines
  // are broken for it.
  label.wrap = true;
  label.minScale = 0.4f;
  const TextLayout full = LayOutText(FontMetrics::Default(), label.text, 24, 1, label.width);
  ASSERT_GT(full.height, 50) << "the case needs text too tall for the box at full size";
  const TextLayout layout = label.LayOut();
  EXPECT_LE(layout.height, 50);
  EXPECT_LE(layout.width, label.width);
  // Measure has to wrap and shrink as LayOut does for the two to agree.
  EXPECT_EQ(label.Measure(label.text), (Vec2{layout.width, layout.height}));
}

TEST_F(GuiTextTest, MeasureIsTheWidthOfTheWidestLineAtTheLabelsSize) {
  SpriteText& label = Label("", 0, 0);
  label.characterSize = 30;
  EXPECT_EQ(label.Measure(""), (Vec2{0, 0}));
  const Vec2 size = label.Measure("Garage\nVehicles");
  EXPECT_FLOAT_EQ(size.x, std::max(Width("Garage", 30), Width("Vehicles", 30)));
  EXPECT_FLOAT_EQ(size.y, 60);
  // Guards the check above: if LineWidth ignored the size, the widths would agree whatever size
  // Measure used.
  EXPECT_GT(Width("Vehicles", 30), Width("Vehicles", 15));
}

using GuiTextDrawing = DrawingTest;

// The columns and rows holding bright pixels.
struct Ink {
  // Starts inside out, so the first bright pixel sets all four sides; a picture without one leaves
  // right below left.
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};
Ink InkOf(const Picture& picture) {
  Ink ink;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // Only the first channel is read, and values under half are skipped, so faint blended edges
      // do not widen the box.
      if (picture.At(x, y)[0] < 128) continue;
      ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
    }
  }
  return ink;
}

// Run only as the child of the test below, with a display.
TEST_F(GuiTextDrawing, DISABLED_TheDrawnTextIsAsWideAsMeasured) {
  // A fatal failure in a helper leaves only the helper; the macro ends this test as well.
  ASSERT_NO_FATAL_FAILURE(StartEngine(4));
  ASSERT_TRUE(FontMetrics::Default().loaded()) << FontMetrics::Default().error();
  GameObject* eye = GameObject::Create("GUICamera");
  eye->transform().SetPosition({0, 0, -10});
  auto* camera = eye->AddComponent<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = kHeight / 2.0f;  // one GUI unit a pixel
  camera->cullingMask = 1u << LayerMask::GUI;
  camera->backgroundColor = Color::black();
  UIManager::instance().AddCamera(*camera);
  GameObject* object = GameObject::Create("Label");
  object->SetLayer(LayerMask::GUI);
  auto* label = object->AddComponent<SpriteText>();
  label->text = "Wide world of hills";
  label->characterSize = 40;
  label->wrap = true;
  // One unit of slack keeps rounding from breaking the first line early, and 120 leaves room for
  // two lines of 40, so height forces no shrinking.
  label->SetSize(Width("Wide world of", 40) + 1, 120);
  label->anchor = SpriteRoot::ANCHOR_METHOD::MIDDLE_CENTER;
  ASSERT_EQ(label->LayOut().lines, (Lines{"Wide world of", "hills"}));

  const Ink ink = InkOf(DrawFrame("text"));
  const Vec2 measured = label->Measure(label->text);
  const float inkWidth = static_cast<float>(ink.right - ink.left + 1);
  // The ink lacks the first glyph's left bearing and the last one's right.
  EXPECT_NEAR(inkWidth, measured.x, 0.1f * 40) << "ink " << ink.left << ".." << ink.right;
  // The box is centred on the screen, so its left edge is half its width left of the middle; one
  // pixel more is allowed.
  EXPECT_GE(ink.left, kWidth / 2 - static_cast<int>(label->width / 2) - 1) << "the text starts inside its box";
  EXPECT_GT(ink.bottom - ink.top, 40) << "two lines are drawn";
}

// GoogleTest passes over a DISABLED_ name in a normal run, which keeps the drawing test from
// starting without a display.
TEST(GuiTextDrawn, TheDrawnTextIsAsWideAsMeasured) {
  if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
  ExpectPassesUnderVirtualDisplay("GuiTextDrawing.*");
}

}  // namespace
