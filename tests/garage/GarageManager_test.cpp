#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/audio.h"
#include "support/garage_test_scene.h"

namespace {

using Phase = GarageManager::Phase;
using platform::KeyCode;

constexpr const char* kNext = "NextButton";
constexpr const char* kBack = "BackButton";

const char* Name(Phase phase) {
  static const char* const kNames[] = {"SelectVehicle", "SelectLevel", "SelectUpgrade", "SelectMode"};
  return kNames[static_cast<int>(phase)];
}

// What each phase shows of the screen's parts, by object name.
struct Shows {
  bool carList, stats, topButtons, levelList, upgradePanel, modePanel, next, back;
};

class GarageFlowTest : public GarageTest {
 protected:
  Shows Seen() const {
    const auto shown = [](const char* name) { return Shown(platform::GameObject::Find(name)); };
    return {shown("ListCar"),   shown("VehicleStats"), shown("OptionsButton") && shown("LeaderboardButton") && shown("AchievementButton"),
            shown("ListLevels"), shown("UpgradeUI"),   shown("ModeUI"),
            Tappable(kNext),     Tappable(kBack)};
  }
};

}  // namespace

// Every way through the four phases by the next and back buttons and the back key, from
// a fresh start: where each press leads and what the screen then shows.
TEST_F(GarageFlowTest, EveryPhaseAndControlLeadsWhereTheFlowSays) {
  Open();
  struct Step {
    const char* press;  // a control, or "Escape"
    Phase to;
    Shows shows;
  };
  constexpr Shows kVehicle{true, true, true, false, false, false, true, false};
  constexpr Shows kUpgrade{false, false, false, false, true, false, true, true};
  constexpr Shows kLevel{false, false, false, true, false, false, true, true};
  constexpr Shows kMode{false, false, false, false, false, true, false, true};
  const Step steps[] = {
      {kNext, Phase::SelectUpgrade, kUpgrade}, {kBack, Phase::SelectVehicle, kVehicle},
      {kNext, Phase::SelectUpgrade, kUpgrade}, {kNext, Phase::SelectLevel, kLevel},
      {kBack, Phase::SelectUpgrade, kUpgrade}, {kNext, Phase::SelectLevel, kLevel},
      {kNext, Phase::SelectMode, kMode},       {kBack, Phase::SelectLevel, kLevel},
      {kNext, Phase::SelectMode, kMode},       {"Escape", Phase::SelectLevel, kLevel},
      {"Escape", Phase::SelectUpgrade, kUpgrade}, {"Escape", Phase::SelectVehicle, kVehicle},
  };
  ASSERT_EQ(garage->phase, Phase::SelectVehicle);
  {
    const Shows s = Seen();
    EXPECT_TRUE(s.carList && s.stats && s.topButtons && s.next && !s.back && !s.levelList && !s.upgradePanel && !s.modePanel);
  }
  std::string path = "SelectVehicle";
  for (const Step& step : steps) {
    path += std::string(" -") + step.press + "-> " + Name(step.to);
    garage->clickFx->Stop();
    if (std::string(step.press) == "Escape") {
      KeyStroke(KeyCode::Escape);
    } else {
      Press(step.press);
    }
    EXPECT_TRUE(garage->clickFx->isPlaying()) << path << ": every press clicks";
    Settle();
    ASSERT_EQ(garage->phase, step.to) << path;
    const Shows s = Seen();
    const Shows& e = step.shows;
    EXPECT_EQ(s.carList, e.carList) << path;
    EXPECT_EQ(s.stats, e.stats) << path;
    EXPECT_EQ(s.topButtons, e.topButtons) << path;
    EXPECT_EQ(s.levelList, e.levelList) << path;
    EXPECT_EQ(s.upgradePanel, e.upgradePanel) << path;
    EXPECT_EQ(s.modePanel, e.modePanel) << path;
    EXPECT_EQ(s.next, e.next) << path;
    EXPECT_EQ(s.back, e.back) << path;
  }
  EXPECT_FALSE(platform::Application::quitRequested());
  Key(KeyCode::Escape);
  EXPECT_TRUE(platform::Application::quitRequested()) << "the back key with nothing open in the vehicle choice quits";
}

// The back button is scaled to nothing in the vehicle choice; its handler there only
// clicks.
TEST_F(GarageFlowTest, TheBackButtonInTheVehicleChoiceOnlyClicks) {
  Open();
  garage->clickFx->Stop();
  garage->ButtonHandler(*garage->backBt);
  EXPECT_EQ(garage->phase, Phase::SelectVehicle);
  EXPECT_TRUE(garage->clickFx->isPlaying());
  EXPECT_FALSE(platform::Application::quitRequested());
}

