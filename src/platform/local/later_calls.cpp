#include "platform/local/later_calls.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform::local {

struct LaterCalls::Waiting {
  struct Call {
    std::int64_t queuedInFrame;
    std::function<void()> run;
  };
  std::vector<Call> calls;

  // Runs the calls queued before `frame`; those they queue stay for the next frame.
  void RunQueuedBefore(std::int64_t frame, const std::weak_ptr<Waiting>& self) {
    const auto due =
        std::find_if(calls.begin(), calls.end(), [frame](const Call& call) { return call.queuedInFrame >= frame; });
    std::vector<Call> running(std::make_move_iterator(calls.begin()), std::make_move_iterator(due));
    calls.erase(calls.begin(), due);
    for (Call& call : running) {
      call.run();
      if (self.expired()) return;  // the call ended the queue's owner
    }
  }
};

namespace {

// The engine's hook that runs every live queue once a frame.
class LaterCallsService final : public EngineService {
 public:
  explicit LaterCallsService(Engine& engine) : engine_(engine) {}

  void Add(const std::shared_ptr<LaterCalls::Waiting>& waiting) { queues_.push_back(waiting); }

  void OnLateUpdate() override {
    std::erase_if(queues_, [](const std::weak_ptr<LaterCalls::Waiting>& queue) { return queue.expired(); });
    const std::vector<std::weak_ptr<LaterCalls::Waiting>> queues = queues_;
    for (const std::weak_ptr<LaterCalls::Waiting>& queue : queues) RunQueue(queue);
  }

 private:
  // The owner alone holds its queue: a call that ends the owner ends the queue, which
  // `RunQueuedBefore` notices through the weak pointer.
  void RunQueue(const std::weak_ptr<LaterCalls::Waiting>& queue) {
    LaterCalls::Waiting* waiting = queue.lock().get();
    if (waiting) waiting->RunQueuedBefore(engine_.clock().frameCount, queue);
  }

  Engine& engine_;
  std::vector<std::weak_ptr<LaterCalls::Waiting>> queues_;
};

}  // namespace

LaterCalls::LaterCalls(Engine& engine) : engine_(engine), waiting_(std::make_shared<Waiting>()) {
  engine_.Get<LaterCallsService>().Add(waiting_);
}

LaterCalls::~LaterCalls() = default;

void LaterCalls::Queue(std::function<void()> call) {
  waiting_->calls.push_back({engine_.clock().frameCount, std::move(call)});
}

}  // namespace platform::local
