/*
 * Keeps two lists against one clock: timed calls, which move to dueBatch_ when they fall due and
 * run from there, and coroutine chains, which are stepped from the innermost nested routine
 * outward. Code being run may add or cancel entries in either list, so the loops use copies,
 * indexes and a count taken beforehand. An empty root marks a coroutine entry as over until the
 * next sweep removes it. running_ and runningStopped_ let a routine stop itself without losing its
 * frame while it executes.
 */
#include "platform/scheduler.h"

#include <algorithm>

#include "platform/component.h"
#include "platform/time.h"

namespace platform {

Scheduler::~Scheduler() {
  for (RunningCoroutine& c : coroutines_) DestroyChain(c.root);
}

void Scheduler::Invoke(Behaviour& target, std::string_view operation, float delaySeconds, float repeatSeconds) {
  invokes_.push_back({&target, std::string(operation), clock_.time + std::max(0.0f, delaySeconds),
                      std::max(0.0f, repeatSeconds), nextOrder_++});
}

void Scheduler::CancelInvoke(const Behaviour& target, std::string_view operation) {
  const auto matches = [&](const TimedCall& call) {
    return call.target.get() == &target && (operation.empty() || call.operation == operation);
  };
  std::erase_if(invokes_, matches);
  // A call that falls due in the batch running now is cancelled too, even when an
  // earlier call of the same batch is the one that cancels it.
  for (TimedCall& call : dueBatch_) {
    // Only the target is emptied, not the entry erased, because RunDueInvokes may be walking this
    // vector by index.
    if (matches(call)) call.target = {};
  }
}

bool Scheduler::IsInvoking(const Behaviour& target, std::string_view operation) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const TimedCall& call) {
    return call.target.get() == &target && (operation.empty() || call.operation == operation);
  });
}

// Entries stopped since the last sweep still sit in the vector with an empty root, so its size
// would count too many.
std::size_t Scheduler::runningCoroutines() const {
  return static_cast<std::size_t>(
      std::count_if(coroutines_.begin(), coroutines_.end(), [](const RunningCoroutine& c) { return c.root; }));
}

void Scheduler::RunDue() {
  RunDueInvokes();
  ResumeCoroutines();
}

void Scheduler::RunDueInvokes() {
  std::erase_if(invokes_, [](const TimedCall& call) { return !call.target; });
  dueBatch_.clear();
  for (auto it = invokes_.begin(); it != invokes_.end();) {
    if (it->due <= clock_.time) {
      dueBatch_.push_back(std::move(*it));
      it = invokes_.erase(it);
    } else {
      ++it;
    }
  }
  // Due calls were collected in list order, so a call due at 1.0 but scheduled after one due at
  // 1.2 is moved ahead of it here.
  std::sort(dueBatch_.begin(), dueBatch_.end(), [](const TimedCall& a, const TimedCall& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (std::size_t i = 0; i < dueBatch_.size(); ++i) {
    // Copied, since a cancel from inside the operation empties the batch entry's target.
    const TimedCall call = dueBatch_[i];
    Behaviour* target = call.target.get();
    if (!target) continue;
    // The next due time builds on the old one, not on the clock, so late frames cause no drift:
    // due 1.0, repeat 0.5, run at 1.02 gives 1.5. The new entry waits for the next RunDue even if
    // already due.
    if (call.repeatSeconds > 0) {
      // Rescheduled before the call so the operation itself may cancel it.
      invokes_.push_back({call.target, call.operation, call.due + call.repeatSeconds, call.repeatSeconds,
                          nextOrder_++});
    }
    target->CallOperation(call.operation);
  }
  dueBatch_.clear();
}

// Runs the routine at once, up to its first wait. One that finishes there is freed and never
// listed, yet still gets an id; 0 means the routine was empty.
unsigned Scheduler::StartCoroutine(Behaviour& owner, Routine routine) {
  Routine::Handle root = routine.Release();
  if (!root) return 0;
  const unsigned id = ++nextCoroutineId_;
  if (!Advance(root)) {
    DestroyChain(root);
    return id;
  }
  coroutines_.push_back({&owner, &owner, id, root});
  return id;
}

void Scheduler::StopCoroutine(const Behaviour& owner, unsigned id) {
  for (RunningCoroutine& c : coroutines_) {
    if (c.ownerKey == &owner && c.id == id) Stop(c);
  }
}

void Scheduler::StopCoroutines(const Behaviour& owner) {
  for (RunningCoroutine& c : coroutines_) {
    if (c.ownerKey == &owner) Stop(c);
  }
}

// A coroutine's frame must not be destroyed while it executes, so the running one is only flagged
// and ResumeCoroutines frees it once Advance returns.
void Scheduler::Stop(RunningCoroutine& c) {
  if (!c.root) return;
  if (c.root == running_) runningStopped_ = true;
  else DestroyChain(c.root);
  c.root = {};
}

void Scheduler::ResumeCoroutines() {
  // Index loop: a resumed routine may start new coroutines, which run next frame.
  const std::size_t count = coroutines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RunningCoroutine& c = coroutines_[i];
    if (!c.root) continue;
    if (!c.owner) {
      DestroyChain(c.root);
      c.root = {};
      continue;
    }
    Routine::Handle innermost = c.root;
    while (innermost.promise().nested) innermost = innermost.promise().nested;
    if (!WaitIsOver(innermost.promise().wait)) continue;
    // Copied because Stop empties the entry's root and a push_back may leave c dangling.
    const Routine::Handle root = c.root;
    running_ = root;
    runningStopped_ = false;
    const bool suspended = Advance(root);
    running_ = {};
    // Advance may have grown the vector, so the entry is looked up again.
    if (runningStopped_) {
      // Stop has already emptied the entry, so only the frames remain to be freed, whether the
      // routine suspended or finished.
      DestroyChain(root);
    } else if (!suspended) {
      DestroyChain(root);
      coroutines_[i].root = {};
    }
  }
  std::erase_if(coroutines_, [](const RunningCoroutine& c) { return !c.root; });
}

// When a nested routine ends, its parent goes on within the same call: if A waits on B and B
// finishes, B is destroyed and A runs to its own next wait without losing a frame.
bool Scheduler::Advance(Routine::Handle root) {
  Routine::Handle current = root;
  while (current.promise().nested) current = current.promise().nested;
  for (;;) {
    current.resume();
    if (Routine::Handle child = current.promise().nested; child && !current.done()) {
      current = child;  // a nested routine just started: run it up to its first wait
      continue;
    }
    if (!current.done()) return true;
    // Read before destroy, because the promise dies with the frame.
    Routine::Handle parent = current.promise().parent;
    if (!parent) return false;
    current.destroy();
    parent.promise().nested = {};
    current = parent;
  }
}

bool Scheduler::WaitIsOver(const RoutineWait& wait) const {
  switch (wait.kind) {
    case RoutineWait::Kind::NextFrame:
      // Strictly greater: with until at 10, frame 10 still waits and frame 11 resumes.
      return static_cast<double>(clock_.frameCount) > wait.until;
    case RoutineWait::Kind::ScaledTime:
      return clock_.time >= wait.until;
    case RoutineWait::Kind::RealTime:
      return clock_.unscaledTime >= wait.until;
    case RoutineWait::Kind::Condition:
      return wait.condition && wait.condition();
    case RoutineWait::Kind::Nested:
      return false;
  }
  return false;
}

// Frees the innermost routine first; the nested handle lives in the parent's promise and must be
// read before the parent goes.
void Scheduler::DestroyChain(Routine::Handle root) {
  if (!root) return;
  DestroyChain(root.promise().nested);
  root.destroy();
}

}  // namespace platform
