// Native alert dialogs: the platform's own small modal box with a title, a message and
// a row of titled buttons, each with an action.
//
// Phones draw these themselves; the desktop draws them with the sprite GUI toolkit as
// an overlay in front of the input GUI camera (`UIManager::inputCamera`), nearer than
// anything a scene puts there. While an alert shows it is the top modal layer: pointers
// and keys reach only its buttons, the focus starts on the first button, and the back
// key (Escape) presses the last one, as the phone's back key cancels a native alert.
// The back key is read after every component's Update (LateUpdate), so a scene that
// also answers the back key can ask `Showing()` first and leave that press to the alert.
//
// Pressing a button closes the alert (its object goes at the end of the frame) and
// then runs the button's action, which may show another alert. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace platform {

struct AlertButton {
  std::string title;
  std::function<void()> action;  // none: the button only closes the alert
};

// How the desktop draws alerts, in GUI units (the GUI view is 768 units high).
struct AlertLook {
  Color shade{0.02f, 0.03f, 0.05f, 0.6f};  // over the whole screen behind the box
  Color face{0.96f, 0.97f, 0.99f, 1};
  Color titleColour{0.08f, 0.1f, 0.16f, 1};
  Color messageColour{0.2f, 0.23f, 0.3f, 1};
  Color buttonColour{0.85f, 0.9f, 0.98f, 1};
  float width = 780, height = 400;
  float titleSize = 42, messageSize = 30;
  float buttonWidth = 250, buttonHeight = 76, buttonGap = 30;
  float distance = 30;  // in front of the GUI camera, nearer than any scene's GUI
};

class AlertDialog : public Behaviour {
 public:
  // Shows an alert; null (logged) when there is no GUI camera to show it on or no button.
  static AlertDialog* Show(std::string title, std::string message, std::vector<AlertButton> buttons,
                           const AlertLook& look = {});
  // An alert is up and has not been answered yet.
  static bool Showing();

  const std::string& title() const { return title_; }
  const std::string& message() const { return message_; }
  std::vector<std::string> buttonTitles() const;
  // Answers the alert as that button does (nothing for an index it does not have).
  void Press(std::size_t index);

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Build(const AlertLook& look);
  void Answered();

  std::string title_, message_;
  std::vector<AlertButton> buttons_;
  bool answered_ = false;
  static inline int open_ = 0;  // alerts shown and not answered
};

}  // namespace platform
