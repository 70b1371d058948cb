// The level list's pictures, drawn from each world's own content by the real renderer:
// each shows its world's sky above its ground, the worlds differ, and the stages they
// were drawn from are gone afterwards. The drawing half needs a display, so it runs as
// a child test under a virtual X server.
#include "scenes/LevelPictures.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/content_folder.h"
#include "platform/gameobject.h"
#include "platform/render_target.h"
#include "scenes/LevelListBuilder.h"
#include "scenes/WorldScene.h"
#include "support/DrawingFixture.h"
#include "support/VirtualDisplay.h"

using namespace platform;

namespace {

using Rgba = Texture::Rgba;

LevelPictureFraming GarageFraming() {
  const auto content = LevelListContent::Load(LevelListContent::File(platform::ContentFolder()));
  EXPECT_TRUE(content.ok()) << content.error;
  return content.value.picture;
}

// Sum of the channel differences.
int Distance(Rgba a, Rgba b) {
  int sum = 0;
  for (int i = 0; i < 3; ++i) sum += std::abs(int(a[i]) - int(b[i]));
  return sum;
}

WorldTheme ThemeOf(int level) {
  const auto world = WorldContent::Load(WorldContent::File(level));
  EXPECT_TRUE(world.ok()) << world.error;
  return world.value.theme;
}

using LevelPicturesDrawing = DrawingTest;

// Run only as the child of the test below, with a display.
TEST_F(LevelPicturesDrawing, DISABLED_EachWorldIsDrawnFromItsOwnContent) {
  ASSERT_NO_FATAL_FAILURE(StartEngine(4));
  const LevelPictureFraming framing = GarageFraming();
  const std::vector<TextureRef> pictures = RenderLevelPictures(framing);
  ASSERT_EQ(pictures.size(), static_cast<std::size_t>(kWorldCount));
  engine->Frame(1.0 / 60.0);
  EXPECT_EQ(engine->Get<TextureRenderer>().requestCount(), 0) << "the first frame is drawn before any picture";
  engine->Frame(1.0 / 60.0);  // draws them all; their stages go at its end
  constexpr int kNear = 60, kFar = 90;  // summed channel differences
  std::vector<Rgba> skies;
  for (int level = 0; level < kWorldCount; ++level) {
    const Texture& picture = *pictures[static_cast<std::size_t>(level)];
    ASSERT_EQ(picture.width(), framing.width);
    ASSERT_EQ(picture.height(), framing.height);
    const WorldTheme theme = ThemeOf(level);
    const Rgba top = picture.GetPixel(picture.width() / 2, 1);
    const Rgba ground = picture.GetPixel(picture.width() / 2, picture.height() - 2);
    EXPECT_LT(Distance(top, ToRgba(theme.sky)), kNear) << "level " << level << ": its own sky at the top";
    EXPECT_GT(Distance(ground, ToRgba(theme.sky)), kFar) << "level " << level << ": ground at the bottom";
    EXPECT_GT(Distance(ground, ToRgba(theme.horizon)), kFar) << "level " << level << ": ground, not haze";
    skies.push_back(top);
  }
  for (int level = 1; level < kWorldCount; ++level) {
    EXPECT_NE(skies[static_cast<std::size_t>(level)], skies[static_cast<std::size_t>(level - 1)])
        << "level " << level << " looks like the one before it";
  }
  for (int level = 1; level <= kWorldCount; ++level) {
    EXPECT_EQ(GameObject::Find("LevelPictureStage" + std::to_string(level)), nullptr)
        << "a drawn picture's stage is taken down";
  }
}

TEST(LevelPicturesDrawn, EachWorldIsDrawnFromItsOwnContent) {
  if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
  ExpectPassesUnderVirtualDisplay("LevelPicturesDrawing.DISABLED_EachWorldIsDrawnFromItsOwnContent");
}

}  // namespace
