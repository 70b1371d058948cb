#include <gtest/gtest.h>

#include "platform/physics.h"
#include "support/garage_test_scene.h"

// The garage opens on the vehicle choice with the stored balances shown, and its
// navigation buttons are there to press.
TEST_F(GarageTest, OpensOnTheVehicleChoiceWithTheStoredBalances) {
  platform::PlayerPrefs::SetInt("Cash", 1234);
  platform::PlayerPrefs::SetInt("Diamonds", 56);
  Open();
  EXPECT_EQ(garage->phase, GarageManager::Phase::SelectVehicle);
  EXPECT_EQ(garage->cash, 1234);
  EXPECT_EQ(garage->cashText->text, "1234");
  EXPECT_EQ(garage->diamondText->text, "56");
  EXPECT_TRUE(Tappable("NextButton"));
  EXPECT_FALSE(Tappable("BackButton"));  // scaled to nothing until there is a way back
}

namespace {

// Counts the gift openings that reach the gift's root object.
class GiftCounter : public platform::Behaviour {
 public:
  GiftCounter() {
    Expose("OpenGift", [this] { ++opened; });
  }
  int opened = 0;
};

platform::Vec2 OnScreen(const platform::GameObject& object) {
  const platform::Vec3 p = platform::Camera::main()->WorldToScreenPoint(object.transform().position());
  return {p.x, p.y};
}

}  // namespace

// A tap on the gift box opens the gift on its root object with a sparkle; a tap on the
// stats screen's backdrop closes the stats screen. Both by a ray from the main camera,
// by mouse and by finger.
TEST_F(GarageTest, TapsOnTheGiftBoxAndTheStatsBackdropReachTheirHandlers) {
  Open();
  platform::GameObject* gift = platform::GameObject::Find("Gift");
  ASSERT_NE(gift, nullptr);
  platform::GameObject& box = gift->transform().Find("GiftBox")->gameObject();
  box.SetActive(true);  // the gift feature's placement
  auto* counter = gift->AddComponent<GiftCounter>();
  garage->cameraPivot->transform().SetLocalEulerAngles({0, -20, 0});
  garage->vx = 0;
  Step();
  const platform::Vec2 at = OnScreen(box);
  ASSERT_TRUE(at.x > 0 && at.x < 1280 && at.y > 0 && at.y < 720) << at.x << ", " << at.y;
  input.SetMouse(at, 0, true);
  Step();
  input.SetMouse(at, 0, false);
  Step();
  EXPECT_EQ(counter->opened, 1);
  EXPECT_TRUE(garage->sparklingFx->isPlaying());
  input.TouchDown(0, at);
  Step();
  input.TouchUp(0);
  Step();
  EXPECT_EQ(counter->opened, 2) << "a finger opens it too";

  garage->ShowStats();
  ASSERT_TRUE(Shown(garage->statsScreen));
  const platform::Vec2 middle{640, 360};
  input.SetMouse(middle, 0, true);
  Step();
  input.SetMouse(middle, 0, false);
  Step();
  EXPECT_FALSE(Shown(garage->statsScreen));
}

// The displayed vehicle is set down at the world origin: the turntable's top is there,
// solid across the disc (beside the vehicle standing in its middle), so a vehicle
// comes to rest on it at height 0.
TEST_F(GarageTest, TheTurntableIsSolidAtTheWorldOriginAcrossTheDisc) {
  Open();
  Step();
  for (const platform::Vec3 from : {platform::Vec3{2.2f, 5, 0}, platform::Vec3{1.8f, 5, -1.8f}, platform::Vec3{-2.2f, 5, 1}}) {
    platform::RaycastHit hit;
    ASSERT_TRUE(platform::Physics::Raycast(from, {0, -1, 0}, hit)) << from.x << ", " << from.z;
    EXPECT_EQ(hit.collider->gameObject().name(), "Turntable");
    EXPECT_NEAR(hit.point.y, 0, 0.01f);  // within the physics contact margin
  }
}

// The vehicle row spans the screen at 16:9, 4:3 and 21:9, also after the window
// changes shape; the balances and the navigation stay on screen.
TEST_F(GarageTest, TheScreenFitsEveryShapeAndFollowsAResize) {
  const struct {
    int width, height;
  } shapes[] = {{1280, 720}, {1024, 768}, {1680, 720}};
  Open(1280, 720);
  for (const auto& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    engine.SetScreenSize(shape.width, shape.height);
    Step(2);
    const float guiHeight = 2 * garage->GUICamera->orthographicSize;  // 768, more below 3:2
    EXPECT_FLOAT_EQ(garage->ListCar->viewableArea().x, guiHeight * shape.width / shape.height);
    const bool narrow = shape.width * 9 < shape.height * 16;
    EXPECT_EQ(garage->showroomCamera->fieldOfView > garage->showroomFieldOfView, narrow) << "the view widens below 16:9";
    for (const char* name : {"NextButton", "OptionsButton", "AchievementButton"}) {
      const platform::Vec3 at = gui().inputCamera()->WorldToScreenPoint(gui().FindControl(name)->transform().position());
      EXPECT_TRUE(at.x > 0 && at.x < shape.width && at.y > 0 && at.y < shape.height) << name;
    }
    const platform::Vec3 coins = gui().inputCamera()->WorldToScreenPoint(garage->cashText->transform().position());
    EXPECT_TRUE(coins.x > 0 && coins.x < shape.width / 2.0f && coins.y > shape.height / 2.0f) << "top left";
  }
}
