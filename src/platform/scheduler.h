// The engine's queue of timed calls by name and of running coroutines.
//
// Timed calls (Invoke, InvokeRepeating) are ordered by due time, then by the order
// they were scheduled, and resolved against the target's exposed operations when they
// run; a target destroyed meanwhile is skipped. Coroutines are resumed in the order
// they were started. Both run in the "delayed calls and coroutines" phase of a frame.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/coroutine.h"
#include "platform/handle.h"

namespace platform {

class Behaviour;
struct Clock;

class Scheduler {
 public:
  explicit Scheduler(const Clock& clock) : clock_(clock) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  void Invoke(Behaviour& target, std::string_view operation, float delaySeconds, float repeatSeconds);
  void CancelInvoke(const Behaviour& target, std::string_view operation);  // empty: all
  bool IsInvoking(const Behaviour& target, std::string_view operation) const;

  unsigned StartCoroutine(Behaviour& owner, Routine routine);
  void StopCoroutine(const Behaviour& owner, unsigned id);
  void StopCoroutines(const Behaviour& owner);

  // Runs every timed call that is due, then resumes every coroutine whose wait is over.
  void RunDue();
  std::size_t pendingInvokes() const { return invokes_.size(); }
  std::size_t runningCoroutines() const;

 private:
  struct TimedCall {
    Ref<Behaviour> target;
    std::string operation;
    double due;
    float repeatSeconds;  // 0: once
    std::uint64_t order;
  };
  struct RunningCoroutine {
    Ref<Behaviour> owner;
    const Behaviour* ownerKey;
    unsigned id;
    Routine::Handle root;
  };

  void RunDueInvokes();
  void ResumeCoroutines();
  // Resumes the innermost routine; false once the whole routine has finished.
  bool Advance(Routine::Handle root);
  bool WaitIsOver(const RoutineWait& wait) const;
  static void DestroyChain(Routine::Handle root);
  // Stopping the routine that is running right now waits until it has suspended.
  void Stop(RunningCoroutine& c);

  Routine::Handle running_;
  bool runningStopped_ = false;

  const Clock& clock_;
  std::vector<TimedCall> invokes_;
  std::vector<TimedCall> dueBatch_;  // the calls being run by RunDueInvokes
  std::vector<RunningCoroutine> coroutines_;
  std::uint64_t nextOrder_ = 0;
  unsigned nextCoroutineId_ = 0;
};

}  // namespace platform
