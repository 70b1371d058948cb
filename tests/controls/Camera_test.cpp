// The race camera rig and its helpers: following and heading smoothing, the throttle
// zoom, the camera choice, the follow components, and keyboard driving through the
// race HUD's drive buttons.
#include <gtest/gtest.h>

#include "controls/CamMarker.h"
#include "controls/CameraOffsetLock.h"
#include "controls/FollowAxes.h"
#include "controls/GameInput.h"
#include "controls/ObjectFollow.h"
#include "controls/SmoothFollow.h"
#include "platform/application.h"
#include "platform/physics.h"
#include "race/race_test_scene.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Drives the camera helpers with hand-set targets and inputs, then checks the same parts wired
// together in the race scene. SmoothFollow moves the rig behind its target, CameraOffsetLock
// shifts the camera by a throttle weight, and CamMarker picks the intro or the race camera.
// Damping is a rate per second, so the tests choose 30 or 60 to make one 60 Hz frame cover half or
// all of the way and the expected numbers exact.
class FollowTest : public EngineTest {
 protected:
  FollowTest() {
    gameInput = GameObject::Create("GameInput")->AddComponent<GameInput>();
    target = GameObject::Create("Chassis");
    body = target->AddComponent<Rigidbody>();
    // Without this the body would fall, which would move the target and give the case at rest a
    // velocity.
    body->SetUseGravity(false);
    follow = GameObject::Create("CamRig")->AddComponent<SmoothFollow>();
    follow->target = target;
  }
  // The target faces `heading` degrees and moves along its forward at `speed`.
  void Drive(float heading, float speed) {
    target->transform().SetRotation(Quat::Euler(0, heading, 0));
    body->SetVelocity(target->transform().forward() * speed);
  }
  float RigHeading() const { return follow->transform().eulerAngles().y; }

  GameInput* gameInput = nullptr;
  GameObject* target = nullptr;
  Rigidbody* body = nullptr;
  SmoothFollow* follow = nullptr;
};

// The target faces along z, so behind it is z = 40 - 10 = 30 and above it is y = 2 + 5 = 7.
TEST_F(FollowTest, TheRigSitsBehindAndAboveItsTargetAndLooksAtIt) {
  target->transform().SetPosition({3, 2, 40});
  follow->heightDamping = 60;  // the whole way in one 60 Hz frame
  follow->distance = 10;
  follow->height = 5;
  Step();
  const Vec3 rig = follow->transform().position();
  EXPECT_NEAR(rig.x, 3, 1e-4f);
  EXPECT_NEAR(rig.y, 7, 1e-4f);
  EXPECT_NEAR(rig.z, 30, 1e-4f);
  const Vec3 toTarget = (target->transform().position() - rig).normalized();
  EXPECT_NEAR(Dot(follow->transform().forward(), toTarget), 1, 1e-4f);
}

TEST_F(FollowTest, TheHeightIsDampedAndWithoutTargetTheRigStops) {
  follow->height = 6;
  // The rig starts at height 0 and covers 30 / 60 of the 6 m in one frame, which gives 3.
  follow->heightDamping = 30;  // half the way per 60 Hz frame
  Step();
  EXPECT_NEAR(follow->transform().position().y, 3, 1e-4f);
  follow->target = nullptr;
  // The old target moves far away, so a rig that still followed it would show a change within the
  // ten frames.
  target->transform().SetPosition({0, 0, 50});
  const Vec3 stopped = follow->transform().position();
  Step(10);
  EXPECT_EQ(follow->transform().position(), stopped);
}

struct HeadingCase {
  const char* name;
  float rigHeading;     // degrees, before the frame
  float targetHeading;  // degrees the target faces and moves along
  float speed;          // m/s
  float input;          // GameInput.forwardBackward
  float turnFromInput;  // degrees per unit of input
  float expected;       // rig heading after one frame that turns half the way
};

