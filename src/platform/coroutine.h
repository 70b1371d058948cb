// Timed routines as C++20 coroutines.
//
// A routine is a member function returning `Routine`; it waits with
//   co_await WaitForSeconds{1.5f};          // scaled game time: stops while paused
//   co_await WaitForSecondsRealtime{0.5f};  // unscaled time: runs on while paused
//   co_await NextFrame{};                   // resumes in the next frame
//   co_await WaitUntil{[&] { return done; }};
//   co_await OtherRoutine();                // runs a nested routine to its end
// `Behaviour::StartCoroutine` runs it at once up to its first wait; the engine resumes
// it in the "delayed calls and coroutines" phase of a later frame. A routine belongs
// to the behaviour that started it and is dropped (never resumed again) when that
// behaviour is destroyed, its game object is deactivated, or it is stopped.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct NextFrame {};
struct WaitUntil {
  std::function<bool()> condition;
};

// What a suspended routine waits for; read by the engine's scheduler.
struct RoutineWait {
  enum class Kind { NextFrame, ScaledTime, RealTime, Condition, Nested };
  Kind kind = Kind::NextFrame;
  double until = 0;  // seconds on the matching clock
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::coroutine_handle<promise_type> nested;  // child routine being awaited
    std::coroutine_handle<promise_type> parent;

    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(Routine&& child);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  // Hands the coroutine frame over; the receiver destroys it.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace platform
