// What every part of the race HUD is made of: groups on the GUI layer, sprites, labels,
// captioned buttons and sound sources, each placed by its rectangle in race_hud.json.
// The HUD builder and the panel builders share one HudElements, which remembers every
// placed element in build order, so that PinToScreen can pin the anchored ones once the
// whole HUD exists.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio.h"
#include "platform/gameobject.h"
#include "platform/gui.h"
#include "scenes/RaceHudLayout.h"
#include "scenes/SoundBank.h"

class HudElements {
 public:
  HudElements(const RaceHudLayout& layout, const SoundBank& sounds) : layout_(layout), sounds_(sounds) {}

  platform::GameObject* Group(const char* name, platform::Transform* parent,
                              platform::Vec3 at = platform::Vec3::zero()) const;
  // A group placed by the layout: pinned to the screen when its rectangle has an anchor.
  platform::GameObject* Frame(const char* name, std::string_view layoutKey, platform::Transform* parent);
  // A component of the rectangle's size on a new frame.
  template <class T>
  T* Element(const char* name, std::string_view layoutKey, platform::Transform* parent) {
    const RaceHudLayout::Rect& r = layout_.Element(layoutKey);
    T* element = Frame(name, layoutKey, parent)->template AddComponent<T>();
    element->SetSize(r.width, r.height);
    return element;
  }
  // A button with its caption that runs `operation` on `script` when clicked.
  platform::UIButton* Button(const char* name, std::string_view layoutKey, platform::Transform* parent,
                             std::string caption, std::string_view operation, platform::Behaviour* script);
  // A button of `colour` whose caption is as high as the rectangle of `captionKey`.
  platform::UIButton* ColouredButton(const char* name, std::string_view layoutKey, platform::Transform& parent,
                                     std::string caption, std::string_view captionKey, platform::Color colour);
  // Dark text on the sprite's light face, as high as the rectangle of `layoutKey`.
  platform::SpriteText* Caption(platform::SpriteRoot& on, std::string text,
                                std::string_view layoutKey = "pause_caption");
  // Centred text of the layout's text size.
  platform::SpriteText* Label(const char* name, std::string_view layoutKey, platform::Transform* parent,
                              std::string text = {});
  // A source of the sound bank's clip that waits to be played.
  platform::AudioSource* Sound(platform::GameObject& on, std::string_view clip, bool loop = false) const;
  // Pins every element whose rectangle has an anchor; call once the whole HUD is built.
  void PinToScreen() const;

 private:
  const RaceHudLayout& layout_;
  const SoundBank& sounds_;
  std::vector<std::pair<platform::GameObject*, const RaceHudLayout::Rect*>> placed_;
};
