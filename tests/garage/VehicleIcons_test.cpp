// The vehicle list's pictures are drawn from the vehicles' own models: every slot's
// icon shows its model whole, clear around it, and the stage that drew them is gone.
#include <gtest/gtest.h>

#include <map>

#include "platform/gameobject.h"
#include "platform/render_target.h"
#include "scenes/VehicleBuilder.h"
#include "scenes/VehicleIcons.h"
#include "support/DrawingFixture.h"
#include "support/VirtualDisplay.h"
#include "vehicle/VehicleReference.h"

using namespace platform;

namespace {

struct Coverage {
  int inside = 0;  // opaque pixels
  int border = 0;  // opaque pixels on the outermost ring: the model is cut off
  std::map<int, int> shades;  // opaque pixels per colour, 3 bits a channel

  // Colours that cover a fair share of the model, not just its soft edges.
  int MainShades() const {
    int main = 0;
    for (const auto& [shade, count] : shades) main += count * 50 >= inside;
    return main;
  }
};

// One vehicle's cell of the sheet.
Coverage Cover(const VehicleIconSheet& icons, int index) {
  Coverage c;
  const Vec2 corner = icons.CellCorner(index);
  const int w = icons.shot.cellWidthPixels, h = icons.shot.cellHeightPixels;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Texture::Rgba px = icons.sheet->GetPixel(static_cast<int>(corner.x) + x, static_cast<int>(corner.y) + y);
      if (px[3] == 0) continue;
      ++c.inside;
      ++c.shades[(px[0] >> 5) << 6 | (px[1] >> 5) << 3 | px[2] >> 5];
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1) ++c.border;
    }
  }
  return c;
}

using VehicleIconsDrawing = DrawingTest;

// Run only as the child of the test below, with a display.
TEST_F(VehicleIconsDrawing, DISABLED_EveryVehicleIsDrawnWholeIntoItsIcon) {
  ASSERT_NO_FATAL_FAILURE(StartEngine(4));
  const ContentLoad<VehicleReference*> registry = VehicleBuilder::CreateRegistry();
  ASSERT_TRUE(registry.ok()) << registry.error;
  const VehicleIconShot shot;
  const VehicleIconSheet icons = [&] {
    const ConstructionScope asTheGarageSceneIsBuilt;
    return RenderVehicleIcons(registry.value->enemyVehicles, shot);
  }();
  ASSERT_EQ(icons.count, static_cast<int>(registry.value->vehicleSpecs.size()));
  engine->RunFrames(1);
  EXPECT_EQ(Cover(icons, 0).inside, 0) << "the first frame goes out without waiting for the pictures";
  engine->RunFrames(1);
  const int pixels = shot.cellWidthPixels * shot.cellHeightPixels;
  for (int i = 0; i < icons.count; ++i) {
    const Coverage c = Cover(icons, i);
    const std::string& name = registry.value->vehicleSpecs[static_cast<std::size_t>(i)].vehicleName;
    EXPECT_GT(c.inside, pixels / 10) << name << ": the model fills a fair part of its picture";
    EXPECT_LT(c.inside, pixels * 9 / 10) << name << ": the background around it is clear";
    EXPECT_EQ(c.border, 0) << name << ": nothing of the model is cut off at the edges";
    EXPECT_GE(c.MainShades(), 3) << name << ": paint, tyres and light show, not a silhouette lost in haze";
  }
  EXPECT_EQ(GameObject::Find("VehicleIconStage"), nullptr) << "the models that posed are gone";
}

}  // namespace

TEST(VehicleIconsDrawn, EveryVehicleIsDrawnWholeIntoItsIcon) {
  if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
  ExpectPassesUnderVirtualDisplay("VehicleIconsDrawing.DISABLED_EveryVehicleIsDrawnWholeIntoItsIcon");
}
