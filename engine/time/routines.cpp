// The scheduler behind Routines and Timers: one list of entries in the order
// they were scheduled, walked once per frame.
//
// Index: the scheduler state and entries; stepping (waits, delays, periodic
// calls); the Routine type and its awaitables; Routines and Timers.
//
// Coroutine frames are freed only when no routine, timer action or nested start
// is running (depth 0), at the end of Tick or in Clear: a routine may stop
// itself, or tear the whole world down from inside its own body, and its frame
// must outlive that call.
//
// Depends on: routines.h, clock.h, engine/scene/world.h, engine/core/log.h.
#include "engine/time/routines.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"

namespace vt {

namespace {

// A microsecond: far below any frame, far above the rounding of summed steps.
constexpr double kTimeTolerance = 1e-6;

bool Reached(double due) { return Clock::time() >= due - kTimeTolerance; }

struct RoutineEntry {
  enum class Kind { Coroutine, Delay, Periodic };
  Kind kind = Kind::Coroutine;
  uint64_t id = 0;
  uint64_t parent = 0;  // nested routines stop with the routine awaiting them
  bool bound = false;
  uint64_t owner = 0;
  uint64_t owner_deactivations = 0;
  uint64_t scheduled_frame = 0;  // never advanced in this frame
  bool dead = false;

  Routine::Handle co = nullptr;

