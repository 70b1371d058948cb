// The options screen of the real garage: the sound switches across a restart of the
// garage, the cloud status alert, the credits' version, the social page and the place
// of every item in the screen's left half.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "build_version.h"
#include "platform/alert_dialog.h"
#include "platform/audio.h"
#include "platform/services.h"
#include "platform/url_opener.h"
#include "services/CloudDevice.h"
#include "support/ScratchFolder.h"
#include "support/garage_test_scene.h"
#include "vehicle/Motorcycle_Controller.h"

using namespace platform;

namespace {

class OptionsTest : public GarageTest {
 protected:
  // The garage starts again, as it does after a race.
  void Reopen() {
    SceneManager::LoadScene("Garage");
    engine.LoadPendingScene();
    Step();
    garage = GarageManager::Instance();
    ASSERT_NE(garage, nullptr);
  }
  static AlertDialog* Alert() { return FindObjectOfType<AlertDialog>(); }
};

TEST_F(OptionsTest, MusicOffIsStoredAsZeroAndTheNextGarageStartsWithTheToggleOffAndNoMusic) {
  Open();
  ASSERT_GT(garage->music->volume, 0);
  Tap("OptionsButton");
  Tap("ToggleBGM");
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SoundVolume", -1), 0);
  Reopen();
  EXPECT_EQ(garage->toggleBGM->StateName(), "BGM_Off");
  EXPECT_FLOAT_EQ(garage->music->volume, 0);
  EXPECT_EQ(garage->toggleBGM->transform().GetChild(0)->gameObject().GetComponent<SpriteText>()->text, "Music: Off");
}

TEST_F(OptionsTest, EffectsOffSilencesTheShownVehiclesEngineAndEveryUiSound) {
  Open();
  Tap("OptionsButton");
  Tap("ToggleSFX");
  EXPECT_EQ(PlayerPrefs::GetInt("SFXVolume", -1), 0);
  EXPECT_FALSE(Database::isSFXon);
  ASSERT_EQ(garage->sfxs.size(), 7u);
  for (const auto& source : garage->sfxs) EXPECT_FALSE(source->enabled());
  EXPECT_FALSE(garage->vehicle->body->GetComponent<AudioSource>()->enabled());
  Tap("CreditsButton");
  for (const auto& source : garage->sfxs) EXPECT_FALSE(source->isPlaying()) << "a press clicks with effects off";
}

// Music muted for a while comes back as the player set it: a stored "off" stays off.
TEST_F(OptionsTest, UnmutingRestoresTheStoredMusicVolume) {
  struct Case {
    float stored;
  };
  for (const Case c : {Case{0.0f}, Case{Database::musicVolume}}) {
    PlayerPrefs::SetFloat("SoundVolume", c.stored);
    Open();
    garage->MuteTemporary(true);
    EXPECT_FLOAT_EQ(garage->music->volume, 0);
    garage->MuteTemporary(false);
    EXPECT_FLOAT_EQ(garage->music->volume, c.stored);
  }
}

// Without game services (no kit installed) the cloud button shows the first state; the
// alert holds the keys and the back key answers it with its last button, leaving the
// options open.
TEST_F(OptionsTest, TheCloudButtonShowsTheUnavailableAlertWhichTheBackKeyAnswers) {
  Open();
  Tap("OptionsButton");
  Tap("CloudButton");
  AlertDialog* alert = Alert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "Cloud Save");
  EXPECT_EQ(alert->message(),
            "Cloud synchronization is not available. Please check your internet connection and restart.\n"
            "Login with your account to keep and sync your data to cloud save.");
  EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"Login", "Later"}));
  EXPECT_TRUE(Tappable("AlertButton0"));
  EXPECT_FALSE(Tappable("OptionCloseButton")) << "the alert is modal";
  EXPECT_EQ(gui().focused(), Control("AlertButton0"));

  Key(KeyCode::Escape);
  EXPECT_EQ(Alert(), nullptr);
  EXPECT_TRUE(log.Contains("alert: Cloud Save answered Later"));
  EXPECT_TRUE(Shown(garage->optionScreen)) << "the back key went to the alert only";

  Tap("CloudButton");
  Tap("AlertButton0");
  EXPECT_EQ(Alert(), nullptr);
  EXPECT_TRUE(log.Contains("services: no game services on this device; sign-in skipped"));
}

