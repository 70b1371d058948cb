// The thunderstorm: strikes and thunder come at the times the storm's seeded draws give,
// small and big flashes have their shapes, the thunder is optional and respects the
// sound-effects switch, and the bolt and the sky flash only while the light does.
#include <gtest/gtest.h>

#include <vector>

#include "controls/LightningBolt.h"
#include "controls/LightningEffect.h"
#include "platform/audio.h"
#include "race/Database.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

constexpr double kFrame = 1.0 / 200;  // fine enough to see the 0.04 s steps of a big flash

class LightningTest : public EngineTest {
 protected:
  LightningTest() {
    Database::isSFXon = true;
    GameObject* storm = GameObject::Create("Storm");
    light = storm->AddComponent<Light>();
    lightning = storm->AddComponent<LightningEffect>();
    lightning->lightningLight = light;
    lightning->minInterval = 1;
    lightning->maxInterval = 3;
    thunder = GameObject::Create("Thunder")->AddComponent<AudioSource>();
    thunder->playOnAwake = false;
    thunder->clip = AudioClip::Create("thunder", 3.5f);
    lightning->thunderAudio = thunder;
    lightning->random.Seed(2024);
  }
  // The intensities the light goes through, each with the time it was first seen.
  struct Change {
    double at;
    float intensity;
  };
  std::vector<Change> Watch(double seconds, std::vector<double>* thunderAt = nullptr) {
    std::vector<Change> changes;
    float last = -1;
    bool sounding = false;
    const double end = engine.clock().time + seconds;
    while (engine.clock().time < end) {
      engine.RunFrames(1, kFrame);
      if (light->intensity != last) changes.push_back({engine.clock().time, last = light->intensity});
      if (thunderAt && thunder->isPlaying() && !sounding) thunderAt->push_back(engine.clock().time);
      sounding = thunder->isPlaying();
      if (thunderAt && sounding) thunder->Stop();  // so that the next thunder shows
    }
    return changes;
  }

  Light* light = nullptr;
  LightningEffect* lightning = nullptr;
  AudioSource* thunder = nullptr;
};

// Each wait of a routine ends on the first frame after it is due, so the test compares
// every gap with its draw, allowing a frame of lateness per wait in the gap.
TEST_F(LightningTest, StrikesAndThunderFollowTheStormsSeededDraws) {
  RandomGenerator draws = lightning->random;
  struct Strike {
    double sinceLast;        // seconds from the previous thunder (the first: from the start)
    bool big;
    double thunderAfter;     // seconds from the strike to its thunder
  };
  std::vector<Strike> expected;
  double total = 0;
  float wait = draws.Range(1.0f, 3.0f);
  for (int i = 0; i < 4; ++i) {
    const bool big = draws.Value() > LightningEffect::kBigFlashAbove;
    const double thunderAfter = (big ? 0.15 : 0.06) + draws.Range(0.2f, 0.8f);
    expected.push_back({wait, big, thunderAfter});
    total += wait + thunderAfter;
    wait = draws.Range(1.0f, 3.0f);
  }
  const double start = engine.clock().time;
  std::vector<double> thunderAt;
  const auto changes = Watch(total + 0.5, &thunderAt);
  ASSERT_FALSE(changes.empty());
  EXPECT_FLOAT_EQ(changes.front().intensity, 0.35f) << "the light rests at its normal intensity";
  std::vector<Change> strikes;
  for (std::size_t i = 1; i < changes.size(); ++i) {
    // A strike opens with its first burst; a big flash's weaker second burst is part of it.
    if (changes[i].intensity == 1.2f || changes[i].intensity == 2.2f) strikes.push_back(changes[i]);
  }
  ASSERT_EQ(strikes.size(), expected.size());
  ASSERT_EQ(thunderAt.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const double last = i == 0 ? start : thunderAt[i - 1];
    EXPECT_NEAR(strikes[i].at - last, expected[i].sinceLast, 2 * kFrame);
    EXPECT_FLOAT_EQ(strikes[i].intensity, expected[i].big ? 2.2f : 1.2f);
    EXPECT_NEAR(thunderAt[i] - strikes[i].at, expected[i].thunderAfter, 5 * kFrame);
  }
}

TEST_F(LightningTest, ABigFlashBurnsTwiceAndASmallOneOnce) {
  const auto changes = Watch(30);
  std::vector<float> bigFlash, smallFlash;
  for (std::size_t i = 0; i + 1 < changes.size(); ++i) {
    if (changes[i].intensity == 2.2f && bigFlash.empty()) {
      for (std::size_t k = i; k < i + 4 && k < changes.size(); ++k) bigFlash.push_back(changes[k].intensity);
      EXPECT_NEAR(changes[i + 1].at - changes[i].at, 0.05, 2 * kFrame);
    }
    if (changes[i].intensity == 1.2f && smallFlash.empty()) {
      smallFlash = {changes[i].intensity, changes[i + 1].intensity};
      EXPECT_NEAR(changes[i + 1].at - changes[i].at, 0.06, 2 * kFrame);
    }
  }
  EXPECT_EQ(bigFlash, (std::vector<float>{2.2f, 0.35f, 0.7f * 2.2f, 0.35f}));
  EXPECT_EQ(smallFlash, (std::vector<float>{1.2f, 0.35f}));
}

TEST_F(LightningTest, WithoutThunderOrWithSoundEffectsOffOnlyTheLightFlashes) {
  for (bool silentSource : {true, false}) {
    SCOPED_TRACE(silentSource);
    lightning->thunderAudio = silentSource ? Ref<AudioSource>() : Ref<AudioSource>(thunder);
    Database::isSFXon = silentSource;
    std::vector<double> thunderAt;
    const auto changes = Watch(8, &thunderAt);
    EXPECT_GT(changes.size(), 2u) << "flashes";
    EXPECT_TRUE(thunderAt.empty());
  }
}

TEST_F(LightningTest, WithoutALightTheStormSaysSoAndDoesNothing) {
  GameObject* empty = GameObject::Create("EmptyStorm");
  empty->AddComponent<LightningEffect>();
  Step();
  EXPECT_TRUE(log.Contains("LightningEffect: \"EmptyStorm\" has no light to flash"));
}

TEST_F(LightningTest, TheBoltAndTheSkyFlashOnlyWhileTheLightDoes) {
  GameObject* eye = GameObject::Create("Main Camera");
  eye->SetTag("MainCamera");
  auto* camera = eye->AddComponent<Camera>();
  camera->backgroundColor = Color{0.2f, 0.2f, 0.3f, 1};
  auto* view = lightning->gameObject().AddComponent<LightningBolt>();
  view->lightning = lightning;
  view->bolt = GameObject::Create("LightningBolt");
  view->skies = {camera};
  view->flashSky = Color{1, 1, 1, 1};
  Step();
  EXPECT_FALSE(view->bolt->activeSelf());
  bool sawBolt = false;
  const double end = engine.clock().time + 12;
  while (engine.clock().time < end) {
    engine.RunFrames(1, kFrame);
    const float flash = view->FlashAmount();
    EXPECT_EQ(view->bolt->activeSelf(), flash > 0);
    EXPECT_NEAR(camera->backgroundColor.r, 0.2f + 0.8f * flash, 1e-4f);
    if (flash > 0) {
      sawBolt = true;
      const Vec3 ahead = view->bolt->transform().position() - eye->transform().position();
      EXPECT_NEAR(Dot(ahead, eye->transform().forward()), view->distance, 1e-3f);
    }
  }
  EXPECT_TRUE(sawBolt);
}

}  // namespace