TEST_F(FollowTest, TheHeadingTurnsTheShortWayByTheDampedFraction) {
  // The fraction applies to the signed shortest angle. From 5 to 355 that is -10, half of it -5,
  // so the rig ends at 0; plain averaging would give 180. In the input case 1 * 30 degrees is
  // wanted and half of it, 15, is reached.
  const HeadingCase cases[] = {
      {"towards the travel", 0, 90, 5, 0, 0, 45},
      {"350 degrees turned as -10", 5, 355, 5, 0, 0, 0},
      {"a target at rest keeps the heading", 20, 90, 0, 0, 0, 20},
      {"input turns the wanted heading", 0, 0, 5, 1, 30, 15},
      {"no turn per input: input ignored", 0, 0, 5, 1, 0, 0},
  };
  // One rig serves all the cases, so each pass sets every value the heading depends on before its
  // single frame.
  for (const HeadingCase& c : cases) {
    follow->rotationDamping = 30;  // half the way per 60 Hz frame
    follow->heightDamping = 60;
    follow->height = follow->targetHeight = 0;  // level, so the look keeps the heading
    follow->turnFromInput = c.turnFromInput;
    gameInput->forwardBackward = c.input;
    follow->transform().SetRotation(Quat::Euler(0, c.rigHeading, 0));
    Drive(c.targetHeading, c.speed);
    Step();
    // Compares as an angle, so a heading of 359.99 counts as 0.
    EXPECT_NEAR(mathf::DeltaAngle(c.expected, RigHeading()), 0, 0.05f) << c.name;
  }
}

class ZoomTest : public EngineTest {
 protected:
  ZoomTest() {
    gameInput = GameObject::Create("GameInput")->AddComponent<GameInput>();
    zoom = GameObject::Create("CameraZoom")->AddComponent<CameraOffsetLock>();
    zoom->positionOffset = {1, 2, 3};
    zoom->rotationOffset = {10, 270, 0};
  }
  GameInput* gameInput = nullptr;
  CameraOffsetLock* zoom = nullptr;
};

// At weight 0 the local pose is the configured offset itself, and the yaw reads back as 270, not
// -90.
TEST_F(ZoomTest, WithoutInputTheWeightStaysAtRestOnTheOffset) {
  Advance(1);
  EXPECT_EQ(zoom->zoomWeight, 0);
  EXPECT_EQ(zoom->targetWeight(), 0);
  EXPECT_EQ(zoom->transform().localPosition(), (Vec3{1, 2, 3}));
  EXPECT_NEAR(zoom->transform().localEulerAngles().y, 270, 1e-3f);
}

// Two values are in play: targetWeight moves at a fixed rate and stays within 0 to 1, while
// zoomWeight eases after it and places the camera. Full throttle raises the target by 2 per
// second, so 0.25 s gives 0.5; the tolerance leaves room for one frame, about 0.033.
TEST_F(ZoomTest, ThrottlePullsBackFullyInHalfASecondAndReleaseLetsItSink) {
  gameInput->forwardBackward = 1;
  Advance(0.25);
  EXPECT_NEAR(zoom->targetWeight(), 0.5f, 0.04f);
  EXPECT_LT(zoom->zoomWeight, zoom->targetWeight());  // the offset lags behind
  Advance(0.75);
  EXPECT_EQ(zoom->targetWeight(), 1);
  EXPECT_GT(zoom->zoomWeight, 0.9f);
  const Vec3 pulled = zoom->transform().localPosition();
  // Full weight adds 2 to x and y and nothing to z, so the offset {1, 2, 3} would become {3, 4,
  // 3}.
  EXPECT_NEAR(pulled.x, 1 + 2 * zoom->zoomWeight, 1e-4f);
  EXPECT_NEAR(pulled.y, 2 + 2 * zoom->zoomWeight, 1e-4f);
  EXPECT_NEAR(pulled.z, 3, 1e-4f);
  gameInput->forwardBackward = 0;
  Advance(0.2);
  // Release lowers the target from 1 by 0.2 * 1.5 = 0.3.
  EXPECT_NEAR(zoom->targetWeight(), 0.7f, 0.03f);  // 1.5 per second
  gameInput->forwardBackward = -1;
  Advance(0.5);
  // Reverse input brings the target down to exactly 0, and it does not go negative.
  EXPECT_EQ(zoom->targetWeight(), 0);
}