// The desktop's services in the state each case needs, from a new start of the game.
TEST_F(OptionsTest, TheCloudAlertFollowsTheCloudsState) {
  struct Case {
    const char* what;
    const char* faults;
    const char* message;
    std::vector<std::string> buttons;
    std::size_t signInsFromFirstButton;
  };
  const Case cases[] = {
      {"no cloud", R"({"cloud_unavailable": true})", GarageManager::kCloudUnavailable.data(), {"Login", "Later"}, 1},
      {"signed in", "", "Cloud synchronization : ACTIVE\nYour data is saved in your cloud save.", {"OK"}, 0},
      {"sign-in refused", R"({"sign_in_error": {"code": 7, "description": "network down", "domain": "local"}})",
       "Cloud Service is still initializing...", {"Retry Login", "Try Later"}, 1},
  };
  const ScratchFolder cloud("options-cloud");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dataDir / "services_faults.json");
    if (*c.faults) std::ofstream(dataDir / "services_faults.json") << c.faults;
    cloud_test::InstallLocalKit(engine, dataDir, cloud);
    Open();
    Advance(1);  // the start's sign-in has been answered
    Tap("OptionsButton");
    Tap("CloudButton");
    ASSERT_NE(Alert(), nullptr);
    EXPECT_EQ(Alert()->message(), c.message);
    EXPECT_EQ(Alert()->buttonTitles(), c.buttons);
    const std::size_t signIns = log.Count("services: interactive sign-in as");
    Tap("AlertButton0");
    EXPECT_EQ(Alert(), nullptr);
    EXPECT_EQ(log.Count("services: interactive sign-in as") - signIns, c.signInsFromFirstButton);
    engine.DestroyAllObjects(true);
  }
}

// A kit that counts the views the garage asks it for.
class ViewsKit : public ServicesKit {
 public:
  explicit ViewsKit(int& views) : views_(views) {}
  bool Available() const override { return true; }
  bool Authenticated() const override { return true; }
  void ShowAchievementsView(platform::ViewClosed) override { ++views_; }
  void ShowLeaderboardsView(platform::ViewClosed) override { ++views_; }

 private:
  int& views_;
};

TEST_F(OptionsTest, TheTopButtonsOpenTheServicesViews) {
  int views = 0;
  engine.Get<Services>().Install(std::make_unique<ViewsKit>(views));
  Open();
  Tap("AchievementButton");
  Tap("LeaderboardButton");
  EXPECT_EQ(views, 2);
}

// The cloud confirmation asks on the dialogue box; its OK only closes it.
TEST_F(OptionsTest, TheCloudConfirmationClosesOnOk) {
  Open();
  Tap("OptionsButton");
  garage->ConfirmUploadCloud();
  Settle();
  ASSERT_TRUE(Shown(garage->dialogBox));
  EXPECT_EQ(Control<UIButton>("DialogBoxOkButton")->methodToInvoke, "UploadGhost");
  Tap("DialogBoxOkButton");
  EXPECT_FALSE(Shown(garage->dialogBox));
}

TEST_F(OptionsTest, TheCreditsShowTheBuildVersion) {
  EXPECT_TRUE(std::regex_match(std::string(kBuildVersion), std::regex(R"(\d+\.\d+\.\d+)"))) << kBuildVersion;
  Open();
  Tap("OptionsButton");
  Tap("CreditsButton");
  EXPECT_TRUE(garage->onCredits);
  EXPECT_EQ(garage->buildVersion->text, "Version " + std::string(kBuildVersion));
  Key(KeyCode::Escape);
  EXPECT_FALSE(Shown(garage->optionScreen)) << "the back key closes the options first";
  EXPECT_TRUE(Shown(garage->credits));
  Key(KeyCode::Escape);
  EXPECT_FALSE(Shown(garage->credits));
}

TEST_F(OptionsTest, TheSocialPageButtonOpensTheConfiguredAddress) {
  std::vector<std::string> opened;
  engine.Get<UrlOpener>().SetHandler([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  Open();
  Tap("OptionsButton");
  Tap("SocialPageButton");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], garage->socialPageUrl);
  EXPECT_TRUE(IsOpenableUrl(opened[0]));
}

// The right half of the screen is the desktop options'; everything here stays left.
TEST_F(OptionsTest, TheItemsSitInTheLeftHalfOfAWideScreen) {
  Open();
  const auto* panel = garage->optionScreen->GetComponent<SpriteRoot>();
  EXPECT_NEAR(panel->width, 1160, 60);
  EXPECT_NEAR(panel->height, 620, 40);
  Tap("OptionsButton");
  for (const char* name : {"ToggleBGM", "ToggleSFX", "CloudButton", "SocialPageButton", "PlayTutorialButton",
                           "ResetButton", "CreditsButton", "OptionCloseButton"}) {
    const auto* control = Control<UIButton>(name);
    ASSERT_NE(control, nullptr) << name;
    EXPECT_TRUE(Tappable(name)) << name;
    EXPECT_LE(control->transform().localPosition().x + control->width / 2, 0) << name << " reaches the right half";
  }
  const auto* tutorial = Control<UIButton>("PlayTutorialButton");
  EXPECT_EQ(tutorial->methodToInvoke, "PlayTutorial");
  EXPECT_EQ(tutorial->transform().GetChild(0)->gameObject().GetComponent<SpriteText>()->text, "Play the tutorial again");
}

}  // namespace
