/*
 * Fills one modal panel with a ready-made message. Each Switch operation describes its message as
 * a Variant and hands it to Show, which writes the title, body, OK action and buttons, then
 * records what the back key should answer. The panel performs nothing itself: an OK button only
 * carries the name of the operation to invoke, and activating the panel's object is left to the
 * caller. Controls that are not assigned are skipped.
 */
#include "garage/DialogueBox.h"

#include "platform/gameobject.h"
#include "platform/gui_modal_layer.h"
#include "platform/log.h"
#include "platform/transform.h"

using namespace platform;

namespace {

constexpr std::string_view kConfirmTitle = "Confirm";
constexpr std::string_view kInfoTitle = "Info";

// An index the panel has no text for is a caller's fault: shown empty and logged
// rather than read past the table.
template <std::size_t N>
std::string TextAt(const std::array<std::string_view, N>& texts, int index, std::string_view what) {
  // With the five upgrade questions, index 4 gives the last text, while 5 or -1 logs a warning
  // such as "DialogueBox: no upgrade 5" and gives an empty body.
  if (index >= 0 && static_cast<std::size_t>(index) < N) return std::string(texts[static_cast<std::size_t>(index)]);
  Debug::LogWarning("DialogueBox: no " + std::string(what) + " " + std::to_string(index));
  return {};
}

// Only the local x changes, so the button keeps the height and depth the scene gave it.
void PlaceOkAt(UIButton* button, float x) {
  if (!button) return;
  Vec3 position = button->transform().localPosition();
  position.x = x;
  button->transform().SetLocalPosition(position);
}

void ShowButton(UIButton* button, bool show) {
  if (button) button->gameObject().SetActive(show);
}

}  // namespace

void DialogueBox::SwitchToCarConfirmation() {
  Show({TitleConfiguration::Confirm, {}, "Do you want to buy this vehicle?", kBuyCarAction, DialogueButtonMode::OkNo});
}

void DialogueBox::SwitchToUpgradeConfirmation(int upgradeIdx) {
  // The index only picks the question. The variant does not carry it on, so the operation behind
  // OK has to know the chosen upgrade from elsewhere.
  Show({TitleConfiguration::Confirm, {}, TextAt(kUpgradeQuestions, upgradeIdx, "upgrade"), kBuyUpgradeAction,
        DialogueButtonMode::OkNo});
}

void DialogueBox::SwitchToLevelConfirmation() {
  Show({TitleConfiguration::Confirm, {}, "Do you want to unlock this level?", kUnlockLevelAction,
        DialogueButtonMode::OkNo});
}

void DialogueBox::SwitchToCloudConfirmation() {
  Show({TitleConfiguration::Info, {},
        "Please make sure your Google account auto-sync App Data in settings. Otherwise, your data may not "
        "uploaded and lost. Continue?",
        kUploadGhostAction, DialogueButtonMode::OkNo});
}

// The insufficient-funds notices keep the title the scene gave their panel.
void DialogueBox::SwitchToInsufficientFundCoin() {
  Show({TitleConfiguration::None, {}, "Oh no... We don't have enough coins!", kShowBuyCashAction,
        DialogueButtonMode::OkNo});
}

void DialogueBox::SwitchToInsufficientFunDiamond() {
  // OK merely closes this notice, whereas the coin notice's OK invokes kShowBuyCashAction.
  Show({TitleConfiguration::None, {}, "Oh no... We don't have enough diamonds!", kCloseAction,
        DialogueButtonMode::OkNo});
}

void DialogueBox::SwitchToInfo(int descriptionIdx) {
  Show({TitleConfiguration::Info, {}, TextAt(kModeDescriptions, descriptionIdx, "mode description"), kCloseAction,
        DialogueButtonMode::SingleOk});
}

void DialogueBox::SwitchToAds(int coins) {
  Show({TitleConfiguration::Info, "Congratulation",
        "Successfully watch ads! You got " + std::to_string(coins) + " coins!", kCloseAction,
        DialogueButtonMode::SingleOk});
}

void DialogueBox::SwitchToDailyBonus(int coins) {
  Show({TitleConfiguration::Info, "Daily Bonus", "You got Daily Bonus : " + std::to_string(coins) + " coins",
        kAddCoinsAndCloseAction, DialogueButtonMode::SingleOk, true});
}

// The title replacement has to follow ConfigureTitle, which writes the default: the daily bonus
// gets "Info" first, then "Daily Bonus". backKeyAction_ is a view that outlives the variant, so
// okAction must refer to static text, as the action constants do.
void DialogueBox::Show(const Variant& variant) {
  ConfigureTitle(variant.configuration);
  if (!variant.titleReplacement.empty() && title) title->text = std::string(variant.titleReplacement);
  if (body) body->text = variant.bodyText;
  SetOkAction(variant.okAction);
  SetButtonMode(variant.mode);
  backKeyAction_ = variant.backKeyIsOk ? variant.okAction : kCloseAction;
}

void DialogueBox::ConfigureTitle(TitleConfiguration configuration) {
  // None leaves the title and OK's x as the scene or an earlier variant on this panel set them.
  if (configuration == TitleConfiguration::None) return;
  const bool confirm = configuration == TitleConfiguration::Confirm;
  if (title) title->text = std::string(confirm ? kConfirmTitle : kInfoTitle);
  PlaceOkAt(okButton.get(), confirm ? xPos : 0);
  // This is not the last word on No: the cloud question is an Info with OkNo, so No is hidden here
  // and shown again by SetButtonMode.
  ShowButton(noButton.get(), confirm);
}

void DialogueBox::SetButtonMode(DialogueButtonMode mode) {
  buttonMode_ = mode;
  // A value outside the two modes is recorded, but the buttons and the key focus stay as they
  // were.
  if (mode != DialogueButtonMode::SingleOk && mode != DialogueButtonMode::OkNo) return;
  const bool single = mode == DialogueButtonMode::SingleOk;
  ShowButton(singleOkButton.get(), single);
  ShowButton(okButton.get(), !single);
  ShowButton(noButton.get(), !single);
  // The keys start on the button that answers yes: the player came here to do it.
  if (auto* layer = GetComponent<UIModalLayer>()) layer->firstFocus = single ? singleOkButton.get() : okButton.get();
}

// Both OK buttons take the action, so whichever the variant's mode then shows runs it,
// whatever mode the previous variant left.
void DialogueBox::SetOkAction(std::string_view action) {
  for (UIButton* ok : {singleOkButton.get(), okButton.get()}) {
    if (ok) ok->methodToInvoke = std::string(action);
  }
}