TEST_F(ZoomTest, TheArrowKeysZoomWhenTheDriveInputIsIdle) {
  input.PressKey(KeyCode::UpArrow);
  Advance(0.25);
  EXPECT_NEAR(zoom->targetWeight(), 0.5f, 0.04f);
  input.PressKey(KeyCode::DownArrow);  // both held: they cancel out
  const float held = zoom->targetWeight();
  // Cancelling keys hold the target where it is; sinking as on release would lose 0.15 in this
  // time.
  Advance(0.1);
  EXPECT_NEAR(zoom->targetWeight(), held, 1e-5f);
  input.ReleaseKey(KeyCode::UpArrow);
  Advance(0.25);
  // The release rate alone would leave about 0.5 - 0.375 = 0.125, so this bound shows that the
  // down key actively lowers the weight.
  EXPECT_LT(zoom->targetWeight(), 0.05f);
}

TEST_F(EngineTest, FollowComponentsKeepTheirOffsetsFromTheTarget) {
  GameObject* target = GameObject::Create("Target");
  target->transform().SetPosition({2, 3, 4});
  auto* axes = GameObject::Create("Backdrop")->AddComponent<FollowAxes>();
  axes->target = target;
  axes->followZ = true;
  axes->offset = {10, 20, 30};
  auto* follow = GameObject::Create("Decoration")->AddComponent<ObjectFollow>();
  follow->objectToFollow = target;
  follow->offset = {1, 1, 1};
  Step();
  // Of the target's {2, 3, 4}, FollowAxes takes x and z: 2 + 10 and 4 + 30. Its y is the offset's
  // 20 without the target's 3, as that axis is not followed. ObjectFollow adds its offset on all
  // three.
  EXPECT_EQ(axes->transform().position(), (Vec3{12, 20, 34}));
  EXPECT_EQ(follow->transform().position(), (Vec3{3, 4, 5}));
}

TEST_F(EngineTest, TheMarkerShowsTheIntroFirstAndTheRaceCameraOnRequest) {
  GameObject* rig = GameObject::Create("CamRig");
  rig->AddComponent<SmoothFollow>();
  auto* marker = rig->AddComponent<CamMarker>();
  marker->mainCamera = GameObject::Create("Main Camera")->AddComponent<Camera>();
  marker->introCamera = GameObject::Create("Intro Camera")->AddComponent<Camera>();
  GameObject* hud = GameObject::Create("TopGUI");
  marker->raceHud = {hud};
  EXPECT_EQ(marker->GetCameraFollow(), rig->GetComponent<SmoothFollow>());
  // The first frame applies the intro state, which also hides the race HUD; UseMainCamera below
  // takes effect without another frame.
  Step();
  EXPECT_FALSE(marker->mainCamera->gameObject().activeSelf());
  EXPECT_TRUE(marker->introCamera->gameObject().activeSelf());
  EXPECT_FALSE(hud->activeSelf());
  marker->UseMainCamera();
  EXPECT_TRUE(marker->mainCamera->gameObject().activeSelf());
  EXPECT_FALSE(marker->introCamera->gameObject().activeSelf());
  EXPECT_TRUE(hud->activeSelf());
}

// --- in the race scene ---

class RaceCameraTest : public race_test::RaceTest {
 protected:
  CamMarker& marker() { return *CamMarker::instance(); }
  Vec3 OnScreen(const GameObject& object) {
    return marker().mainCamera->WorldToScreenPoint(object.transform().position());
  }
  // The z check matters: a point behind the camera can still project to x and y inside the screen.
  bool Visible(Vec3 screen) {
    return screen.z > 0 && screen.x > 0 && screen.x < static_cast<float>(Screen::width()) && screen.y > 0 &&
           screen.y < static_cast<float>(Screen::height());
  }
};

