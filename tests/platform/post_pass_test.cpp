// The colour filter as the GL renderer draws it: one frame drawn with saturation 1 and
// again with 0. The drawing half needs a display, so the test runs itself again under a
// virtual X server (as the render smoke test runs the game) and reads the verdict.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "controls/CameraColorFilter.h"
#include "platform/gui_packed_sprite.h"
#include "platform/layers.h"
#include "platform/render.h"
#include "scenes/GuiCamera.h"
#include "support/DrawingFixture.h"
#include "support/VirtualDisplay.h"

using namespace platform;

namespace {

int Spread(const std::array<int, 3>& c) { return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}); }

class PostPassDrawing : public DrawingTest {
 protected:
  // One frame drawn at saturation 1 and again at 0, with `samples` per pixel.
  void CheckFilter(int samples);
};

void PostPassDrawing::CheckFilter(int samples) {
  SCOPED_TRACE(samples);
  ASSERT_NO_FATAL_FAILURE(StartEngine(samples));

  GameObject* eye = GameObject::Create("Main Camera");
  auto* camera = eye->AddComponent<Camera>();
  camera->backgroundColor = Color{0.1f, 0.3f, 0.9f, 1};
  eye->transform().SetPosition({0, 0, -6});
  auto* box = GameObject::Create("Box")->AddComponent<MeshRenderer>();
  box->material().shader = "Unlit/Color";
  box->material().color = Color{0.9f, 0.2f, 0.1f, 1};
  box->meshSize = {3, 3, 3};
  auto* filter = eye->AddComponent<CameraColorFilter>();
  BuildGuiCamera();
  GameObject* badge = GameObject::Create("Badge");
  badge->SetLayer(LayerMask::GUI);
  badge->transform().SetPosition({-300, 250, 0});  // the top left, in 768-unit GUI space
  auto* sprite = badge->AddComponent<PackedSprite>();
  sprite->SetSize(120, 120);
  sprite->color = Color{0.1f, 0.9f, 0.2f, 1};

  filter->saturation = 1;
  const Picture coloured = DrawFrame("coloured");
  filter->saturation = 0;
  const Picture grey = DrawFrame("grey");
  ASSERT_TRUE(coloured.pixels && grey.pixels);

  const int centreX = kWidth / 2, centreY = kHeight / 2;
  const auto sky = std::array{kWidth - 10, 10};
  EXPECT_GT(Spread(coloured.At(centreX, centreY)), 100) << "the red box";
  EXPECT_GT(Spread(coloured.At(sky[0], sky[1])), 100) << "the blue sky";
  for (const auto& [x, y] : {std::pair{centreX, centreY}, std::pair{sky[0], sky[1]}}) {
    const auto c = grey.At(x, y);
    EXPECT_LE(Spread(c), 3) << "not grey at " << x << "," << y << ": " << c[0] << " " << c[1] << " " << c[2];
  }
  // The box is darker than the sky in grey too: the luminance survives.
  EXPECT_NE(grey.At(centreX, centreY)[0], grey.At(sky[0], sky[1])[0]);
  const auto badgeColour = grey.At(kWidth / 2 - 300 * kHeight / 768, kHeight / 2 - 250 * kHeight / 768);
  EXPECT_GT(badgeColour[1], badgeColour[0] + 100) << "the GUI is drawn after the filter and keeps its green";
}

// Run only as the child of the test below, with a display.
TEST_F(PostPassDrawing, DISABLED_SaturationZeroGreysTheWorldButNotTheGui) {
  for (int samples : {0, 4}) CheckFilter(samples);  // as a window on a software rasteriser, and a screenshot
}

TEST(PostPass, SaturationZeroGreysTheWorldButNotTheGui) {
  if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
  ExpectPassesUnderVirtualDisplay("PostPassDrawing.*");
}

}  // namespace
