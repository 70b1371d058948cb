#include <cstdlib>

#include "platform/ads_sdk.h"
#include "platform/content_folder.h"
#include "platform/gui.h"
#include "platform/local/ad_house_ads.h"
#include "platform/local/local_ads.h"
#include "support/DrawingFixture.h"
#include "support/VirtualDisplay.h"

namespace {

using namespace platform;

// The banner and the rewarded overlay as a player sees them: drawn by the GL renderer
// over a scene's GUI camera, in the house ads' colours.
class AdDrawing : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartEngine(4));
    GameObject* eye = GameObject::Create("GUICamera");
    eye->transform().SetPosition({0, 0, -100});
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 384;  // the game's 768-unit GUI view
    camera->cullingMask = 1u << LayerMask::GUI;
    camera->backgroundColor = kBackdrop;
    UIManager::instance().AddCamera(*camera);
    local::LocalAdsConfig config;
    config.dataDir = scratchDir.string();
    config.definitionsPath = HouseAdsFile();
    engine->Get<AdsSdk>().Install(local::MakeLocalAdNetwork(*engine, config));
    houseAds = local::LoadHouseAds(HouseAdsFile()).value.ads;
    ASSERT_GE(houseAds.size(), 2u);
  }
  static std::string HouseAdsFile() {
    return (platform::ContentFolder() / "ads" / "house_ads.json").string();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine->Frame(1.0 / 60.0);
  }
  // The picture drawn now; kept in the scratch folder, or in TORVIQUE_PICTURES when set.
  Picture Draw(const std::string& name) {
    Picture picture = DrawFrame(name);
    if (const char* keep = std::getenv("TORVIQUE_PICTURES")) {
      std::filesystem::copy_file(scratchDir / (name + ".png"), std::filesystem::path(keep) / (name + ".png"),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    return picture;
  }
  // The pixel (column, row from the top) showing GUI point (x, y).
  static std::pair<int, int> PixelOf(float x, float y) {
    const float perUnit = static_cast<float>(kHeight) / 768;
    return {static_cast<int>(kWidth / 2.0f + x * perUnit), static_cast<int>(kHeight / 2.0f - y * perUnit)};
  }
  static std::array<int, 3> At(const Picture& picture, float x, float y) {
    const auto [column, row] = PixelOf(x, y);
    return picture.At(column, row);
  }
  // Within a few steps of `colour`: sprites are shaded a little from top to bottom.
  static ::testing::AssertionResult Near(std::array<int, 3> pixel, Color colour) {
    const float want[] = {colour.r, colour.g, colour.b};
    for (int i = 0; i < 3; ++i) {
      if (std::abs(pixel[i] - static_cast<int>(want[i] * 255 + 0.5f)) > kShading) {
        return ::testing::AssertionFailure() << "pixel " << pixel[0] << " " << pixel[1] << " " << pixel[2] << " is not "
                                             << want[0] * 255 << " " << want[1] * 255 << " " << want[2] * 255;
      }
    }
    return ::testing::AssertionSuccess();
  }

  static constexpr int kShading = 24;
  static constexpr Color kBackdrop{0.5f, 0.8f, 0.5f, 1};
  std::vector<local::HouseAd> houseAds;
};

// Run only as the child of the test below, with a display.
TEST_F(AdDrawing, DISABLED_TheBannerIsAStripAtTheBottomAndTheRewardedAdCoversTheScreen) {
  auto banner = AdsSdk::Current().CreateBanner("unit", BannerPlace::BottomCenter);
  banner->Load();
  banner->Show();
  Frames(40);
  const Picture withBanner = Draw("banner");
  // The standard banner: 640 x 100 GUI units, flush with the bottom edge, its tag at the left.
  EXPECT_TRUE(Near(At(withBanner, 100, -374), houseAds[0].background)) << "the banner's face";
  EXPECT_TRUE(Near(At(withBanner, -228, -300), houseAds[0].accent)) << "the Ad tag";
  EXPECT_TRUE(Near(At(withBanner, 0, -270), kBackdrop)) << "the banner is one strip high";
  EXPECT_TRUE(Near(At(withBanner, -330, -374), kBackdrop)) << "the banner is the standard width";

  std::unique_ptr<FullScreenAd> ad;
  AdsSdk::Current().Load(AdFormat::Rewarded, "unit", [&](std::unique_ptr<FullScreenAd> loaded, const std::string&) {
    ad = std::move(loaded);
  });
  Frames(40);
  ASSERT_NE(ad, nullptr);
  ad->Show();
  Frames(60);
  const Picture overlay = Draw("rewarded");
  const float left = -384 * kWidth / static_cast<float>(kHeight);
  for (const auto& [x, y] : {std::pair{left + 4, 0.0f}, std::pair{-left - 4, -380.0f}, std::pair{100.0f, -374.0f}}) {
    EXPECT_TRUE(Near(At(overlay, x, y), houseAds[1].background)) << x << "," << y << ": the ad covers the screen and the banner";
  }
}

TEST(AdDrawn, TheBannerIsAStripAtTheBottomAndTheRewardedAdCoversTheScreen) {
  if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
  ExpectPassesUnderVirtualDisplay("AdDrawing.*");
}

}  // namespace