TEST_F(RaceCameraTest, TheRigFollowsTheSpawnedChassisAndTheCameraSeesItDriveLeftToRight) {
  Started();
  EXPECT_EQ(marker().GetCameraFollow()->target.get(), gm->playerCar.get());
  EXPECT_TRUE(marker().GetCameraFollow()->isActiveAndEnabled());
  EXPECT_TRUE(marker().mainCamera->isActiveAndEnabled());
  EXPECT_FALSE(marker().introCamera->gameObject().activeSelf());
  EXPECT_TRUE(gui().topGUI->activeSelf());
  EXPECT_EQ(gm->cameraMain.get(), &marker().mainCamera->gameObject());

  input.PressKey(KeyCode::RightArrow);
  // Three seconds of throttle are enough to leave the spawn point by over 5 m and to let the zoom
  // settle near 1.
  Advance(3);
  const Vec3 chassis = OnScreen(*gm->playerCar);
  EXPECT_TRUE(Visible(chassis)) << chassis.x << ", " << chassis.y;
  // A point ahead of the chassis shows to its right: the vehicle drives left to right.
  const Vec3 ahead = marker().mainCamera->WorldToScreenPoint(gm->playerCar->transform().position() + Vec3{0, 0, 2});
  EXPECT_GT(ahead.x, chassis.x);
  EXPECT_GT(gm->playerCar->transform().position().z, 5);
  // The throttle has pulled the zoom between the rig and the race camera fully out.
  const auto* zoom = marker().mainCamera->transform().parent()->gameObject().GetComponent<CameraOffsetLock>();
  ASSERT_NE(zoom, nullptr);
  EXPECT_NEAR(zoom->zoomWeight, 1, 0.01f);
  input.ReleaseKey(KeyCode::RightArrow);
  // The target weight needs 1 / 1.5 = 0.67 s to reach 0, which leaves the lagging weight the rest
  // of the second to catch up.
  Advance(1);
  EXPECT_LT(zoom->zoomWeight, 0.1f);
}

struct KeyCase {
  KeyCode key;
  float forwardBackward;
  float rightLeft;
};

TEST_F(RaceCameraTest, KeysHoldTheDriveButtonsOnceTheCountdownIsOver) {
  // Build leaves the countdown running, unlike Started in the test above, so the key goes down
  // while the buttons are still disabled and stays down until they open.
  Build();
  input.PressKey(KeyCode::RightArrow);
  Step(3);
  EXPECT_EQ(gameInput->forwardBackward, 0);  // the buttons are disabled in the countdown
  Advance(GameManager::kCountdownSeconds);
  EXPECT_EQ(gameInput->forwardBackward, 1);  // the held key takes the button when it opens
  input.ReleaseKey(KeyCode::RightArrow);
  Step(2);
  EXPECT_EQ(gameInput->forwardBackward, 0);

  // Left, right, A and D drive forwardBackward; up, down, W and S drive rightLeft. Checking both
  // values shows that a key does not leak into the other one.
  const KeyCase cases[] = {
      {KeyCode::RightArrow, 1, 0}, {KeyCode::D, 1, 0},  {KeyCode::LeftArrow, -1, 0},
      {KeyCode::A, -1, 0},         {KeyCode::W, 0, 1},  {KeyCode::S, 0, -1},
      {KeyCode::UpArrow, 0, 1},    {KeyCode::DownArrow, 0, -1},
  };
  for (const KeyCase& c : cases) {
    input.PressKey(c.key);
    Step(2);
    EXPECT_EQ(gameInput->forwardBackward, c.forwardBackward) << static_cast<int>(c.key);
    EXPECT_EQ(gameInput->rightLeft, c.rightLeft) << static_cast<int>(c.key);
    // Both inputs must fall back to 0 before the next key, or a hold left over could pass for that
    // key's result.
    input.ReleaseKey(c.key);
    Step(2);
    EXPECT_EQ(gameInput->forwardBackward, 0);
    EXPECT_EQ(gameInput->rightLeft, 0);
  }
}

}  // namespace
