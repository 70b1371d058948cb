/*
 * Builds the ad's view under the GUI camera, holds the game and later releases it once. Show
 * stores the setup, builds the parts, then holds the game and counts the overlay as open. Each
 * frame Update refits the corners and advances the countdown, which fires `earned`. Close, Dismiss
 * and OnDestroy all pass through Finish, where the first caller wins, so the release is not
 * repeated and `closed` is reported at most once.
 */
#include "platform/local/ad_overlay.h"

#include <cmath>
#include <utility>

#include "platform/gui.h"
#include "platform/input.h"
#include "platform/local/ad_parts.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace platform::local {
namespace {

constexpr float kShadeSize = 6000;   // GUI units: more than any screen shows
constexpr float kFrontStep = -0.2f;  // GUI units nearer the camera: each piece over the one it sits on
constexpr const char* kEarnedText = "Reward earned";

std::string CountdownText(int secondsLeft) { return "Reward in " + std::to_string(secondsLeft); }

Color Darker(Color colour, float share) {
  return {colour.r * share, colour.g * share, colour.b * share, colour.a};
}

}  // namespace

AdOverlay* AdOverlay::Show(AdOverlaySetup setup, const AdOverlayLook& look) {
  Camera* camera = Engine::HasCurrent() ? UIManager::instance().inputCamera() : nullptr;
  if (!camera) {
    Debug::LogWarning("ads: no GUI camera to show the ad on: " + setup.ad.title);
    return nullptr;
  }
  GameObject* root = AdPart("AdOverlay", &camera->transform(), {0, 0, look.distance});
  auto* overlay = root->AddComponent<AdOverlay>();
  // Build reads setup_, and PlaceCorners inside it reads look_, so both are stored first.
  overlay->setup_ = std::move(setup);
  overlay->look_ = look;
  overlay->shownAt_ = Time::clock().unscaledTime;
  overlay->Build(look);
  overlay->pause_.Hold();
  ++open_;
  Debug::Log("ads: showing the house ad " + overlay->setup_.ad.title);
  return overlay;
}

// The shade is a control that takes no input, so a tap anywhere but the close button
// lands on it and goes no further.
void AdOverlay::Build(const AdOverlayLook& look) {
  auto* shade = AdPart("AdShade", &transform(), Vec3::zero())->AddComponent<UIButton>();
  shade->SetSize(kShadeSize, kShadeSize);
  shade->inputEnabled = false;
  shade->color = setup_.ad.background;
  BuildCard(look);
  // countdown_ stays null without a reward; Tick, Close and countdownText take that as the sign of
  // an ad with nothing to earn.
  if (setup_.rewardSeconds > 0) BuildCountdown(look);
  BuildCorners(look);
  // Needs tag_ and close_, which BuildCorners sets.
  PlaceCorners();
}

// Each piece is placed relative to its parent, so the front steps add up: card -0.2, action -0.4,
// its caption -0.6.
void AdOverlay::BuildCard(const AdOverlayLook& look) {
  const HouseAd& ad = setup_.ad;
  Transform* card = &AdPanel("AdCard", &transform(), {0, 30, kFrontStep}, {look.cardWidth, look.cardHeight}, look.card)
                         ->transform();
  const float inner = look.cardWidth - 2 * look.margin;
  AdLabel("AdTitle", card, {0, 120, kFrontStep}, {inner, look.titleSize * 1.2f}, look.titleSize, ad.accent, ad.title);
  SpriteText* line =
      AdLabel("AdLine", card, {0, 0, kFrontStep}, {inner, look.lineSize * 2.6f}, look.lineSize, ad.text, ad.line);
  line->wrap = true;
  // With the default look the button's centre is at -230 + 28 + 40 = -162, which leaves its lower
  // edge one margin above the card's.
  Transform* action = &AdPanel("AdAction", card, {0, -look.cardHeight / 2 + look.margin + look.actionHeight / 2, kFrontStep},
                               {look.actionWidth, look.actionHeight}, ad.accent)
                           ->transform();
  AdLabel("Caption", action, {0, 0, kFrontStep}, {look.actionWidth, look.actionHeight}, look.lineSize,
          Darker(ad.background, 0.6f), ad.action);
}

void AdOverlay::BuildCountdown(const AdOverlayLook& look) {
  Transform* pill = &AdPanel("AdCountdownPill", &transform(), {0, -look.cardHeight / 2 - 70, kFrontStep},
                             {look.countdownWidth, look.countdownHeight}, look.pill)
                         ->transform();
  countdown_ = AdLabel("AdCountdown", pill, {0, 0, kFrontStep}, {look.countdownWidth, look.countdownHeight},
                       look.countdownSize, setup_.ad.text,
                       CountdownText(static_cast<int>(std::ceil(setup_.rewardSeconds))));
}

