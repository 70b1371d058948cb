// The gift box of the garage, in the real garage scene: offered on every start, opened
// by a tap on the box through the showroom camera, paid once, sunk and gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "garage/GiftManager.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "platform/screen_changes.h"
#include "platform/wall_clock.h"
#include "support/garage_test_scene.h"

using namespace platform;

namespace {

class GiftBoxTest : public GarageTest {
 protected:
  void SetUp() override { WallClock::Current().SetNow(*ParseLocalTime("2026-12-25T19:05:00")); }

  // The garage opened with 1000 coins, its gift found.
  void OpenWithCoins() {
    PlayerPrefs::SetInt("Cash", 1000);
    Open();
    GameObject* root = GameObject::Find("Gift");
    ASSERT_NE(root, nullptr);
    gift = root->GetComponent<GiftManager>();
  }
  bool BoxShown() const { return gift && Shown(gift->giftbox); }
  // A mouse click on the box's centre, on the player's path through the showroom camera.
  void ClickBox() {
    const Vec3 at = Camera::main()->WorldToScreenPoint(gift->giftbox->transform().position());
    input.SetMouse({at.x, at.y}, 0, true);
    Step();
    clickedAt = engine.clock().time;  // the frame that saw the press
    Step(2);  // a click as long as a hand makes it: no spin of the view
    input.SetMouse({at.x, at.y}, 0, false);
    Step();
  }
  void Reopen() {
    engine.DestroyAllObjects(true);
    Database::isReturned = true;
    OpenWithCoins();
  }

  // Runs frames until `seconds` of game time after the last click's frame.
  void AdvanceToAfterClick(double seconds) { Advance(clickedAt + seconds - engine.clock().time); }

  GiftManager* gift = nullptr;
  double clickedAt = 0;
};

TEST_F(GiftBoxTest, TheBoxWaitsOnTheFirstStartAndAfterEveryRace) {
  OpenWithCoins();
  EXPECT_TRUE(BoxShown());
  EXPECT_TRUE(gift->giftAnim->IsPlaying("Idle"));
  EXPECT_EQ(PlayerPrefs::GetString("PlayHour"), "2026-12-25T19:05:00");
  EXPECT_EQ(PlayerPrefs::GetInt("GiftAvailable"), 1);
  // It stands at one of the first five spawn points.
  const Vec3 at = gift->giftbox->transform().localPosition();
  const auto first5 = std::vector<Vec3>(gift->spawnpoints.begin(), gift->spawnpoints.begin() + 5);
  EXPECT_NE(std::find(first5.begin(), first5.end(), at), first5.end());
  // The camera sees it there: its centre projects inside the picture, in front of the camera.
  const Vec3 screen = Camera::main()->WorldToScreenPoint(gift->giftbox->transform().position());
  EXPECT_GT(screen.z, 0);
  EXPECT_GT(screen.x, 0);
  EXPECT_LT(screen.x, 1280);
  EXPECT_GT(screen.y, 0);
  EXPECT_LT(screen.y, 720);

  ClickBox();
  Advance(3);
  EXPECT_EQ(PlayerPrefs::GetInt("GiftAvailable"), 0);
  Reopen();
  EXPECT_TRUE(BoxShown());
  EXPECT_EQ(PlayerPrefs::GetInt("GiftAvailable"), 1);
}

TEST_F(GiftBoxTest, OpeningPaysFourHundredQuietlySinksAndIsGone) {
  OpenWithCoins();
  const float startY = gift->transform().position().y;
  ClickBox();
  EXPECT_TRUE(gift->hasOpened);
  EXPECT_EQ(garage->cash, 1400);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 1400);
  EXPECT_EQ(garage->cashText->text, "1400");
  EXPECT_FALSE(garage->successFx->isPlaying());
  EXPECT_TRUE(garage->sparklingFx->isPlaying());
  EXPECT_TRUE(gift->GetComponent<AudioSource>()->isPlaying());
  EXPECT_TRUE(gift->giftAnim->IsPlaying("Open"));
  EXPECT_FALSE(gift->giftbox->GetComponent<Animation>()->isPlaying());
  for (const auto& system : gift->fx) EXPECT_TRUE(system->isPlaying());
  EXPECT_EQ(PlayerPrefs::GetInt("GiftAvailable"), 0);

  AdvanceToAfterClick(0.3);
  EXPECT_TRUE(engine.Get<ScreenChanges>().StillChanging())
      << "the lid and the sparkles are drawn at full pace (the sinking is on its way)";
  const double openedAt = clickedAt;
  // A second tap (the simulated mouse press of the same touch) pays nothing.
  ClickBox();
  EXPECT_EQ(garage->cash, 1400);
  clickedAt = openedAt;

  AdvanceToAfterClick(0.75);  // the sinking waits 0.8 s from the tap
  EXPECT_FLOAT_EQ(gift->transform().position().y, startY);
  AdvanceToAfterClick(1.7);  // and takes 0.8 s
  EXPECT_NEAR(gift->transform().position().y, startY - 2, 1e-4);
  AdvanceToAfterClick(2.7);
  EXPECT_NE(GameObject::Find("Gift"), nullptr);
  AdvanceToAfterClick(2.9);
  EXPECT_EQ(GameObject::Find("Gift"), nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 1400);
}

TEST_F(GiftBoxTest, WithSoundEffectsOffTheBoxOpensSilently) {
  PlayerPrefs::SetInt("SFXVolume", 0);
  OpenWithCoins();
  ClickBox();
  EXPECT_EQ(garage->cash, 1400);
  EXPECT_FALSE(gift->GetComponent<AudioSource>()->isPlaying());
}

// A "PlayHour" an older build wrote in another form still offers the gift, and the
// check writes it anew in the fixed form.
TEST_F(GiftBoxTest, AnUnreadablePlayHourStillOffersTheGift) {
  PlayerPrefs::SetString("PlayHour", "25.12.2026 19:05");
  PlayerPrefs::SetInt("GiftAvailable", 0);
  OpenWithCoins();
  EXPECT_TRUE(BoxShown());
  EXPECT_TRUE(log.Contains("GiftManager: the stored PlayHour is no date"));
  EXPECT_EQ(PlayerPrefs::GetString("PlayHour"), "2026-12-25T19:05:00");
}

}  // namespace
