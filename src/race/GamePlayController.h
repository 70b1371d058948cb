// A narrow face of the drive buttons for components that only show or switch them.
#pragma once

#include "platform/component.h"
#include "platform/handle.h"

class GamePlayButtonsController;

class GamePlayController : public platform::Behaviour {
 public:
  platform::Ref<GamePlayButtonsController> gamePlayButtons;

  virtual bool IsVisible() const { return true; }
  virtual void SetEnable(bool enable);
};
