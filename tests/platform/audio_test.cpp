/*
 * Drives audio sources through simulated frames and checks when playback ends, where the position
 * stands and what gets logged. Tests on a playing source build it with MakeSource, start it, then
 * step frames and compare against clip lengths at 60 frames per second. End checks stay a frame or
 * two off the exact boundary, so rounding of the summed frame times cannot decide them. The last
 * two tests need no frames: they check the length of a clip made from samples and the gain over
 * distance.
 */
#include "platform/audio.h"

#include <gtest/gtest.h>

#include "platform/gameobject.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class AudioSourceTest : public EngineTest {
 protected:
  // A source that stays silent until the test plays it.
  AudioSource& MakeSource(AudioClipRef clip, bool loop = false) {
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = std::move(clip);
    source->loop = loop;
    return *source;
  }
};

struct PitchCase {
  float pitch;
  int framesToEnd;  // at 60 frames per second for a 1 s clip
};

TEST_F(AudioSourceTest, ClipStopsByItselfAfterItsLengthAtThePitch) {
  for (const PitchCase c : {PitchCase{1, 60}, PitchCase{2, 30}, PitchCase{0.5f, 120}}) {
    SCOPED_TRACE(c.pitch);
    AudioSource& source = MakeSource(AudioClip::Create("ouch", 1));
    source.pitch = c.pitch;
    source.Play();
    // At pitch 2 the clip needs 30 frames: after 28 it stands at 28 / 60 * 2 = 0.933 s and still
    // plays, and after 31 it has ended and its time is back at 0.
    Step(c.framesToEnd - 2);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), (c.framesToEnd - 2) / 60.0f * c.pitch, 1e-3f);
    Step(3);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0);
  }
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlayingAndWrapsItsTime) {
  AudioSource& source = MakeSource(AudioClip::Create("engine", 0.5f), true);
  source.Play();
  Step(100);  // 1.667 s: three wraps and a bit
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 100 / 60.0f - 1.5f, 1e-3f);
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
  AudioSource& source = MakeSource(AudioClip::Create("horn", 1));
  source.Play();
  Step(40);
  source.Play();
  EXPECT_EQ(source.time(), 0);
  Step(40);  // would have ended at frame 60 without the restart
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlaysOnRealTimeWhileTheGameIsPaused) {
  AudioSource& source = MakeSource(AudioClip::Create("music", 0.5f));
  source.Play();
  Time::SetTimeScale(0);
  // 31 frames are 0.517 s of real time, just past the 0.5 s clip. A source driven by scaled time
  // would not have advanced at all.
  Step(31);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionUntilUnPause) {
  AudioSource& source = MakeSource(AudioClip::Create("alarm", 1));
  source.Play();
  Step(30);
  source.Pause();
  const float held = source.time();
  // These 60 frames alone would finish the 1 s clip if paused time counted.
  Step(60);
  EXPECT_TRUE(source.isPaused());
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), held);
  source.UnPause();
  // 30 frames before the pause and 28 after make 58 of 60, so the clip still plays; three more
  // take it past its end.
  Step(28);
  EXPECT_TRUE(source.isPlaying());
  Step(3);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndOnTheirOwn) {
  AudioSource& source = MakeSource(AudioClip::Create("hum", 0.25f));
  const AudioClipRef beep = AudioClip::Create("beep", 0.5f);
  source.Play();
  source.PlayOneShot(beep, 0.5f);
  // The clip lasts 15 frames and each beep 30. The second beep starts at frame 10, so at frame 20
  // only the clip is over, at frame 31 the first beep is gone, and at frame 41 the second is too.
  // isPlaying stays true as long as a one-shot sounds, even with the clip at time 0.
  Step(10);
  source.PlayOneShot(beep);
  ASSERT_EQ(source.oneShots().size(), 2u);
  EXPECT_FLOAT_EQ(source.oneShots()[0].volumeScale, 0.5f);

  Step(10);  // the clip has ended; one-shots go on
  EXPECT_EQ(source.time(), 0);
  EXPECT_EQ(source.oneShots().size(), 2u);
  EXPECT_TRUE(source.isPlaying());
  Step(11);  // the first one-shot has ended
  EXPECT_EQ(source.oneShots().size(), 1u);
  Step(10);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, StopEndsTheClipAndEveryOneShot) {
  AudioSource& source = MakeSource(AudioClip::Create("hum", 1), true);
  source.Play();
  source.PlayOneShot(AudioClip::Create("beep", 1));
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(source.oneShots().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
  GameObject* object = GameObject::Create("Engine");
  // The object is inactive before the component is added, so clip and loop are set before the
  // source is first enabled. playOnAwake is left alone, which makes this test depend on it being
  // on by default.
  object->SetActive(false);
  auto* source = object->AddComponent<AudioSource>();
  source->clip = AudioClip::Create("hum", 1);
  source->loop = true;
  EXPECT_FALSE(source->isPlaying());

  object->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  Step(30);
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  source->SetEnabled(true);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
}

TEST_F(AudioSourceTest, DisabledSourceRefusesToPlay) {
  AudioSource& source = MakeSource(AudioClip::Create("ouch", 1));
  source.SetEnabled(false);
  source.Play();
  source.PlayOneShot(AudioClip::Create("beep", 1));
  EXPECT_FALSE(source.isPlaying());
  // Play and PlayOneShot each log the same message, hence two.
  EXPECT_EQ(log.Count("can not play a disabled audio source"), 2u);
}

TEST_F(AudioSourceTest, PlayOneShotWithoutAClipIsLoggedAndIgnored) {
  AudioSource& source = MakeSource(nullptr);
  source.Play();
  source.PlayOneShot(nullptr);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(log.Contains("PlayOneShot was called with a null AudioClip"));
}

TEST_F(AudioSourceTest, DestroyedSourceLeavesTheSystem) {
  AudioSource& doomed = MakeSource(AudioClip::Create("hum", 1), true);
  AudioSource& kept = MakeSource(AudioClip::Create("hum", 1), true);
  doomed.Play();
  kept.Play();
  // After the steps below, doomed refers to a destroyed component and must not be used; kept stays
  // valid.
  Destroy(&doomed.gameObject());
  Step(2);
  const auto& sources = engine.Get<AudioSystem>().sources();
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_EQ(sources[0].get(), &kept);
}

TEST(AudioClipTest, LengthFollowsFromTheSamples) {
  // 44100 floats shared by 2 channels are 22050 per channel, which at 22050 Hz is 1 s.
  const auto clip = AudioClip::FromSamples("coin", std::vector<float>(22050 * 2), 2, 22050);
  EXPECT_FLOAT_EQ(clip->length, 1.0f);
}

struct DistanceCase {
  float spatialBlend;
  float metres;
  float gain;
};

TEST_F(AudioSourceTest, ThreeDimensionalSourcesFadeInverselyBetweenTheirMinimumAndMaximumDistance) {
  AudioSource& source = MakeSource(nullptr);
  source.minDistance = 2;
  source.maxDistance = 20;
  // The gain is minDistance / distance with the distance held between 2 and 20: 2 / 4 = 0.5 at 4
  // m, and 2 / 20 = 0.1 at 20 m and beyond. spatialBlend mixes that with full volume, so a blend
  // of 0.5 at 4 m gives 0.5 * 1 + 0.5 * 0.5 = 0.75, and a blend of 0 ignores distance.
  for (const DistanceCase c : {DistanceCase{0, 100, 1}, DistanceCase{1, 1, 1}, DistanceCase{1, 4, 0.5f},
                               DistanceCase{1, 20, 0.1f}, DistanceCase{1, 200, 0.1f}, DistanceCase{0.5f, 4, 0.75f}}) {
    source.spatialBlend = c.spatialBlend;
    EXPECT_FLOAT_EQ(DistanceGain(source, c.metres), c.gain) << c.spatialBlend << " at " << c.metres << " m";
  }
}

}  // namespace
