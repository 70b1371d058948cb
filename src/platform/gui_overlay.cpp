/*
 * Builds engine-drawn panels from objects on the GUI layer and counts the ones still unanswered.
 * Shades, labels and captioned buttons start from `Part`, which parents an object and places it in
 * local units. `Root` does the same under a camera, so the whole tree moves with that camera.
 */
#include "platform/gui_overlay.h"

#include <utility>

#include "platform/engine.h"
#include "platform/gui_manager.h"
#include "platform/layers.h"

namespace platform::overlay {
namespace {

constexpr float kShadeSize = 6000;  // GUI units: more than any screen shows
constexpr float kMinTextScale = 0.5f;

int open = 0;  // overlays up and not answered

SpriteText::ANCHOR_METHOD AnchorFor(SpriteText::ALIGNMENT alignment) {
  switch (alignment) {
    case SpriteText::ALIGNMENT::LEFT: return SpriteText::ANCHOR_METHOD::MIDDLE_LEFT;
    case SpriteText::ALIGNMENT::RIGHT: return SpriteText::ANCHOR_METHOD::MIDDLE_RIGHT;
    case SpriteText::ALIGNMENT::CENTER: break;
  }
  return SpriteText::ANCHOR_METHOD::MIDDLE_CENTER;
}

}  // namespace

bool Showing() { return open > 0; }
// Openings and answers must pair one to one, since the count is not clamped: a second answer for
// one overlay would take it to -1, and the next overlay opened would not count as showing.
void NoteOpened() { ++open; }
void NoteAnswered() { --open; }

// Checks for an engine first, because the manager belongs to the running one.
Camera* TargetCamera() { return Engine::HasCurrent() ? UIManager::instance().inputCamera() : nullptr; }

GameObject* Part(const char* name, Transform* parent, Vec3 at) {
  GameObject* object = GameObject::Create(name);
  object->SetLayer(LayerMask::GUI);
  object->transform().SetParent(parent, false);
  object->transform().SetLocalPosition(at);
  return object;
}

GameObject* Root(const char* name, Camera& camera, float distance) {
  return Part(name, &camera.transform(), {0, 0, distance});
}

void Shade(const char* name, Transform* root, Color colour) {
  auto* shade = Part(name, root, Vec3::zero())->AddComponent<UIButton>();
  shade->SetSize(kShadeSize, kShadeSize);
  shade->inputEnabled = false;
  shade->color = colour;
}

SpriteText* Label(const char* name, Transform* parent, Vec3 at, Vec2 size, const LabelStyle& style, std::string text) {
  auto* label = Part(name, parent, at)->AddComponent<SpriteText>();
  label->SetSize(size.x, size.y);
  label->anchor = AnchorFor(style.alignment);
  label->characterSize = style.characterSize;
  label->alignment = style.alignment;
  label->color = style.colour;
  label->minScale = kMinTextScale;
  label->text = std::move(text);
  return label;
}

UIButton* CaptionedButton(const char* name, Transform* parent, Vec3 at, Vec2 size, Color colour,
                          const LabelStyle& caption, std::string text) {
  auto* button = Part(name, parent, at)->AddComponent<UIButton>();
  button->SetSize(size.x, size.y);
  button->color = colour;
  // The caption is the button's child, so it moves with it, and sits 0.2 units nearer the camera
  // to lie over the face.
  Label("Caption", &button->transform(), {0, 0, kFrontStep}, size, caption, std::move(text));
  return button;
}

}  // namespace platform::overlay
