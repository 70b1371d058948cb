// Tells the player on screen when progress cannot be saved, and why (a read-only data
// folder, a settings file another program holds, a full disk): the label shows the
// settings store's reason while there is one, and hides when saving works again.
// Headless runs report the reason as "saveProblem" (null while saving works).
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/gui_text.h"
#include "platform/handle.h"

class SaveProblemNotice : public platform::Behaviour {
 public:
  static constexpr const char* kHeadline = "Progress cannot be saved:";

  platform::Ref<platform::SpriteText> label;  // a child, hidden while saving works

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::string shown_;
};