// The tag and the close button; the modal layer starts its focus on the close button.
void AdOverlay::BuildCorners(const AdOverlayLook& look) {
  const HouseAd& ad = setup_.ad;
  Transform* root = &transform();
  tag_ = &AdPanel("AdTag", root, Vec3::zero(), {look.tagSize * 2.4f, look.tagSize * 1.5f}, ad.accent)->transform();
  AdLabel("Caption", tag_, {0, 0, kFrontStep}, {look.tagSize * 2.4f, look.tagSize * 1.5f}, look.tagSize,
          Darker(ad.background, 0.6f), "Ad");
  auto* close = AdPart("AdCloseButton", root, Vec3::zero())->AddComponent<UIButton>();
  close->SetSize(look.closeWidth, look.closeHeight);
  close->color = look.closeFace;
  close->AddValueChangedDelegate(*this, [this](UIControl&) { Close(); });
  AdLabel("Caption", &close->transform(), {0, 0, kFrontStep}, {look.closeWidth, look.closeHeight}, look.lineSize,
          look.closeText, "Close");
  close_ = &close->transform();
  gameObject().AddComponent<UIModalLayer>()->firstFocus = close;
}

// The tag and the close button keep to the corners of whatever screen shape there is.
void AdOverlay::PlaceCorners() {
  const Camera* camera = ParentCamera(transform());
  if (!camera) return;
  // orthographicSize is half the view's height. For 384, an aspect of 2 and the default look, the
  // close button's centre lands at x 768 - 28 - 100 = 640, y 384 - 28 - 38 = 318.
  const float halfHeight = camera->orthographicSize;
  const float halfWidth = halfHeight * camera->aspect();
  // Half of the 2.4 and 1.5 factors that size the tag in BuildCorners; change them together.
  const float tagHalfWidth = look_.tagSize * 1.2f, tagHalfHeight = look_.tagSize * 0.75f;
  tag_->SetLocalPosition({-halfWidth + look_.margin + tagHalfWidth, halfHeight - look_.margin - tagHalfHeight, kFrontStep});
  close_->SetLocalPosition({halfWidth - look_.margin - look_.closeWidth / 2,
                            halfHeight - look_.margin - look_.closeHeight / 2, kFrontStep});
}

void AdOverlay::Update() {
  PlaceCorners();
  Tick();
}

void AdOverlay::Tick() {
  if (!countdown_ || earned_) return;
  const double elapsed = Time::clock().unscaledTime - shownAt_;
  const bool over = elapsed >= setup_.rewardSeconds && !setup_.rewardNeverComes;
  if (!over) {
    // After 1.2 of 5 seconds, 3.8 are left and shown as 4. The floor of 1 keeps a countdown that
    // never ends from showing 0 or less.
    const int left = std::max(1, static_cast<int>(std::ceil(setup_.rewardSeconds - elapsed)));
    countdown_->text = CountdownText(left);
    return;
  }
  // Set before the callback, so `earned` fires once and a Close from inside it already sees the
  // reward as earned.
  earned_ = true;
  countdown_->text = kEarnedText;
  Debug::Log("ads: reward earned for " + setup_.ad.title);
  if (setup_.earned) setup_.earned();
}

void AdOverlay::LateUpdate() {
  if (Input::GetKeyDown(KeyCode::Escape)) Close();
}

const std::string& AdOverlay::countdownText() const {
  static const std::string none;
  return countdown_ ? countdown_->text : none;
}

bool AdOverlay::Finish() {
  if (finished_) return false;
  finished_ = true;
  // Done before any callback, so `closed` finds this ad no longer counted by Showing() and the
  // time scale restored.
  --open_;
  pause_.Resume();
  return true;
}

void AdOverlay::Close() {
  if (!Finish()) return;
  Debug::Log("ads: closed the house ad " + setup_.ad.title + (earned_ || !countdown_ ? "" : " before its reward"));
  // Taken out before Destroy, so the call does not depend on the overlay's members still being
  // there.
  std::function<void()> closed = std::move(setup_.closed);
  Destroy(&gameObject());
  if (closed) closed();
}

// Finishing first keeps the later OnDestroy from reporting `closed`.
void AdOverlay::Dismiss() {
  if (!Finish()) return;
  Destroy(&gameObject());
}

void AdOverlay::OnDestroy() {
  // Finish stands first in the condition so the game is released even with no `closed` callback.
  // After Close or Dismiss it returns false and nothing more is reported.
  if (Finish() && setup_.closed) setup_.closed();
}

}  // namespace platform::local
