#include "platform/local/ad_banner.h"
#include "platform/local/LocalAdsScene.h"

namespace {

using platform::BannerPlace;
using platform::local::AdBannerStrip;

constexpr BannerPlace kPlaces[] = {BannerPlace::TopCenter,    BannerPlace::BottomCenter, BannerPlace::TopLeft,
                                   BannerPlace::TopRight,     BannerPlace::BottomLeft,   BannerPlace::BottomRight,
                                   BannerPlace::Center};

// The screen edges each place touches: -1 left or bottom, 1 right or top, 0 none.
platform::Vec2 Edge(BannerPlace place) {
  switch (place) {
    case BannerPlace::TopCenter: return {0, 1};
    case BannerPlace::BottomCenter: return {0, -1};
    case BannerPlace::TopLeft: return {-1, 1};
    case BannerPlace::TopRight: return {1, 1};
    case BannerPlace::BottomLeft: return {-1, -1};
    case BannerPlace::BottomRight: return {1, -1};
    case BannerPlace::Center: return {0, 0};
  }
  return {};
}

class LocalAdsBannerTest : public LocalAdsTest {
 protected:
  LocalAdsBannerTest() { Install(); }

  std::unique_ptr<platform::BannerView> LoadedBanner(BannerPlace place) {
    auto banner = network().CreateBanner("unit", place);
    bool loaded = false;
    banner->loaded = [&] { loaded = true; };
    banner->Load();
    EXPECT_FALSE(loaded) << "loaded inside the call";
    EXPECT_TRUE(StepUntil([&] { return loaded; }));
    banner->loaded = nullptr;
    return banner;
  }
  static AdBannerStrip* Strip() { return platform::FindObjectOfType<AdBannerStrip>(); }
  static bool Shown() { return Strip() && Strip()->gameObject().activeInHierarchy(); }

  // The strip's rectangle lies inside the GUI camera's view, and touches the edges its
  // place names (a banner sits flush, as a phone's does).
  void ExpectInsideAt(BannerPlace place, float aspect) {
    const AdBannerStrip* strip = Strip();
    ASSERT_NE(strip, nullptr);
    const platform::Vec3 at = strip->transform().localPosition();
    const float scale = strip->transform().localScale().x;
    const float halfWidth = strip->size().x * scale / 2, halfHeight = strip->size().y * scale / 2;
    const float viewHalfWidth = 384 * aspect, viewHalfHeight = 384;
    constexpr float kSlack = 0.01f;
    EXPECT_LE(at.x + halfWidth, viewHalfWidth + kSlack);
    EXPECT_GE(at.x - halfWidth, -viewHalfWidth - kSlack);
    EXPECT_LE(at.y + halfHeight, viewHalfHeight + kSlack);
    EXPECT_GE(at.y - halfHeight, -viewHalfHeight - kSlack);
    const platform::Vec2 edge = Edge(place);
    if (edge.y != 0) {
      EXPECT_NEAR(at.y + edge.y * halfHeight, edge.y * viewHalfHeight, kSlack);
    }
    if (edge.x != 0) {
      EXPECT_NEAR(at.x + edge.x * halfWidth, edge.x * viewHalfWidth, kSlack);
    }
  }
};

// One banner, shown before the screen changes shape, follows each new shape; on a
// screen narrower than the banner (a phone held upright) it shrinks to fit.
TEST_F(LocalAdsBannerTest, EveryPlaceKeepsTheBannerInsideTheScreenAtEveryAspectAsTheWindowChanges) {
  const struct {
    int width, height;
  } screens[] = {{1024, 768}, {1280, 720}, {2560, 1080}, {720, 1280}, {480, 800}};
  for (BannerPlace place : kPlaces) {
    auto banner = LoadedBanner(place);
    banner->Show();
    Step();
    for (const auto& screen : screens) {
      SCOPED_TRACE(std::to_string(static_cast<int>(place)) + " at " + std::to_string(screen.width) + "x" +
                   std::to_string(screen.height));
      engine.SetScreenSize(screen.width, screen.height);
      Step();
      ExpectInsideAt(place, static_cast<float>(screen.width) / static_cast<float>(screen.height));
    }
    engine.SetScreenSize(1280, 720);
    banner->Destroy();
    Step();
    EXPECT_EQ(Strip(), nullptr);
  }
}

// The standard banner, 320 x 50 dp, at two GUI units a dp.
TEST_F(LocalAdsBannerTest, TheBannerIsTheStandardSizeAndShowsOnlyOnceLoadedAndWhileShown) {
  auto banner = network().CreateBanner("unit", BannerPlace::BottomCenter);
  banner->Show();
  banner->Load();
  EXPECT_FALSE(Shown()) << "shown before it loaded";
  ASSERT_TRUE(StepUntil([] { return Shown(); }));
  EXPECT_EQ(Strip()->size(), (platform::Vec2{640, 100}));
  banner->Hide();
  EXPECT_FALSE(Shown());
  banner->Show();
  EXPECT_TRUE(Shown());
  platform::Destroy(&Strip()->gameObject());  // its scene went
  Step();
  banner->Show();
  ASSERT_TRUE(Shown()) << "the next scene's camera does not get the banner";
  banner.reset();
  Step();
  EXPECT_EQ(Strip(), nullptr);
}

}  // namespace
