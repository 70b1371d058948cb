// The garage's dialogue boxes as the scene builds them: every variant's title, body,
// OK action and buttons, the body fitting its box, and the box being modal.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "garage/DialogueBox.h"
#include "platform/render.h"
#include "support/garage_test_scene.h"

using namespace platform;

namespace {

using Mode = DialogueBox::DialogueButtonMode;

class DialogueBoxTest : public GarageTest {
 protected:
  DialogueBox& Box(const GarageManager::ObjectRef& panel) {
    EXPECT_TRUE(panel);
    panel->SetActive(true);
    return *panel->GetComponent<DialogueBox>();
  }
  static bool Showing(const Ref<UIButton>& button) { return button && button->gameObject().activeSelf(); }
  // Where a finger lands on the control's centre, in screen pixels.
  Vec2 ScreenPointOf(const std::string& control) {
    const Vec3 p = garage->GUICamera->WorldToScreenPoint(Control(control)->worldCentre());
    return {p.x, p.y};
  }
};

struct VariantCase {
  const char* what;
  bool insufficientFundBox;  // the notice panel rather than the general dialog
  std::function<void(DialogueBox&)> show;
  std::string title, body, okAction;
  Mode mode;
  float okX;  // of the OK beside No (OkNo only)
};

// Run in order on the same two boxes: each variant must set everything it shows,
// whatever the one before it left (a lone-OK variant after a two-button one and back).
TEST_F(DialogueBoxTest, EveryVariantShowsItsTextsButtonsAndOkAction) {
  const std::string cloud =
      "Please make sure your Google account auto-sync App Data in settings. Otherwise, your data may not uploaded "
      "and lost. Continue?";
  const VariantCase cases[] = {
      {"multiplayer info", false, [](DialogueBox& b) { b.SwitchToInfo(3); }, "Info",
       "Play live against a random player across the world. Supports cross-platform play between iOS & Android.",
       "CloseDialog", Mode::SingleOk, 0},
      {"car", false, [](DialogueBox& b) { b.SwitchToCarConfirmation(); }, "Confirm", "Do you want to buy this vehicle?",
       "BuyCar", Mode::OkNo, 240},
      {"ads", false, [](DialogueBox& b) { b.SwitchToAds(500); }, "Congratulation",
       "Successfully watch ads! You got 500 coins!", "CloseDialog", Mode::SingleOk, 0},
      {"suspension upgrade", false, [](DialogueBox& b) { b.SwitchToUpgradeConfirmation(1); }, "Confirm",
       "Do you want to boost the springs damping, to lower overall stiffness?", "BuyUpgrade", Mode::OkNo, 240},
      {"daily bonus", false, [](DialogueBox& b) { b.SwitchToDailyBonus(75); }, "Daily Bonus",
       "You got Daily Bonus : 75 coins", "AddCoinsAndClose", Mode::SingleOk, 0},
      {"cloud", false, [](DialogueBox& b) { b.SwitchToCloudConfirmation(); }, "Info", cloud, "UploadGhost", Mode::OkNo,
       0},
      {"level", false, [](DialogueBox& b) { b.SwitchToLevelConfirmation(); }, "Confirm",
       "Do you want to unlock this level?", "UnlockLevel", Mode::OkNo, 240},
      {"fuel tank upgrade", false, [](DialogueBox& b) { b.SwitchToUpgradeConfirmation(4); }, "Confirm",
       "Do you want to boost fuel tank capacity giving you more time before the next refill?", "BuyUpgrade",
       Mode::OkNo, 240},
      {"custom lobby info", false, [](DialogueBox& b) { b.SwitchToInfo(4); }, "Info",
       "Create a custom lobby to play with a friend. (Case Sensitive)", "CloseDialog", Mode::SingleOk, 0},
      // The notices keep the title their panel was built with.
      {"no diamonds", true, [](DialogueBox& b) { b.SwitchToInsufficientFunDiamond(); }, "Oops!",
       "Oh no... We don't have enough diamonds!", "CloseDialog", Mode::OkNo, 240},
      {"no coins", true, [](DialogueBox& b) { b.SwitchToInsufficientFundCoin(); }, "Oops!",
       "Oh no... We don't have enough coins!", "ShowBuyCash", Mode::OkNo, 240},
  };
  Open();
  for (const VariantCase& c : cases) {
    SCOPED_TRACE(c.what);
    DialogueBox& box = Box(c.insufficientFundBox ? garage->insufficientFund : garage->dialogBox);
    c.show(box);
    EXPECT_EQ(box.title->text, c.title);
    EXPECT_EQ(box.body->text, c.body);
    const bool single = c.mode == Mode::SingleOk;
    EXPECT_EQ(Showing(box.singleOkButton), single);
    EXPECT_EQ(Showing(box.okButton), !single);
    EXPECT_EQ(Showing(box.noButton), !single);
    const UIButton& ok = single ? *box.singleOkButton : *box.okButton;
    EXPECT_EQ(ok.methodToInvoke, c.okAction);
    EXPECT_EQ(ok.scriptWithMethodToInvoke.get(), garage);
    if (!single) {
      EXPECT_FLOAT_EQ(box.okButton->transform().localPosition().x, c.okX);
      EXPECT_EQ(box.noButton->methodToInvoke, "CloseDialog");
    }
    // The body wraps and shrinks into its box instead of running off the panel.
    const TextLayout laid = box.body->LayOut();
    EXPECT_LE(laid.width, box.body->width);
    EXPECT_LE(laid.height, box.body->height);
  }
}

// A tap on a control behind the dialog reaches nothing; the keys work the dialog's
// buttons; its OK runs its operation on the garage, which closes it.
TEST_F(DialogueBoxTest, WhileShownNothingBehindItTakesTapsAndItsOkClosesIt) {
  Open();
  const Vec2 next = ScreenPointOf("NextButton");
  Box(garage->dialogBox).SwitchToInfo(0);
  garage->onDialog = true;
  gui().TapScreenPoint(next);
  Settle();
  EXPECT_EQ(garage->phase, GarageManager::Phase::SelectVehicle) << "the tap went through the dialog";
  EXPECT_FALSE(Tappable("NextButton"));

  Key(KeyCode::Return);  // the keys start on OK
  EXPECT_FALSE(Shown(garage->dialogBox));
  EXPECT_FALSE(garage->onDialog);

  gui().TapScreenPoint(next);  // the same tap with the dialog gone
  Settle();
  EXPECT_EQ(garage->phase, GarageManager::Phase::SelectUpgrade);
}

TEST_F(DialogueBoxTest, NoClosesTheDialogWithoutRunningOk) {
  Open();
  Box(garage->dialogBox).SwitchToCarConfirmation();
  garage->onDialog = true;
  const int cash = garage->cash;
  Tap("DialogBoxNoButton");
  EXPECT_FALSE(Shown(garage->dialogBox));
  EXPECT_FALSE(garage->onDialog);
  EXPECT_EQ(garage->cash, cash);
}

}  // namespace
