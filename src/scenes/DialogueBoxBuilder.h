// Dialogue boxes built from <content>/garage/dialogue_box.json: a shade over the whole
// screen, the panel, its title and wrapping body, the lone OK, and the OK beside No.
// Any scene that shows the game's message panel builds it here; the garage's two come
// from BuildDialogueBoxes (GarageScene.h), defined in this file too.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "garage/DialogueBox.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/transform.h"
#include "scenes/ContentLoad.h"
#include "scenes/RaceHudLayout.h"
#include "scenes/SoundBank.h"

struct DialogueBoxContent {
  RaceHudLayout layout;        // text size (the body's) and the rectangles of every part
  float xPos = 240;            // OK's x beside No (DialogueBox::xPos)
  float titleSize = 44;        // GUI units per title line
  float bodyMinScale = 0.55f;  // a long body shrinks down to this share to stay in its box
  platform::Color shade, face, titleColour, bodyColour, buttonFace;

  static ContentLoad<DialogueBoxContent> Load(const std::filesystem::path& file);
  static std::filesystem::path File(const std::filesystem::path& contentDir);
};

// A hidden dialogue box under `parent` whose objects are named from `name`
// ("DialogBox", "DialogBoxOkButton" ...), its buttons invoking their operations on
// `target`. `sceneTitle` is what the title reads until a variant sets it (the
// insufficient-funds notices keep it).
DialogueBox* BuildDialogueBox(const DialogueBoxContent& content, const SoundBank& sounds, std::string_view name,
                              std::string sceneTitle, platform::Transform* parent, platform::Behaviour& target);
