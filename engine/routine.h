#pragma once
// Routines: timed behaviour written as C++20 coroutines owned by a Behaviour.
//
//   engine::Routine Blink(float period) {                  // a member function of the component
//     while (true) {
//       co_await engine::WaitForSeconds(period);           // game time (scaled)
//       co_await nullptr;                                   // one frame (also: co_await engine::NextFrame{})
//       co_await engine::WaitUntil([this] { return ready; });
//       co_await FadeOut();                                  // a sub-routine: runs now, resumes us when it ends
//     }
//   }
//   engine::Coroutine c = StartCoroutine(Blink(0.5f));    // runs up to the first wait at once
//   StopCoroutine(c);
//
// Where each wait resumes (see docs/frame-order.md): NextFrame, WaitForSeconds(Realtime), WaitUntil, WaitWhile,
// operations and other routines in the routines phase after Update, never in the frame the routine parked;
// WaitForEndOfFrame after LateUpdate of the same frame; WaitForFixedUpdate after the next fixed step's physics
// and contact callbacks. A wait whose condition already holds (WaitUntil true, operation done, routine ended)
// goes on at once without waiting a frame.
//
// A routine ends when it returns, when it is stopped (StopCoroutine, StopAllCoroutines), when its owner is
// destroyed or its object is deactivated (disabling the Behaviour does not stop it), or when it throws: the
// exception is logged with the owner's path (the fault boundary) and ends that routine only. An ended routine is
// never resumed again. A routine stopped while it is running (it stopped itself, or destroyed its own object)
// runs on to its next co_await and ends there; a sub-routine is not started after that point.
//
// PITFALL: a coroutine keeps its parameters, not what a lambda captured. Write routines as member functions
// (they may use `this`: a routine never outlives its owner) or free functions taking their arguments BY VALUE.
// A coroutine lambda's captures live in the lambda object, which is usually gone before the first resume:
//   StartCoroutine([x]() -> Routine { ... x ... }());   // WRONG: x dangles after the first wait
//   StartCoroutine(Step(x));                             // right: Step(int x) copies x into the routine
// The same holds for reference parameters: `Routine Run(const std::string& s)` keeps a reference to the
// caller's string. Take `std::string s`.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/async_operation.h"

namespace engine {

namespace detail {
struct WorldState;
struct RoutineCore {
  WorldState* world = nullptr;
  std::uint32_t record = 0;
  std::coroutine_handle<> parent;  // the routine awaiting this one; null for a routine started by StartCoroutine
};
}  // namespace detail

// The handle StartCoroutine returns. Null when the routine was not started or ended in its first step.
class Coroutine {
 public:
  Coroutine() = default;
  // True while the routine has not ended. Safe after the world is gone (false).
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  friend bool operator==(const Coroutine&, const Coroutine&) = default;

  std::uint32_t world = 0;
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
};

// Waits (use with co_await inside a Routine).
struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
};
struct WaitForSecondsRealtime {  // unscaled time
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
};
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
};
struct WaitWhile {
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
};

class Routine;

namespace detail {
// Scheduler entry points (engine/routine.cpp). Each Park returns true when the routine suspends and false when
// it goes on at once; a routine that has been stopped always suspends (and is then ended by the scheduler).
bool ParkNextFrame(const RoutineCore& core);
bool ParkEndOfFrame(const RoutineCore& core);
bool ParkFixedUpdate(const RoutineCore& core);
bool ParkSeconds(const RoutineCore& core, float seconds, bool realtime);
bool ParkPredicate(const RoutineCore& core, const std::function<bool()>* predicate, bool until);
bool ParkOperation(const RoutineCore& core, const AsyncOperation* operation);
bool ParkRoutine(const RoutineCore& core, const Coroutine& other);
std::coroutine_handle<> EnterChild(const RoutineCore& parentCore, RoutineCore& childCore,
                                   std::coroutine_handle<> parent, std::coroutine_handle<> child);
std::coroutine_handle<> LeaveRoutine(const RoutineCore& core) noexcept;
void RoutineFaulted(const RoutineCore& core) noexcept;

template <class Park>
struct ParkAwaiter {
  Park park;
  bool await_ready() const noexcept { return false; }
  template <class P>
  bool await_suspend(std::coroutine_handle<P> h) {
    return park(h.promise().core);
  }
  void await_resume() const noexcept {}
};
template <class F>
ParkAwaiter<F> MakeAwaiter(F f) {
  return ParkAwaiter<F>{std::move(f)};
}
}  // namespace detail

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

  // The engine takes the coroutine over (StartCoroutine).
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept { return detail::LeaveRoutine(h.promise().core); }
    void await_resume() const noexcept {}
  };

  struct ChildAwaiter {
    Routine* child;
    bool await_ready() const noexcept { return !child->handle_; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) {
      return detail::EnterChild(parent.promise().core, child->handle_.promise().core, parent, child->handle_);
    }
    void await_resume() const noexcept {}
  };

 public:
  struct promise_type {
    detail::RoutineCore core;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { detail::RoutineFaulted(core); }

    auto await_transform(NextFrame) {
      return detail::MakeAwaiter([](const detail::RoutineCore& c) { return detail::ParkNextFrame(c); });
    }
    auto await_transform(std::nullptr_t) { return await_transform(NextFrame{}); }
    auto await_transform(WaitForEndOfFrame) {
      return detail::MakeAwaiter([](const detail::RoutineCore& c) { return detail::ParkEndOfFrame(c); });
    }
    auto await_transform(WaitForFixedUpdate) {
      return detail::MakeAwaiter([](const detail::RoutineCore& c) { return detail::ParkFixedUpdate(c); });
    }
    auto await_transform(WaitForSeconds w) {
      return detail::MakeAwaiter(
          [s = w.seconds](const detail::RoutineCore& c) { return detail::ParkSeconds(c, s, false); });
    }
    auto await_transform(WaitForSecondsRealtime w) {
      return detail::MakeAwaiter(
          [s = w.seconds](const detail::RoutineCore& c) { return detail::ParkSeconds(c, s, true); });
    }
    // The predicate lives in the awaiter, which lives in this coroutine's frame until the wait ends.
    struct PredicateAwaiter {
      std::function<bool()> predicate;
      bool until;
      bool await_ready() const noexcept { return false; }
      template <class P>
      bool await_suspend(std::coroutine_handle<P> h) {
        return detail::ParkPredicate(h.promise().core, &predicate, until);
      }
      void await_resume() const noexcept {}
    };
    PredicateAwaiter await_transform(WaitUntil w) { return {std::move(w.predicate), true}; }
    PredicateAwaiter await_transform(WaitWhile w) { return {std::move(w.predicate), false}; }
    auto await_transform(const Coroutine& other) {
      return detail::MakeAwaiter([other](const detail::RoutineCore& c) { return detail::ParkRoutine(c, other); });
    }
    auto await_transform(const AsyncOperation& op) {
      return detail::MakeAwaiter([p = &op](const detail::RoutineCore& c) { return detail::ParkOperation(c, p); });
    }
    template <class Op>
      requires std::is_base_of_v<AsyncOperation, Op>
    auto await_transform(std::shared_ptr<Op> op) {
      return detail::MakeAwaiter([keep = std::shared_ptr<const AsyncOperation>(std::move(op))](
                                     const detail::RoutineCore& c) { return detail::ParkOperation(c, keep.get()); });
    }
    ChildAwaiter await_transform(Routine&& child) { return ChildAwaiter{&child}; }
    // Nothing else can be awaited inside a Routine (it would bypass the frame loop): no other overload exists.
  };
};

}  // namespace engine
