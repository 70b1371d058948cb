// GUI sprites: where the anchor puts the rectangle, and fades driving their alpha.
#include <gtest/gtest.h>

#include "platform/gui.h"
#include "platform/tween.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

using GuiSpriteTest = EngineTest;
using A = SpriteRoot::ANCHOR_METHOD;

TEST_F(GuiSpriteTest, TheAnchorPicksWhichPointOfTheRectangleSitsOnTheTransform) {
  auto* sprite = GameObject::Create("Panel")->AddComponent<PackedSprite>();
  sprite->SetSize(100, 40);
  struct Case {
    A anchor;
    GuiRect rect;
  };
  // The rectangles are local, with y up, and the anchored point lies at 0, 0. UPPER_LEFT hangs the
  // 100 by 40 sprite to the right of it and below: x from 0 to 100, y from -40 to 0.
  const Case cases[] = {
      {A::MIDDLE_CENTER, {-50, -20, 50, 20}}, {A::UPPER_LEFT, {0, -40, 100, 0}},
      {A::UPPER_RIGHT, {-100, -40, 0, 0}},    {A::BOTTOM_CENTER, {-50, 0, 50, 40}},
      {A::MIDDLE_RIGHT, {-100, -20, 0, 20}},  {A::BOTTOM_LEFT, {0, 0, 100, 40}},
  };
  for (const Case& c : cases) {
    sprite->anchor = c.anchor;
    const GuiRect r = sprite->localRect();
    EXPECT_EQ((Vec2{r.xMin, r.yMin}), (Vec2{c.rect.xMin, c.rect.yMin})) << static_cast<int>(c.anchor);
    EXPECT_EQ((Vec2{r.xMax, r.yMax}), (Vec2{c.rect.xMax, c.rect.yMax})) << static_cast<int>(c.anchor);
  }
  sprite->anchor = A::UPPER_LEFT;
  sprite->transform().SetPosition({10, 0, 0});
  sprite->transform().SetLocalScale({2, 2, 1});
  // The local middle is (50, -20); doubled by the scale and moved by 10 it becomes (110, -40).
  EXPECT_EQ(sprite->worldCentre(), (Vec3{110, -40, 0}));
}

TEST_F(GuiSpriteTest, AFadeDrivesTheAlphaOfEverySpriteOfTheObject) {
  GameObject* screen = GameObject::Create("blackScreen");
  auto* sprite = screen->AddComponent<PackedSprite>();
  sprite->color = Color::black();
  GameObject* caption = GameObject::Create("Caption");
  // The label sits on a child object, so the fade has to reach down the hierarchy from the object
  // it is started on.
  caption->transform().SetParent(&screen->transform());
  auto* label = caption->AddComponent<SpriteText>();
  Tween::FadeTo(screen, {{"alpha", 0}, {"time", 0.5f}, {"easetype", "linear"}});
  // 15 steps are 0.25 s, half of the fade, and a linear ease leaves half the alpha.
  Step(15);
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-3);
  Step(15);
  EXPECT_FLOAT_EQ(sprite->color.a, 0);
  EXPECT_FLOAT_EQ(label->color.a, 0);
  EXPECT_EQ(sprite->color.r, 0) << "only the alpha fades";
}

}  // namespace
