// The race HUD's icons: the file read strictly, and every placement finding its HUD
// object in a built race (a renamed button would otherwise lose its icon silently).
#include <gtest/gtest.h>

#include <fstream>

#include "platform/gameobject.h"
#include "platform/render.h"
#include "race/race_test_scene.h"
#include "scenes/HudIcons.h"
#include "scenes/WorldScene.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class HudIconsFileTest : public EngineTest {
 protected:
  // Wraps the shapes in a single icon named "bars" and adds the placements, so a test can vary
  // either part while the rest of the file stays valid.
  ContentLoad<HudIcons> LoadText(const std::string& shapes, const std::string& placement) {
    const auto file = dataDir / "icons.json";
    std::ofstream(file) << R"({"version": 1, "icons": [{"name": "bars", "shapes": [)" << shapes
                        << R"(]}], "placements": [)" << placement << "]}";
    return HudIcons::Load(file);
  }
  static constexpr const char* kDisc = R"({"kind": "disc", "colour": "#ffcc00", "x": 0, "y": 0, "radius": 0.4})";
  // Refers to the icon "bars" that LoadText defines, which makes it a valid placement for the
  // cases that spoil a shape.
  static constexpr const char* kPlace = R"({"object": "PauseButton", "icon": "bars", "x": 0, "y": 0, "size": 60})";
};

TEST_F(HudIconsFileTest, ReadsShapesAndRefusesABadFileNamingTheField) {
  std::string text = kDisc;  // appended, not added: GCC 12 warns falsely on string + literal here
  text += R"(, {"kind": "polygon", "colour": "#000000", "points": [{"x": 0, "y": 0}, {"x": 0.2, "y": 0}, {"x": 0, "y": 0.2}]})";
  const auto good = LoadText(text, kPlace);
  ASSERT_TRUE(good.ok()) << good.error;
  const auto* shapes = good.value.Find("bars");
  ASSERT_NE(shapes, nullptr);
  // The order in the file is kept: the disc is shape 0 and the polygon, with its three points, is
  // shape 1.
  ASSERT_EQ(shapes->size(), 2u);
  EXPECT_EQ(shapes->at(0).kind, SpriteIcon::Shape::Kind::Disc);
  EXPECT_EQ(shapes->at(1).points.size(), 3u);
  struct Case {
    std::string shapes, placement, message;
  };
  // Each case spoils one part and pairs it with a valid other part, so the error can have one
  // cause. Two points are one too few for a polygon, and "pedal" is refused because the file
  // defines no icon but "bars".
  const Case cases[] = {
      {R"({"kind": "star", "colour": "#ffcc00", "x": 0, "y": 0, "radius": 0.4})", kPlace, "shapes[0].kind: must be one of"},
      {R"({"kind": "polygon", "colour": "#000000", "points": [{"x": 0, "y": 0}, {"x": 1, "y": 0}]})", kPlace,
       "shapes[0].points: must hold 3 to 16 entries"},
      {R"({"kind": "disc", "colour": "#ffcc00", "x": 3, "y": 0, "radius": 0.4})", kPlace, "shapes[0].x: must be between"},
      {kDisc, R"({"object": "PauseButton", "icon": "pedal", "x": 0, "y": 0, "size": 60})", "icon: no icon is named pedal"},
  };
  for (const Case& c : cases) {
    const auto loaded = LoadText(c.shapes, c.placement);
    EXPECT_NE(loaded.error.find(c.message), std::string::npos) << c.message << "\n got: " << loaded.error;
  }
}

class HudIconsRaceTest : public race_test::RaceTest {};

TEST_F(HudIconsRaceTest, EveryShippedPlacementFindsItsObjectAndBothMoveButtonSetsGetTheirIcons) {
  const auto icons = HudIcons::Load(HudIcons::File());
  ASSERT_TRUE(icons.ok()) << icons.error;
  RegisterWorldScenes();
  // LoadScene leaves the load pending; LoadPendingScene then builds the race, so the HUD objects
  // exist before they are searched.
  SceneManager::LoadScene(WorldSceneName(0));
  engine.LoadPendingScene();
  for (const HudIconPlacement& placement : icons.value.placements) {
    int found = 0;
    // Goes through all the engine's objects instead of using GameObject::Find, which returns a
    // single object and could not show that a second button of the same name lacks its icon.
    for (const GameObject* object : engine.objects()) {
      if (object->name() != placement.object) continue;
      const Transform* icon = object->transform().Find("Icon");
      // The child is tested before it is used, so a missing icon is reported as a failure with the
      // object's name and the loop goes on.
      EXPECT_TRUE(icon && icon->gameObject().GetComponent<SpriteIcon>()) << placement.object;
      ++found;
    }
    // rfind with position 0 can match at the start alone, so this asks whether the icon's name
    // begins with "pedal".
    const bool moveButton = placement.icon.rfind("pedal", 0) == 0;  // one set per control layout
    // A count of 0 means the placement names an object that the race does not have; a count above
    // the expected one means that an unrelated object shares the name.
    EXPECT_EQ(found, moveButton ? 2 : 1) << placement.object;
  }
}

}  // namespace
