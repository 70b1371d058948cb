/*
 * Checks how a MeshRenderer shares and copies its materials. Each test makes renderers on fresh
 * objects, gives them materials that others may also hold, changes something through the renderer
 * and then looks at both sides. Asking for a material to change gives the renderer its own copy,
 * while the shared one keeps its values.
 */
#include "platform/render.h"

#include <gtest/gtest.h>

#include "platform/gameobject.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class RendererTest : public EngineTest {
 protected:
  MeshRenderer& MakeRenderer(const char* name) { return *GameObject::Create(name)->AddComponent<MeshRenderer>(); }
};

TEST_F(RendererTest, TintDrivesTheMaterialColourAndAlpha) {
  MeshRenderer& renderer = MakeRenderer("Overlay");
  // Goes through the interface on purpose: tint and material colour must be one value, so a change
  // on either side shows on the other.
  ColorTinted& tinted = renderer;
  tinted.SetTint({0.2f, 0.4f, 0.6f, 0.5f});
  EXPECT_EQ(renderer.material().color, Color(0.2f, 0.4f, 0.6f, 0.5f));
  renderer.material().color.a = 0.25f;
  EXPECT_FLOAT_EQ(tinted.tint().a, 0.25f);
  // Fades find what to drive by looking the interface up on the object.
  EXPECT_EQ(renderer.gameObject().GetComponent<ColorTinted>(), &tinted);
}

TEST_F(RendererTest, ColourChangesTouchOnlyTheRendererThatMadeThem) {
  auto body = std::make_shared<Material>();
  body->color = Color(0, 0, 1);
  MeshRenderer& blinking = MakeRenderer("Car");
  MeshRenderer& other = MakeRenderer("Ghost");
  blinking.SetSharedMaterial(body);
  other.SetSharedMaterial(body);

  // Writing the tint is what parts the two renderers: from here on blinking holds its own copy of
  // body, while other still points at the original.
  blinking.SetTint(Color(1, 0, 0, 1));
  EXPECT_EQ(blinking.tint(), Color(1, 0, 0, 1));
  EXPECT_EQ(other.tint(), Color(0, 0, 1));
  EXPECT_EQ(body->color, Color(0, 0, 1));
  EXPECT_NE(blinking.sharedMaterial(), other.sharedMaterial());
  EXPECT_EQ(&blinking.material(), blinking.sharedMaterial().get());  // copied once, not per call
}

TEST_F(RendererTest, TextureOffsetsAndFloatsAreKeptByPropertyName) {
  MeshRenderer& renderer = MakeRenderer("Track");
  auto tread = std::make_shared<Material>("Unlit/Texture");
  // The material under test sits in the second slot, so a lookup that handled just the first would
  // fail.
  renderer.SetSharedMaterials({std::make_shared<Material>(), tread});
  Material* second = renderer.materials().at(1);
  second->SetTextureOffset("_MainTex", {0.25f, 0});
  second->SetTextureOffset("_BumpMap", {0, 0.5f});
  second->SetFloat("_Saturation", 0.3f);

  EXPECT_EQ(second->mainTextureOffset(), Vec2(0.25f, 0));
  EXPECT_EQ(second->GetTextureOffset("_BumpMap"), Vec2(0, 0.5f));
  EXPECT_EQ(second->GetTextureOffset("_Other"), Vec2());
  EXPECT_TRUE(second->HasFloat("_Saturation"));
  EXPECT_FLOAT_EQ(second->GetFloat("_Saturation"), 0.3f);
  EXPECT_EQ(second->shader, "Unlit/Texture");
  EXPECT_EQ(tread->mainTextureOffset(), Vec2());  // the shared one stays as it was
}

TEST_F(RendererTest, ARendererAlwaysKeepsAMaterial) {
  MeshRenderer& renderer = MakeRenderer("Box");
  // Neither an empty list nor a null may leave the renderer without a material, and both calls are
  // logged.
  renderer.SetSharedMaterials({});
  renderer.SetSharedMaterial(nullptr);
  ASSERT_EQ(renderer.sharedMaterials().size(), 1u);
  EXPECT_NE(renderer.sharedMaterial(), nullptr);
  EXPECT_EQ(log.Count("Renderer.SetShared"), 2u);
}

}  // namespace
