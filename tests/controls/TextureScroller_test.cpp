// The scrolling texture: the offset moves on from where the material had it, by the
// speed times game time, on the renderer's own copy of its material.
#include <gtest/gtest.h>

#include "controls/TextureScroller.h"
#include "platform/render.h"
#include "platform/time.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class TextureScrollerTest : public EngineTest {};

TEST_F(TextureScrollerTest, TheOffsetGrowsWithGameTimeFromTheMaterialsOwnOffset) {
  auto shared = std::make_shared<Material>();
  shared->SetMainTextureOffset({0.25f, 0.5f});
  GameObject* water = GameObject::Create("waterTop");
  auto* renderer = water->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(shared);
  GameObject::Create("other")->AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
  auto* scroller = water->AddComponent<TextureScroller>();
  scroller->scrollSpeed = {0.1f, -0.05f};
  Step();
  EXPECT_EQ(scroller->startOffset, (Vec2{0.25f, 0.5f}));
  const Vec2 first = scroller->offset;
  Advance(2);
  const Vec2 moved = scroller->offset - first;
  EXPECT_NEAR(moved.x, 0.2f, 0.01f);
  EXPECT_NEAR(moved.y, -0.1f, 0.005f);
  EXPECT_EQ(renderer->sharedMaterial()->mainTextureOffset(), scroller->offset);
  EXPECT_EQ(shared->mainTextureOffset(), (Vec2{0.25f, 0.5f})) << "a shared material never scrolls";
  Time::SetTimeScale(0);
  const Vec2 paused = scroller->offset;
  Advance(1);
  EXPECT_EQ(scroller->offset, paused) << "a paused game holds the texture";
}

}  // namespace
