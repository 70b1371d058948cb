// Calls that run on a later frame than the one that queued them, as a phone's services
// kit answers: never inside the call that asked, in the order queued, through the
// engine's DelayedCalls. The queue goes with its owner, and calls still waiting then
// are dropped, so a call may safely use its owner. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "platform/engine.h"

namespace platform::local {

class LaterCalls {
 public:
  explicit LaterCalls(Engine& engine) : engine_(engine) {}
  LaterCalls(const LaterCalls&) = delete;
  LaterCalls& operator=(const LaterCalls&) = delete;

  void Queue(std::function<void()> call);

 private:
  Engine& engine_;
  std::shared_ptr<int> alive_ = std::make_shared<int>();  // the calls' token: gone with the owner
};

}  // namespace platform::local
