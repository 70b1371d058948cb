// Calls that run on a later frame than the one that queued them, as a phone's services
// kit answers: never inside the call that asked. They run in the frame's services
// phase after LateUpdate, in the order queued; a call queued by a running call waits
// for the next frame. The queue goes with its owner, and calls still waiting then are
// dropped, so a call may safely use its owner. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "platform/engine.h"

namespace platform::local {

class LaterCalls {
 public:
  explicit LaterCalls(Engine& engine);
  ~LaterCalls();
  LaterCalls(const LaterCalls&) = delete;
  LaterCalls& operator=(const LaterCalls&) = delete;

  void Queue(std::function<void()> call);

  struct Waiting;

 private:
  Engine& engine_;
  std::shared_ptr<Waiting> waiting_;
};

}  // namespace platform::local