  double start = 0;
  double due = 0;
  double period = 0;
  double duration = 0;
  int next_tick = 1;
  std::function<void()> action;  // Delay: the call; Periodic: the tick
  std::function<void()> end_action;
};

struct Scheduler {
  std::vector<std::unique_ptr<RoutineEntry>> list;
  std::unordered_map<uint64_t, RoutineEntry*> by_id;
  uint64_t next_id = 1;
  int depth = 0;  // > 0 while scheduled code runs
};

// Never destroyed, for the same reason as the World: coroutine frames and
// callbacks may hold things that static destruction has already taken away.
Scheduler& S() {
  static Scheduler* s = new Scheduler();
  return *s;
}

RoutineEntry* Lookup(uint64_t id) {
  auto it = S().by_id.find(id);
  return it == S().by_id.end() ? nullptr : it->second;
}

// RAII for the running depth.
struct Running {
  Running() { ++S().depth; }
  ~Running() { --S().depth; }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;
};

RoutineEntry& NewEntry(RoutineEntry::Kind kind, GameObject* owner) {
  auto e = std::make_unique<RoutineEntry>();
  e->kind = kind;
  e->id = S().next_id++;
  e->scheduled_frame = Clock::frameCount();
  e->start = Clock::time();
  if (owner) {
    e->bound = true;
    e->owner = owner->id();
    e->owner_deactivations = owner->deactivations();
  }
  // Work scheduled by the hooks of objects a Reset is tearing down would
  // outlive the reset; it is made dead at once and never runs.
  if (World::Instance().tearingDown()) {
    e->dead = true;
    log::debug("routine", "not scheduled: the world is being torn down");
  }
  RoutineEntry& ref = *e;
  S().by_id[ref.id] = &ref;
  S().list.push_back(std::move(e));
  return ref;
}

bool OwnerUsable(const GameObject* owner) {
  return owner->activeInHierarchy() && !owner->destroyed();
}

bool OwnerGone(const RoutineEntry& e) {
  if (!e.bound) return false;
  GameObject* obj = World::Instance().Find(e.owner);
  return !obj || !OwnerUsable(obj) || obj->deactivations() != e.owner_deactivations;
}

void Kill(RoutineEntry& e) {
  if (e.dead) return;
  e.dead = true;
  // Nested routines waited on by this one go with it.
  for (auto& other : S().list) {
    if (other->parent == e.id && !other->dead) Kill(*other);
  }
}

void Destroy(RoutineEntry& e) {
  S().by_id.erase(e.id);
  if (e.co) {
    e.co.destroy();
    e.co = nullptr;
  }
}

// Frees dead entries. Only called at depth 0.
void Compact() {
  auto& list = S().list;
  std::vector<std::unique_ptr<RoutineEntry>> dead;
  auto keep = std::stable_partition(list.begin(), list.end(), [](const auto& e) { return !e->dead; });
  std::move(keep, list.end(), std::back_inserter(dead));
  list.erase(keep, list.end());
  // Destroying frames runs their locals' destructors, which may schedule more.
  for (auto& e : dead) Destroy(*e);
}

std::string OwnerText(const RoutineEntry& e) {
  if (!e.bound) return "";
  GameObject* obj = World::Instance().Find(e.owner);
  return obj ? " (on '" + obj->path() + "')" : "";
}

// A condition that throws stops its routine, like a routine body that throws,
// instead of leaving the scheduler mid-walk and ending the process.
bool ConditionHolds(RoutineEntry& e, const std::function<bool()>& until) {
  try {
    return until();
  } catch (const std::exception& ex) {
    log::error("routine", "a WaitUntil condition" + OwnerText(e) + " threw: " + ex.what() + "; the routine stops");
  } catch (...) {
    log::error("routine", "a WaitUntil condition" + OwnerText(e) + " threw; the routine stops");
  }
  Kill(e);
  return false;
}

bool WaitOver(RoutineEntry& e) {
  detail::RoutineWait& w = e.co.promise().wait;
  switch (w.kind) {
    case detail::RoutineWait::Kind::NextFrame:
      return true;
    case detail::RoutineWait::Kind::Seconds:
      return Reached(w.due);
    case detail::RoutineWait::Kind::Frames:
      return --w.frames_left <= 0;
    case detail::RoutineWait::Kind::Until:
      return !w.until || ConditionHolds(e, w.until);
    case detail::RoutineWait::Kind::Routine:
      return !Routines::IsRunning(RoutineHandle{w.routine});
  }
  return true;
}

// Resumes a coroutine once; marks it dead when it has run to its end. A nested
// routine that ends hands control straight back to the routine awaiting it, in
// the same step, as if the sub-routine's body were part of the caller.
void Resume(RoutineEntry& e) {
  Running running;
  Routine::Handle co = e.co;
  co.resume();
  // The entry may have been stopped (even cleared) while it ran; it is still
  // allocated because frees wait for depth 0.
  e.scheduled_frame = Clock::frameCount();
  if (!co.done()) return;
  e.dead = true;
  RoutineEntry* parent = e.parent ? Lookup(e.parent) : nullptr;
  if (!parent || parent->dead || !parent->co) return;
  const detail::RoutineWait& w = parent->co.promise().wait;
  if (w.kind != detail::RoutineWait::Kind::Routine || w.routine != e.id) return;
  Resume(*parent);
}

// Timer actions that throw are logged and dropped, like routines that throw,
// so one broken callback does not take the frame down.
void Call(const std::function<void()>& fn, const char* what) {
  if (!fn) return;
  try {
    fn();
  } catch (const std::exception& ex) {
    log::error("routine", std::string(what) + " threw: " + ex.what());
  } catch (...) {
    log::error("routine", std::string(what) + " threw");
  }
}

void StepDelay(RoutineEntry& e) {
  if (!Reached(e.due)) return;
  e.dead = true;
  Running running;
  std::function<void()> action = std::move(e.action);
  Call(action, "a delayed call");
}

void StepPeriodic(RoutineEntry& e) {
  Running running;
  while (!e.dead) {
    double offset = e.next_tick * e.period;
    if (offset >= e.duration - kTimeTolerance) {
      if (!Reached(e.start + e.duration)) return;
      e.dead = true;
      Call(e.end_action, "a periodic call's end action");
      return;
    }
    if (!Reached(e.start + offset)) return;
    ++e.next_tick;
    Call(e.action, "a periodic call's tick");
  }
}

void Step(RoutineEntry& e) {
  switch (e.kind) {
    case RoutineEntry::Kind::Coroutine:
      if (WaitOver(e)) Resume(e);
      break;
    case RoutineEntry::Kind::Delay:
      StepDelay(e);
      break;
    case RoutineEntry::Kind::Periodic:
      StepPeriodic(e);
      break;
  }
}

RoutineHandle StartEntry(Routine routine, GameObject* owner, const RoutineEntry* parent) {
  RoutineEntry& e = NewEntry(RoutineEntry::Kind::Coroutine, owner);
  if (parent) {
    e.parent = parent->id;
    e.bound = parent->bound;
    e.owner = parent->owner;
    e.owner_deactivations = parent->owner_deactivations;
  }
  e.co = routine.release();
  e.co.promise().id = e.id;
  uint64_t id = e.id;
  if (e.dead) return RoutineHandle{id};
  Resume(e);
  return RoutineHandle{id};
}

}  // namespace

// ---------------------------------------------------------------------------
// Routine and awaitables
// ---------------------------------------------------------------------------

Routine Routine::promise_type::get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }

