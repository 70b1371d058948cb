/*
 * Records in the promise what each co_await waits for, then always suspends, leaving it to the
 * scheduler to decide when to resume.
 */
#include "platform/coroutine.h"

#include "platform/engine.h"

namespace platform {

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  // An absolute deadline: 1.5 seconds awaited at time 10 gives 11.5.
  wait = {RoutineWait::Kind::ScaledTime, Engine::Current().clock().time + w.seconds, {}};
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = {RoutineWait::Kind::RealTime, Engine::Current().clock().unscaledTime + w.seconds, {}};
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  // Holds the frame in which the wait began, not the one to resume in.
  wait = {RoutineWait::Kind::NextFrame, static_cast<double>(Engine::Current().clock().frameCount), {}};
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = {RoutineWait::Kind::Condition, 0, std::move(w.condition)};
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& child) {
  // Release keeps the temporary Routine from destroying the child's frame when it goes out of
  // scope.
  nested = child.Release();
  if (nested) nested.promise().parent = std::coroutine_handle<promise_type>::from_promise(*this);
  wait = {RoutineWait::Kind::Nested, 0, {}};
  return {};
}

}  // namespace platform
