/*
 * Feeds the characters typed in a frame to the room name and redraws the label when the edit
 * reports a change.
 */
#include "garage/RoomNameField.h"

#include "garage/GarageManager.h"
#include "platform/input.h"
#include "platform/text_entry.h"

using namespace platform;

void RoomNameField::Show() {
  if (!label || !garage) return;
  const bool empty = garage->roomName.empty();
  label->text = empty ? placeholder : garage->roomName + "_";
  label->color = empty ? placeholderColour : typedColour;
}

void RoomNameField::Update() {
  if (!garage || !garage->isCustomizeRoom) return;
  // Editing comes before the Return check, so letters typed in the same frame still reach the
  // name.
  if (EditTextLine(garage->roomName, Input::inputString(), GarageManager::kRoomNameMaxCharacters)) Show();
  if (Input::GetKeyDown(KeyCode::Return)) garage->StartRoom();
}