void Routine::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& ex) {
    log::error("routine", std::string("a routine ended with an exception: ") + ex.what());
  } catch (...) {
    log::error("routine", "a routine ended with an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this == &o) return *this;
  if (handle_) handle_.destroy();
  handle_ = o.handle_;
  o.handle_ = nullptr;
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = detail::RoutineWait{};
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  detail::RoutineWait w;
  w.kind = detail::RoutineWait::Kind::Seconds;
  w.due = Clock::time() + seconds;
  h.promise().wait = std::move(w);
}

void WaitFrames::await_suspend(Routine::Handle h) const noexcept {
  detail::RoutineWait w;
  w.kind = detail::RoutineWait::Kind::Frames;
  w.frames_left = frames < 1 ? 1 : frames;
  h.promise().wait = std::move(w);
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
  detail::RoutineWait w;
  w.kind = detail::RoutineWait::Kind::Until;
  w.until = std::move(condition);
  h.promise().wait = std::move(w);
}

bool RoutineHandleAwaiter::await_ready() const noexcept { return !Routines::IsRunning(RoutineHandle{id}); }

void RoutineHandleAwaiter::await_suspend(Routine::Handle h) const noexcept {
  detail::RoutineWait w;
  w.kind = detail::RoutineWait::Kind::Routine;
  w.routine = id;
  h.promise().wait = std::move(w);
}

bool NestedRoutineAwaiter::await_suspend(Routine::Handle h) noexcept {
  // The caller is either scheduled (normal case) or was never started
  // (awaited from a frame the scheduler does not know); both work.
  RoutineEntry* parent = Lookup(h.promise().id);
  Running running;  // the caller's frame must not be freed under this call
  RoutineHandle started = StartEntry(std::move(child), nullptr, parent);
  if (!Routines::IsRunning(started)) return false;
  detail::RoutineWait w;
  w.kind = detail::RoutineWait::Kind::Routine;
  w.routine = started.id;
  h.promise().wait = std::move(w);
  return true;
}

// ---------------------------------------------------------------------------
// Routines and Timers
// ---------------------------------------------------------------------------

RoutineHandle Routines::Start(Routine routine, GameObject* owner) {
  if (!routine) return {};
  if (owner && !OwnerUsable(owner)) {
    log::warning("routine", "not started: owner '" + owner->path() + "' is inactive or destroyed");
    return {};
  }
  return StartEntry(std::move(routine), owner, nullptr);
}

void Routines::Stop(RoutineHandle h) {
  if (RoutineEntry* e = Lookup(h.id)) Kill(*e);
}

void Routines::StopAll(const GameObject& owner) {
  for (auto& e : S().list) {
    if (e->bound && e->owner == owner.id()) Kill(*e);
  }
}

bool Routines::IsRunning(RoutineHandle h) {
  RoutineEntry* e = Lookup(h.id);
  return e && !e->dead;
}

size_t Routines::count() {
  return static_cast<size_t>(std::count_if(S().list.begin(), S().list.end(), [](const auto& e) { return !e->dead; }));
}

void Routines::Tick() {
  Scheduler& s = S();
  uint64_t frame = Clock::frameCount();
  {
    Running running;
    // Entries scheduled during this walk sit beyond n and wait for next frame.
    size_t n = s.list.size();
    for (size_t i = 0; i < n; ++i) {
      RoutineEntry* e = s.list[i].get();
      if (e->dead) continue;
      if (OwnerGone(*e)) {
        Kill(*e);
        continue;
      }
      if (e->scheduled_frame >= frame) continue;
      Step(*e);
    }
  }
  if (s.depth == 0) Compact();
}

void Routines::Clear() {
  for (auto& e : S().list) e->dead = true;
  if (S().depth == 0) Compact();
}

RoutineHandle Timers::Delay(double seconds, std::function<void()> action, GameObject* owner) {
  if (owner && !OwnerUsable(owner)) {
    log::warning("routine", "delayed call not scheduled: owner '" + owner->path() + "' is inactive or destroyed");
    return {};
  }
  RoutineEntry& e = NewEntry(RoutineEntry::Kind::Delay, owner);
  e.due = e.start + (seconds > 0 ? seconds : 0);
  e.action = std::move(action);
  return RoutineHandle{e.id};
}

RoutineHandle Timers::Periodic(double period, double duration, std::function<void()> tick,
                               std::function<void()> endAction, GameObject* owner) {
  if (owner && !OwnerUsable(owner)) {
    log::warning("routine", "periodic call not scheduled: owner '" + owner->path() + "' is inactive or destroyed");
    return {};
  }
  RoutineEntry& e = NewEntry(RoutineEntry::Kind::Periodic, owner);
  e.duration = duration > 0 ? duration : 0;
  e.period = period > 0 ? period : (e.duration > 0 ? e.duration : 1);
  e.action = std::move(tick);
  e.end_action = std::move(endAction);
  return RoutineHandle{e.id};
}

}  // namespace vt
