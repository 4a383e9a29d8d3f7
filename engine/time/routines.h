// Routines (C++20 coroutines) and timers: the cooperative scheduler the game's
// loading sequences, waves, countdowns and delayed calls run on.
//
//   vt::Routine Load(Panel* p) {
//     co_await vt::WaitSeconds(1.5);
//     co_await vt::WaitFrames(1);
//     co_await vt::WaitUntil([p] { return p->ready(); });
//     co_await OtherRoutine();          // runs it nested, waits for its end
//     co_await someHandle;               // waits for a started routine to end
//   }
//   vt::RoutineHandle h = vt::Routines::Start(Load(p), &panelObject);
//
// Rules the game relies on:
// - Start runs the routine at once up to its first co_await; afterwards it
//   resumes at most once per frame, in the routine phase, never in the frame it
//   suspended in.
// - Everything in the scheduler (routines, delayed calls, periodic calls) sits
//   in one list in the order it was started, and each frame walks that list in
//   order: things due in the same frame run in the order they were scheduled.
// - Bound to an owner object, a routine or timer stops for good when the owner is
//   deactivated or destroyed (even if it is re-activated in the same frame).
//   Starting one on an owner that is not active in the hierarchy is refused with
//   a warning and answers an empty handle.
// - Due times are compared in double with a tolerance of a microsecond, so
//   k periods summed from a fixed 1/60 s step land in the frame they belong to
//   and never slip to the next one.
// - While the clock is paused nothing here advances.
//
// Depends on: engine/time/clock.h, engine/scene (owners), engine/core/log.h.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

namespace vt {

class GameObject;
class Routine;

// Names one scheduled routine or timer. Stale handles are harmless: ids are never
// reused, and stopping a finished routine does nothing.
struct RoutineHandle {
  uint64_t id = 0;
  bool valid() const { return id != 0; }
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
// What a suspended routine waits for; the scheduler tests it each frame.
struct RoutineWait {
  enum class Kind { NextFrame, Seconds, Frames, Until, Routine };
  Kind kind = Kind::NextFrame;
  double due = 0;       // Seconds: game time at which it is due
  int frames_left = 0;  // Frames: routine phases still to skip
  std::function<bool()> until;
  uint64_t routine = 0;  // Routine: id waited for
};
}  // namespace detail

// The return type of every routine function. Move-only; hand it to
// Routines::Start (or co_await it from another routine). A Routine that is never
// started is destroyed without running.
class Routine {
 public:
  struct promise_type {
    detail::RoutineWait wait;
    uint64_t id = 0;  // scheduler id once started

    Routine get_return_object() noexcept;
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Gives up ownership of the coroutine frame (the scheduler takes it).
  Handle release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_ = nullptr;
};

// Awaitables. Each suspends until at least the next frame's routine phase.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes in the first frame whose game time is at least seconds after now.
struct WaitSeconds {
  explicit WaitSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes n frames later (n <= 1: the next frame).
struct WaitFrames {
  explicit WaitFrames(int n) : frames(n) {}
  int frames;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes in the first routine phase (from the next frame on) in which condition
// answers true. The condition is tested once per frame.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

// co_await handle: waits until that routine ends (or is stopped). Does not
// suspend at all when it has already ended.
struct RoutineHandleAwaiter {
  uint64_t id;
  bool await_ready() const noexcept;
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
inline RoutineHandleAwaiter operator co_await(RoutineHandle h) noexcept { return {h.id}; }

// co_await SubRoutine(): starts it nested (same owner as the caller, stopped
// with the caller) and waits for its end. The caller goes on in the same step in
// which the sub-routine ends, as if its body were written inline.
struct NestedRoutineAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child; }
  bool await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};
inline NestedRoutineAwaiter operator co_await(Routine&& r) noexcept { return {std::move(r)}; }

class Routines {
 public:
  // Schedules the routine, bound to owner (or unbound for nullptr), and runs it
  // at once up to its first co_await.
  static RoutineHandle Start(Routine routine, GameObject* owner = nullptr);
  // Stops a routine or timer; its coroutine frame is freed when it is safe to
  // (a routine may stop itself). Does nothing for an empty or finished handle.
  static void Stop(RoutineHandle h);
  // Stops everything bound to owner.
  static void StopAll(const GameObject& owner);
  static bool IsRunning(RoutineHandle h);
  // Routines and timers scheduled and not yet ended (tests).
  static size_t count();

  // The routine phase of a frame (vt::Frame calls it).
  static void Tick();
  // Drops everything (World::Reset calls it).
  static void Clear();
};

class Timers {
 public:
  // Runs action once, seconds from now (0: in the next frame's routine phase).
  static RoutineHandle Delay(double seconds, std::function<void()> action, GameObject* owner = nullptr);
  // A periodic call: for a duration of d seconds with period p, tick runs at
  // k·p for every k with k·p < d, and at d only endAction runs (once). With
  // p = 1 and d = 20: ticks at 1 … 19, the end action at 20. A duration of 0 or
  // less runs endAction in the next frame; a period of 0 or less is treated as
  // the duration (no ticks). Either function may be empty.
  static RoutineHandle Periodic(double period, double duration, std::function<void()> tick,
                                std::function<void()> endAction, GameObject* owner = nullptr);
  static void Stop(RoutineHandle h) { Routines::Stop(h); }
};

}  // namespace vt
