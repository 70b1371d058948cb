// The saturation filter: while enabled its value reaches the camera's image pass; off,
// or without the filter shader, the camera's picture is left alone.
#include <gtest/gtest.h>

#include "controls/CameraColorFilter.h"
#include "platform/render.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Adds the filter to a bare camera and asks that camera for its image passes, the list of
// materials its picture goes through. The filter owns a material while it is enabled and its
// shader is found, and then contributes one pass; otherwise the list is empty.
class CameraColorFilterTest : public EngineTest {
 protected:
  CameraColorFilterTest() { camera = GameObject::Create("Main Camera")->AddComponent<Camera>(); }
  CameraColorFilter* Add(float saturation) {
    auto* filter = camera->gameObject().AddComponent<CameraColorFilter>();
    filter->saturation = saturation;
    return filter;
  }
  Camera* camera = nullptr;
};

TEST_F(CameraColorFilterTest, TheSaturationReachesTheCamerasImagePass) {
  CameraColorFilter* filter = Add(0.3f);
  Step();
  auto passes = camera->RenderImageEffects();
  ASSERT_EQ(passes.size(), 1u);
  EXPECT_EQ(passes[0]->shader, Shader::kColorFilter);
  EXPECT_FLOAT_EQ(passes[0]->GetFloat(CameraColorFilter::kSaturation), 0.3f);
  // No frame runs before the next check, so the saturation must be read when the passes are
  // collected and not once per Step.
  filter->saturation = 0;
  EXPECT_FLOAT_EQ(camera->RenderImageEffects().at(0)->GetFloat(CameraColorFilter::kSaturation), 0);
}

TEST_F(CameraColorFilterTest, DisablingDropsTheMaterialAndEnablingMakesAFreshOne) {
  CameraColorFilter* filter = Add(0.5f);
  Step();
  // Enabling and disabling act at once: the material is checked with no Step in between.
  filter->SetEnabled(false);
  EXPECT_EQ(filter->_mat, nullptr);
  EXPECT_TRUE(camera->RenderImageEffects().empty());
  filter->SetEnabled(true);
  ASSERT_NE(filter->_mat, nullptr);
  EXPECT_EQ(camera->RenderImageEffects().size(), 1u);
}

TEST_F(CameraColorFilterTest, WithoutTheFilterShaderThePictureStaysUnfiltered) {
  // The shader has to go before the filter is added, because enabling is what makes the material.
  Shader::Remove(Shader::kColorFilter);
  CameraColorFilter* filter = Add(0);
  Step();
  EXPECT_EQ(filter->_mat, nullptr);
  EXPECT_TRUE(camera->RenderImageEffects().empty());
}

TEST_F(CameraColorFilterTest, AnUnknownShaderGivesNoFilter) {
  auto* filter = camera->gameObject().AddComponent<CameraColorFilter>();
  filter->filterShader = "Hidden/NoSuchFilter";
  // The name was set after the component was added, so switching it off and on makes it look up
  // the new shader.
  filter->SetEnabled(false);
  filter->SetEnabled(true);
  Step();
  EXPECT_TRUE(camera->RenderImageEffects().empty());
}

}  // namespace
