// Playback on its own: the pose between two samples by the time since StartPlay, a
// sample met exactly passed on to the next, a first sample in the future held, the
// run-out crashing only a raced ghost; and one ghost per scene.
#include "ghost/Ghost.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/time.h"
#include "race/Database.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class GhostPlaybackTest : public EngineTest {
 protected:
  static constexpr double kFrame = 0.125;  // exact in binary, so frames meet sample times exactly

  ~GhostPlaybackTest() override { Database::isBattle = true; }

  Ghost& Playing(const std::vector<float>& times, const std::vector<float>& z) {
    ConstructionScope scope;
    ghost = GameObject::Create("Ghost")->AddComponent<Ghost>();
    for (std::size_t i = 0; i < times.size(); ++i) ghost->loadedGhostingData.Append({z[i], 1, Quat::identity(), 0, times[i]});
    ghost->againstGhost = true;
    ghost->StartPlay();
    return *ghost;
  }

  Ghost* ghost = nullptr;
};

TEST_F(GhostPlaybackTest, ThePoseIsInterpolatedByTheTimeSincePlaybackStarted) {
  Playing({0, 0.25f, 0.5f, 1}, {0, 10, 20, 40});
  struct Frame {
    float elapsed, z;
  };
  for (const Frame expected : {Frame{0.125f, 5}, {0.25f, 10}, {0.375f, 15}, {0.5f, 20}, {0.625f, 25}, {0.875f, 35}}) {
    while (Time::time() - ghost->playStartTime < expected.elapsed) engine.RunFrames(1, kFrame);
    ASSERT_FLOAT_EQ(Time::time() - ghost->playStartTime, expected.elapsed);
    EXPECT_FLOAT_EQ(ghost->transform().position().z, expected.z) << expected.elapsed;
    EXPECT_FLOAT_EQ(ghost->transform().position().x, Ghost::kLaneX);
  }
}

TEST_F(GhostPlaybackTest, AFirstSampleStillAheadIsHeld) {
  Playing({0.5f, 1}, {7, 9});
  engine.RunFrames(2, kFrame);
  EXPECT_FLOAT_EQ(ghost->transform().position().z, 7);
  EXPECT_FALSE(ghost->isDead);
}

TEST_F(GhostPlaybackTest, ASampleTimeMetExactlyIsPassedAndTheRunOutCrashesOnlyARacedGhost) {
  struct Case {
    bool battle;
    bool crashed;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.battle);
    Database::isBattle = c.battle;
    Playing({0, 0.25f}, {0, 10});
    engine.RunFrames(2, kFrame);  // exactly at the last sample's time: passed, so the run is out
    ASSERT_FLOAT_EQ(Time::time() - ghost->playStartTime, 0.25f);
    EXPECT_EQ(ghost->isDead, c.crashed);
    EXPECT_EQ(ghost->ghostStart, !c.crashed);
    engine.DestroyAllObjects(true);
  }
}

TEST_F(GhostPlaybackTest, AnEmptyRecordingEndsAtOnce) {
  Playing({}, {});
  engine.RunFrames(1, kFrame);
  EXPECT_TRUE(ghost->isDead);
  EXPECT_EQ(ghost->GhostDistance(), 0);
}

TEST_F(GhostPlaybackTest, ALaterGhostIsDestroyedWithItsObject) {
  Ghost& first = Playing({0, 1}, {0, 1});
  GameObject* second = GameObject::Create("SecondGhost");
  second->AddComponent<Ghost>();
  engine.RunFrames(1, kFrame);
  EXPECT_EQ(GameObject::Find("SecondGhost"), nullptr);
  EXPECT_EQ(Ghost::instance(), &first);
}

}  // namespace
