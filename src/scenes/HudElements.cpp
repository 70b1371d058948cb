/*
 * Builds HUD objects from named layout rectangles. Buttons and labels go through Element, which
 * calls Frame, which calls Group, so they all end up on the GUI layer and in placed_. PinToScreen
 * later walks that list and adds the components that tie anchored objects to the screen.
 */
#include "scenes/HudElements.h"

#include "controls/GuiHideController.h"
#include "controls/GuiScreenReposition.h"
#include "platform/layers.h"

using namespace platform;

namespace {

constexpr Color kCaptionColour{0.12f, 0.16f, 0.28f, 1};

}  // namespace

GameObject* HudElements::Group(const char* name, Transform* parent, Vec3 at) const {
  GameObject* object = GameObject::Create(name);
  object->SetLayer(LayerMask::GUI);
  object->transform().SetParent(parent, false);
  object->transform().SetLocalPosition(at);
  return object;
}

GameObject* HudElements::Frame(const char* name, std::string_view layoutKey, Transform* parent) {
  const RaceHudLayout::Rect& r = layout_.Element(layoutKey);
  GameObject* object = Group(name, parent, {r.x, r.y, 0});
  // Keeps a pointer to the rectangle, not a copy, so the layout must outlive this object and its
  // rectangles must stay where they are until PinToScreen has run.
  placed_.emplace_back(object, &r);
  return object;
}

UIButton* HudElements::Button(const char* name, std::string_view layoutKey, Transform* parent, std::string caption,
                              std::string_view operation, Behaviour* script) {
  auto* button = Element<UIButton>(name, layoutKey, parent);
  Caption(*button, std::move(caption));
  button->methodToInvoke = std::string(operation);
  button->scriptWithMethodToInvoke = script;
  return button;
}

UIButton* HudElements::ColouredButton(const char* name, std::string_view layoutKey, Transform& parent, std::string caption,
                                      std::string_view captionKey, Color colour) {
  auto* button = Element<UIButton>(name, layoutKey, &parent);
  button->color = colour;
  Caption(*button, std::move(caption), captionKey);
  return button;
}

SpriteText* HudElements::Caption(SpriteRoot& on, std::string text, std::string_view layoutKey) {
  SpriteText* caption = Label((on.name() + "Caption").c_str(), layoutKey, &on.transform(), std::move(text));
  // Label has just set the layout's common text size; this replaces it with the rectangle's
  // height, so the order matters. A sprite named "Play" gets a caption object named "PlayCaption",
  // positioned relative to the sprite.
  caption->characterSize = layout_.Element(layoutKey).height;
  caption->color = kCaptionColour;
  return caption;
}

SpriteText* HudElements::Label(const char* name, std::string_view layoutKey, Transform* parent, std::string text) {
  SpriteText* label = Element<SpriteText>(name, layoutKey, parent);
  label->characterSize = layout_.textSize;
  label->alignment = SpriteText::ALIGNMENT::CENTER;
  label->text = std::move(text);
  return label;
}

AudioSource* HudElements::Sound(GameObject& on, std::string_view clip, bool loop) const {
  auto* source = on.AddComponent<AudioSource>();
  source->clip = sounds_.Clip(clip);
  source->loop = loop;
  source->playOnAwake = false;
  return source;
}

void HudElements::PinToScreen() const {
  for (const auto& [object, rect] : placed_) {
    // Without an anchor the object stays where Frame put it relative to its parent, and a hide
    // direction in the same rectangle has no effect. A second call would add a second set of
    // components to the anchored objects.
    if (!rect->anchor) continue;
    auto* pin = object->AddComponent<GuiScreenReposition>();
    pin->relativePoint = *rect->anchor;
    pin->screenRelativePosition = {rect->x, rect->y, 0};
    if (!rect->hide) continue;
    auto* slide = object->AddComponent<GuiHideController>();
    slide->hideDirection = *rect->hide;
    slide->hideType = GuiHideController::eHideType::EASEOUTEXPO;
    slide->hideAtStart = true;
  }
}
