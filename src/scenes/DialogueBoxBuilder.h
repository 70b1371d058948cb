// Dialogue boxes built from <content>/garage/dialogue_box.json: the panel, its title and
// wrapping body, the lone OK, the OK beside No, and a shade over the whole screen. Any
// scene that shows the game's message panel builds it here (the garage holds two).
//
// The file is read strictly: every key is required, an unknown one fails it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "garage/DialogueBox.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/transform.h"
#include "scenes/ContentLoad.h"

struct DialogueBoxLayout {
  // A rectangle in the panel's GUI units: its centre and size.
  struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
  };
  static constexpr std::uintmax_t kMaxFileBytes = 8 * 1024;

  Rect panel, title, body, singleOk, ok, no;
  float xPos = 240;           // OK's x beside No (DialogueBox::xPos)
  float titleSize = 44;       // GUI units per line
  float bodySize = 32;
  float captionSize = 32;     // the buttons' captions
  float bodyMinScale = 0.55f;  // a long body shrinks down to this share to stay in its box
  float shadeSize = 6000;      // GUI units each way: wider than any screen the panel sits on
  platform::Color shade, face, titleColour, bodyColour, buttonFace, captionColour;

  static ContentLoad<DialogueBoxLayout> Load(const std::filesystem::path& file);
  static std::filesystem::path File(const std::filesystem::path& contentDir);
};

// A hidden dialogue box named `name` under `parent`, whose buttons invoke their
// operations on `target`. `sceneTitle` is what the title reads until a variant sets it
// (the insufficient-funds notices keep it).
DialogueBox* BuildDialogueBox(const DialogueBoxLayout& layout, std::string_view name, std::string sceneTitle,
                              platform::Transform* parent, platform::Behaviour& target);
