// The custom lobby's room-name field: while the lobby layout shows, what the player
// types edits the garage's room name (case kept, at most
// GarageManager::kRoomNameMaxCharacters characters, Backspace deletes) and Return starts
// the room's race. The label shows the name with a caret, or a dimmed placeholder
// while the name is empty.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/gui_text.h"
#include "platform/handle.h"

class GarageManager;

class RoomNameField : public platform::Behaviour {
 public:
  platform::Ref<GarageManager> garage;
  platform::Ref<platform::SpriteText> label;
  std::string placeholder;
  platform::Color typedColour = platform::Color::black();
  platform::Color placeholderColour{0.5f, 0.5f, 0.55f, 1};

  // The label for the garage's current room name.
  void Show();

 protected:
  void OnEnable() override { Show(); }
  void Update() override;
};
