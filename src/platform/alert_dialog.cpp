/*
 * Draws a modal alert and sees that it is answered once. Show builds the box and raises the static
 * count behind Showing; a button, the Escape key or the destruction of the object leads to
 * Answered, which lowers it again. The overlay's opened and answered notes are paired in the same
 * way.
 */
#include "platform/alert_dialog.h"

#include <utility>

#include "platform/gameobject.h"
#include "platform/gui.h"
#include "platform/gui_overlay.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace platform {
namespace {

using overlay::kFrontStep;
using overlay::Part;

constexpr Color kCaptionColour{0.08f, 0.12f, 0.24f, 1};

SpriteText* Text(const char* name, Transform* parent, Vec3 at, Vec2 size, float characterSize, Color colour,
                 std::string text) {
  return overlay::Label(name, parent, at, size, {characterSize, colour}, std::move(text));
}

}  // namespace

AlertDialog* AlertDialog::Show(std::string title, std::string message, std::vector<AlertButton> buttons,
                               const AlertLook& look) {
  Camera* camera = overlay::TargetCamera();
  // Refusing an empty button list also protects LateUpdate, which subtracts one from the number of
  // buttons.
  if (!camera || buttons.empty()) {
    Debug::LogWarning("alert: not shown (" + std::string(camera ? "no buttons" : "no GUI camera") + "): " + title);
    return nullptr;
  }
  GameObject* root = overlay::Root("AlertDialog", *camera, look.distance);
  auto* alert = root->AddComponent<AlertDialog>();
  alert->title_ = std::move(title);
  alert->message_ = std::move(message);
  alert->buttons_ = std::move(buttons);
  alert->Build(look);
  ++open_;
  overlay::NoteOpened();
  Debug::Log("alert: " + alert->title_);
  return alert;
}

bool AlertDialog::Showing() { return open_ > 0; }

// The modal layer on the root keeps everything outside the alert out.
void AlertDialog::Build(const AlertLook& look) {
  Transform* root = &transform();
  overlay::Shade("AlertShade", root, look.shade);
  auto* face = Part("AlertBox", root, {0, 0, kFrontStep})->AddComponent<PackedSprite>();
  face->SetSize(look.width, look.height);
  face->color = look.face;
  Transform* box = &face->transform();
  // With the default look this is 780 - 2 * 30 = 720 units for the texts.
  const float inner = look.width - 2 * look.buttonGap;
  const float top = look.height / 2;
  Text("AlertTitle", box, {0, top - look.titleSize, kFrontStep}, {inner, look.titleSize * 1.2f}, look.titleSize,
       look.titleColour, title_);
  SpriteText* body = Text("AlertMessage", box, {0, look.buttonHeight / 2, kFrontStep},
                          {inner, look.height - 2.4f * look.titleSize - 1.6f * look.buttonHeight}, look.messageSize,
                          look.messageColour, message_);
  body->wrap = true;
  const float count = static_cast<float>(buttons_.size());
  const float step = look.buttonWidth + look.buttonGap;
  // Measured from the centre of the box: -200 + 30 + 38 = -132 by default, which leaves one gap
  // below the buttons.
  const float buttonY = -top + look.buttonGap + look.buttonHeight / 2;
  UIButton* first = nullptr;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    // Centres the row on the box. With the default step of 280, two buttons sit at -140 and 140,
    // three at -280, 0 and 280.
    const float x = (static_cast<float>(i) - (count - 1) / 2) * step;
    UIButton* button = overlay::CaptionedButton(("AlertButton" + std::to_string(i)).c_str(), box, {x, buttonY, kFrontStep},
                                                {look.buttonWidth, look.buttonHeight}, look.buttonColour,
                                                {look.messageSize, kCaptionColour}, buttons_[i].title);
    // The index is captured by value, as the loop variable is gone by the time a button is
    // pressed.
    button->AddValueChangedDelegate(*this, [this, i](UIControl&) { Press(i); });
    if (!first) first = button;
  }
  gameObject().AddComponent<UIModalLayer>()->firstFocus = first;
}

std::vector<std::string> AlertDialog::buttonTitles() const {
  std::vector<std::string> titles;
  for (const AlertButton& button : buttons_) titles.push_back(button.title);
  return titles;
}

void AlertDialog::Press(std::size_t index) {
  // The object lives on until the end of the frame, so a second press in that time must be
  // ignored.
  if (answered_ || index >= buttons_.size()) return;
  // The action is copied and run last, after this alert has left the count. If it shows another
  // alert, Showing then speaks for the new one alone.
  std::function<void()> action = buttons_[index].action;
  Debug::Log("alert: " + title_ + " answered " + buttons_[index].title);
  Answered();
  Destroy(&gameObject());
  if (action) action();
}

void AlertDialog::LateUpdate() {
  if (!answered_ && Input::GetKeyDown(KeyCode::Escape)) Press(buttons_.size() - 1);
}

// Covers an alert that is removed without a press, for example with its scene; otherwise Showing
// would stay true for good.
void AlertDialog::OnDestroy() { Answered(); }

// Runs twice for a pressed alert, from Press and then from OnDestroy; the flag lets only the first
// lower the count.
void AlertDialog::Answered() {
  if (answered_) return;
  answered_ = true;
  --open_;
  overlay::NoteAnswered();
}

}  // namespace platform
