// The full-screen fade: it clears from black over 1.2 s of scaled game time with an
// ease-in, keeps its colour when it fades back, and a reversed one starts transparent.
#include <gtest/gtest.h>

#include "controls/FadeFromBlack.h"
#include "platform/gui_packed_sprite.h"
#include "platform/time.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class FadeTest : public EngineTest {
 protected:
  FadeFromBlack* Add(bool reverse) {
    GameObject* object = GameObject::Create("BlackScreen");
    cover = object->AddComponent<PackedSprite>();
    cover->color = Color{0, 0, 0, 1};
    auto* fade = object->AddComponent<FadeFromBlack>();
    fade->reverse = reverse;
    return fade;
  }
  float alpha() const { return cover->color.a; }

  PackedSprite* cover = nullptr;
};

TEST_F(FadeTest, TheScreenClearsFromBlackWithAnEaseInOverScaledTime) {
  Add(false);
  Step();  // the fade is made on the first frame and counts from the next
  struct Moment {
    double after;  // seconds of game time since the fade began
    float alpha;
  };
  for (const Moment& m : {Moment{0.6, 0.75f}, Moment{1.2, 0}}) {
    SCOPED_TRACE(m.after);
    Advance(m.after - (m.after > 1 ? 0.6 : 0));
    EXPECT_NEAR(alpha(), m.alpha, 0.02f);
  }
}

TEST_F(FadeTest, APausedGameHoldsTheFade) {
  Add(false);
  Step();
  Advance(0.6);
  Time::SetTimeScale(0);
  Advance(1);
  EXPECT_NEAR(alpha(), 0.75f, 0.02f);
  Time::SetTimeScale(1);
  Advance(0.7);
  EXPECT_EQ(alpha(), 0);
}

TEST_F(FadeTest, AReversedFadeStartsTransparentAndFadesOutToOpaqueInItsOwnColour) {
  FadeFromBlack* fade = Add(true);
  Step();
  Advance(1.5);
  EXPECT_EQ(alpha(), 0) << "nothing else happens on the first frame";
  fade->FadeOut();
  EXPECT_EQ(alpha(), 0);
  Advance(1.25);
  EXPECT_EQ(cover->color, (Color{0, 0, 0, 1})) << "black again, not white";
  fade->FadeIn();
  Advance(1.25);
  EXPECT_NEAR(alpha(), 0.7f, 1e-4f);
}

}  // namespace