// The back key closes the first of the open things in a fixed order, and only that.
TEST_F(GarageFlowTest, TheBackKeyClosesTheFirstOpenThingInItsOrder) {
  struct Case {
    const char* name;
    Phase phase;
    bool options, credits, exchange, dialog, customRoom;
    Phase after;
    bool quits;
  };
  const Case cases[] = {
      {"options over everything", Phase::SelectUpgrade, true, true, true, true, false, Phase::SelectUpgrade, false},
      {"credits over the exchange and a dialog", Phase::SelectUpgrade, false, true, true, true, false, Phase::SelectUpgrade, false},
      {"the exchange before the phase", Phase::SelectUpgrade, false, false, true, false, false, Phase::SelectUpgrade, false},
      {"a dialog before the phase", Phase::SelectLevel, false, false, false, true, false, Phase::SelectLevel, false},
      {"upgrade goes back to vehicle", Phase::SelectUpgrade, false, false, false, false, false, Phase::SelectVehicle, false},
      {"level goes back to upgrade", Phase::SelectLevel, false, false, false, false, false, Phase::SelectUpgrade, false},
      {"vehicle quits, lobby or not", Phase::SelectVehicle, false, false, false, false, true, Phase::SelectVehicle, true},
      {"the lobby layout before the mode", Phase::SelectMode, false, false, false, false, true, Phase::SelectMode, false},
      {"mode goes back to level", Phase::SelectMode, false, false, false, false, false, Phase::SelectLevel, false},
  };
  Open();
  // Quitting ends the run, so the case that quits goes last.
  std::vector<const Case*> order;
  for (const Case& c : cases) if (!c.quits) order.push_back(&c);
  for (const Case& c : cases) if (c.quits) order.push_back(&c);
  for (const Case* each : order) {
    const Case& c = *each;
    SCOPED_TRACE(c.name);
    garage->SetPhase(c.phase);
    garage->optionScreen->SetActive(c.options);
    garage->onDialog = c.options || c.exchange || c.dialog;
    garage->credits->SetActive(c.credits);
    garage->onCredits = c.credits;
    if (garage->buyCashBox) garage->buyCashBox->SetActive(c.exchange);
    if (garage->dialogBox) garage->dialogBox->SetActive(c.dialog);
    garage->isCustomizeRoom = c.customRoom;
    Settle();
    const bool quitBefore = platform::Application::quitRequested();
    ASSERT_FALSE(quitBefore);
    Key(KeyCode::Escape);
    EXPECT_EQ(garage->phase, c.after);
    EXPECT_EQ(platform::Application::quitRequested(), c.quits);
    EXPECT_FALSE(garage->optionScreen->activeSelf());
    // The first open thing in the order is closed; what comes after it is left as it was.
    EXPECT_EQ(garage->onCredits, c.credits && c.options);
    EXPECT_EQ(garage->credits->activeSelf(), c.credits && c.options);
    if (c.credits && !c.options) {
      EXPECT_TRUE(garage->onDialog) << "the credits close, the dialog under them stays";
    }
    if (c.dialog && !c.options && !c.credits && !c.exchange) {
      EXPECT_FALSE(garage->onDialog);
    }
    garage->onDialog = garage->onCredits = garage->isCustomizeRoom = false;
    garage->credits->SetActive(false);
    if (garage->buyCashBox) garage->buyCashBox->SetActive(false);
  }
}

