// The local ad network's answers in real time: a call runs once its delay of unscaled
// seconds has passed and never in the frame that posted it, so a load that asked in
// one frame hears back in a later one, as a phone's SDK answers from its own thread.
// A paused game (time scale 0) does not hold the answers up. The calls run after every
// component's LateUpdate; one whose `alive` token has gone is dropped. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine.h"

namespace platform::local {

class AdTimers : public EngineService {
 public:
  explicit AdTimers(Engine& engine) : engine_(engine) {}

  void After(float realSeconds, std::weak_ptr<void> alive, std::function<void()> call);
  void OnLateUpdate() override;

 private:
  struct Call {
    double due;             // unscaled seconds
    std::int64_t postedFrame;
    std::weak_ptr<void> alive;
    std::function<void()> call;
  };

  Engine& engine_;
  std::vector<Call> calls_;
};

}  // namespace platform::local
