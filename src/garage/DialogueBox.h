// The game's one modal message panel: a title, a body text and either one centred OK
// button or an OK and a No button. The garage holds two (the general dialog and the
// insufficient-funds notice); the race scene one for the ad reward.
//
// A caller shows the panel's object, picks a variant with one of the Switch operations
// and sets its own dialog-open flag. A variant names the operation that OK invokes on
// the panel's target (the garage controller in the garage); No always invokes
// `kCloseAction` there. The panel's object carries a modal layer, so while it shows
// nothing behind it takes taps or keys.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/gui_button.h"
#include "platform/gui_text.h"
#include "platform/handle.h"

class DialogueBox : public platform::Behaviour {
 public:
  enum class DialogueButtonMode : int { SingleOk = 0, OkNo = 1 };

  // Operations the buttons invoke on the target.
  static constexpr std::string_view kCloseAction = "CloseDialog";
  static constexpr std::string_view kBuyCarAction = "BuyCar";
  static constexpr std::string_view kBuyUpgradeAction = "BuyUpgrade";
  static constexpr std::string_view kUnlockLevelAction = "UnlockLevel";
  static constexpr std::string_view kUploadGhostAction = "UploadGhost";
  static constexpr std::string_view kShowBuyCashAction = "ShowBuyCash";
  static constexpr std::string_view kAddCoinsAndCloseAction = "AddCoinsAndClose";

  // The question of each upgrade, in upgrade order (engine, suspension, tyre, frame, fuel tank).
  static constexpr std::array<std::string_view, 5> kUpgradeQuestions = {
      "Do you want to boost acceleration and top speed?",
      "Do you want to boost the springs damping, to lower overall stiffness?",
      "Do you want to boost tire's traction for better grip?",
      "Do you want to upgrade the vehicle's frame for better stability and weight distribution?",
      "Do you want to boost fuel tank capacity giving you more time before the next refill?"};
  // What each race mode is, by the mode panel's info index (4: the custom lobby).
  static constexpr std::array<std::string_view, 5> kModeDescriptions = {
      "Play Offline with no distractions, and beat the distance record!",
      "Play against your best race, will you become the shadow or will your shadow chase you?",
      "Play against a challenging set of rivals one harder than the next throughout each level.",
      "Play live against a random player across the world. Supports cross-platform play between iOS & Android.",
      "Create a custom lobby to play with a friend. (Case Sensitive)"};

  platform::Ref<platform::SpriteText> title;
  platform::Ref<platform::SpriteText> body;
  platform::Ref<platform::UIButton> singleOkButton;  // the lone centred OK
  platform::Ref<platform::UIButton> okButton;        // beside No
  platform::Ref<platform::UIButton> noButton;
  float xPos = 240;  // GUI units: OK's local x when it stands beside No

  void SwitchToCarConfirmation();
  void SwitchToUpgradeConfirmation(int upgradeIdx);
  void SwitchToLevelConfirmation();
  void SwitchToCloudConfirmation();
  void SwitchToInsufficientFundCoin();
  void SwitchToInsufficientFunDiamond();
  void SwitchToInfo(int descriptionIdx);
  void SwitchToAds(int coins);
  void SwitchToDailyBonus(int coins);

  DialogueButtonMode buttonMode() const { return buttonMode_; }
  // What the back key answers the shown variant with: No (kCloseAction), except where
  // OK is the only answer that keeps what the dialog gives (the daily bonus).
  std::string_view backKeyAction() const { return backKeyAction_; }

 private:
  enum class TitleConfiguration { None, Confirm, Info };
  // Every variant is these steps in this order: the mode comes last, so it alone
  // decides whether No shows, while OK keeps the place the configuration gave it.
  struct Variant {
    TitleConfiguration configuration;
    std::string_view titleReplacement;  // empty: the configuration's title (or the scene's)
    std::string bodyText;
    std::string_view okAction;
    DialogueButtonMode mode;
    bool backKeyIsOk = false;  // the back key answers OK, not No
  };
  void Show(const Variant& variant);
  void ConfigureTitle(TitleConfiguration configuration);
  void SetButtonMode(DialogueButtonMode mode);
  void SetOkAction(std::string_view action);

  DialogueButtonMode buttonMode_ = DialogueButtonMode::SingleOk;
  std::string_view backKeyAction_ = kCloseAction;
};