// Coming back from a race opens the mode choice with the same vehicle and level, the
// back button pops in, and one back press goes to the level choice.
TEST_F(GarageFlowTest, ComingBackFromARaceOpensTheModeChoiceWithTheBackButtonPoppedIn) {
  platform::PlayerPrefs::SetInt("Car", 0);
  platform::PlayerPrefs::SetInt("Level", 3);
  Database::isReturned = true;
  Open();
  EXPECT_EQ(garage->phase, Phase::SelectMode);
  EXPECT_FALSE(Database::isReturned);
  EXPECT_EQ(garage->selectedLevel, 3);
  Step(14);  // near the end of the pop's first quarter second: past full size
  EXPECT_GT(garage->backBt->transform().localScale().x, 1.0f);
  Settle();
  EXPECT_FLOAT_EQ(garage->backBt->transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(garage->backBt->transform().localPosition().y, garage->navigation.modeBackY);
  Tap(kBack);
  EXPECT_EQ(garage->phase, Phase::SelectLevel);
  EXPECT_EQ(garage->selectedLevel, 3);
}

// Spending goes through the same path as earning: the balance, its label and the
// progress store follow, and the success sound plays unless told not to.
TEST_F(GarageTest, AddCashAndAddDiamondShowStoreAndSound) {
  platform::PlayerPrefs::SetInt("Cash", 2000);
  platform::PlayerPrefs::SetInt("Diamonds", 30);
  Open();
  Settle();
  garage->AddCash(-500);
  EXPECT_EQ(garage->GetCash(), 1500);
  EXPECT_EQ(garage->cashText->text, "1500");
  EXPECT_EQ(platform::PlayerPrefs::GetInt("Cash"), 1500);
  EXPECT_EQ(PlayerData::GetCoins(), 1500);
  EXPECT_TRUE(garage->successFx->isPlaying());
  garage->successFx->Stop();
  garage->AddDiamond(-30, false);
  EXPECT_EQ(garage->GetDiamond(), 0);
  EXPECT_EQ(garage->diamondText->text, "0");
  EXPECT_EQ(platform::PlayerPrefs::GetInt("Diamonds"), 0);
  EXPECT_FALSE(garage->successFx->isPlaying());
}

// Stored choices that point nowhere fall back to the first vehicle and level, say so in
// the log, and leave the garage working.
TEST_F(GarageTest, StoredChoicesThatPointNowhereFallBackAndAreLogged) {
  const struct {
    int car, level;
    int expectCar, expectLevel;
    const char* logged;
  } cases[] = {
      {99, 2, 0, 2, "stored vehicle 99 does not exist"},
      {-1, 2, 0, 2, "stored vehicle -1 does not exist"},
      {1, -3, 1, 0, "stored level -3 does not exist"},
      {1, 7, 1, 0, "stored level 7 does not exist"},
      {1, 5, 1, 0, "stored level 5 does not exist"},
      {1, 4, 1, 4, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("Car " + std::to_string(c.car) + ", Level " + std::to_string(c.level));
    log.Clear();
    Database::dataLoaded = false;
    platform::PlayerPrefs::SetInt("Car", c.car);
    platform::PlayerPrefs::SetInt("Level", c.level);
    Open();
    EXPECT_EQ(garage->selectedCar, c.expectCar);
    EXPECT_EQ(garage->selectedLevel, c.expectLevel);
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged));
    }
    EXPECT_EQ(garage->phase, Phase::SelectVehicle);
  }
}

// The keys walk the whole flow as the buttons do: Return is the next button in the list
// phases and presses the focused button (the next button first) on the panels, Escape
// goes back. A controller's A and B arrive as the same keys.
TEST_F(GarageFlowTest, ReturnAndEscapeWalkTheFlowLikeTheButtons) {
  Open();
  Settle();
  const struct {
    KeyCode key;
    Phase to;
  } strokes[] = {
      {KeyCode::Return, Phase::SelectUpgrade}, {KeyCode::Return, Phase::SelectLevel}, {KeyCode::Return, Phase::SelectMode},
      {KeyCode::Escape, Phase::SelectLevel},   {KeyCode::Escape, Phase::SelectUpgrade}, {KeyCode::Return, Phase::SelectLevel},
  };
  std::string path = Name(garage->phase);
  for (const auto& stroke : strokes) {
    path += std::string(stroke.key == KeyCode::Return ? " -Return-> " : " -Escape-> ") + Name(stroke.to);
    Key(stroke.key);
    ASSERT_EQ(garage->phase, stroke.to) << path;
  }
}

// The stored sound settings are the garage's from its first frame: music at the stored
// volume (the music toggle off at 0), the UI sounds off with the effects setting; the
// toggles store what they are turned to.
TEST_F(GarageTest, TheStoredSoundSettingsHoldFromTheFirstFrameAndTheTogglesStoreThem) {
  platform::PlayerPrefs::SetFloat("SoundVolume", 0);
  platform::PlayerPrefs::SetInt("SFXVolume", 0);
  Open();
  EXPECT_FLOAT_EQ(garage->music->volume, 0);
  EXPECT_EQ(garage->toggleBGM->StateName(), "BGM_Off");
  EXPECT_EQ(garage->toggleSFX->StateName(), "SFX_Off");
  EXPECT_FALSE(Database::isSFXon);
  for (const auto& source : garage->sfxs) EXPECT_FALSE(source->enabled());
  Tap("OptionsButton");
  ASSERT_TRUE(garage->onDialog);
  Tap("ToggleBGM");
  Tap("ToggleSFX");
  EXPECT_FLOAT_EQ(garage->music->volume, Database::musicVolume);
  EXPECT_FLOAT_EQ(platform::PlayerPrefs::GetFloat("SoundVolume"), Database::musicVolume);
  EXPECT_EQ(platform::PlayerPrefs::GetInt("SFXVolume"), 1);
  EXPECT_TRUE(Database::isSFXon);
  for (const auto& source : garage->sfxs) EXPECT_TRUE(source->enabled());
  Key(platform::KeyCode::Escape);
  EXPECT_FALSE(Shown(garage->optionScreen));
  EXPECT_FALSE(garage->onDialog);
}
