// Routines and timers: the periodic tick rule, same-frame ordering, waits,
// owner binding, stopping, pausing and a reset from inside a routine.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/engine_fixture.h"
#include "engine/time/routines.h"
#include "engine/tween/tween.h"

namespace vt {
namespace {

using Event = std::pair<long, std::string>;  // (frames since the start, what ran)

class RoutinesTest : public testing::EngineTest {
 protected:
  long Since(uint64_t origin) const { return static_cast<long>(Clock::frameCount() - origin); }
  std::vector<Event> events;
};

// The visit's panel opens (in a tap, during the frame) a countdown and a clock,
// and the scene then schedules its time-up for the same moment as their ends.
// Several durations and a start a few frames into the game check that summed
// 1/60 s steps never shift a tick to a neighbouring frame.
TEST_F(RoutinesTest, PeriodicTicksFollowTheDurationRuleAndKeepScheduleOrder) {
  for (int d : {20, 37, 60}) {
    ResetAll();
    events.clear();
    Frame::StepFrames(7);
    GameObject& panel = GameObject::Create("UIPanelTrashBin");
    uint64_t origin = 0;
    int left = d;
    Frame::SetPhase(FramePhase::UIEvents, [&] {
      Frame::SetPhase(FramePhase::UIEvents, nullptr);
      origin = Clock::frameCount();
      Timers::Periodic(
          1, d, [&] { events.emplace_back(Since(origin), "count " + std::to_string(--left)); },
          [&] { events.emplace_back(Since(origin), "count end"); }, &panel);
      Timers::Periodic(
          1, d, [&] { events.emplace_back(Since(origin), "clock"); },
          [&] { events.emplace_back(Since(origin), "clock end"); }, &panel);
      Timers::Delay(d, [&] { events.emplace_back(Since(origin), "time-up"); });
    });
    Frame::StepFrames(60 * d + 120);

    std::vector<Event> expected;
    for (int k = 1; k <= d - 1; ++k) {
      expected.emplace_back(60L * k, "count " + std::to_string(d - k));
      expected.emplace_back(60L * k, "clock");
    }
    expected.emplace_back(60L * d, "count end");
    expected.emplace_back(60L * d, "clock end");
    expected.emplace_back(60L * d, "time-up");
    EXPECT_EQ(events, expected) << "d = " << d;
    EXPECT_EQ(Routines::count(), 0u);
  }
}

TEST_F(RoutinesTest, PeriodicEdgeCases) {
  struct Case {
    double period, duration;
    std::vector<Event> expected;
  };
  const Case cases[] = {
      {0.5, 2, {{30, "tick"}, {60, "tick"}, {90, "tick"}, {120, "end"}}},
      {1, 2.5, {{60, "tick"}, {120, "tick"}, {150, "end"}}},
      {1, 1, {{60, "end"}}},
      {1, 0, {{1, "end"}}},    // nothing to wait for: the end comes next frame
      {0, 1, {{60, "end"}}},   // a period of 0 cannot tick
  };
  for (const Case& c : cases) {
    ResetAll();
    events.clear();
    uint64_t origin = Clock::frameCount();
    Timers::Periodic(
        c.period, c.duration, [&] { events.emplace_back(Since(origin), "tick"); },
        [&] { events.emplace_back(Since(origin), "end"); });
    Frame::StepFrames(200);
    EXPECT_EQ(events, c.expected) << c.period << " / " << c.duration;
  }
}

TEST_F(RoutinesTest, DelayRunsNextFrameAtTheEarliest) {
  uint64_t origin = Clock::frameCount();
  Timers::Delay(0, [&] { events.emplace_back(Since(origin), "zero"); });
  Timers::Delay(0.5, [&] { events.emplace_back(Since(origin), "half"); });
  Timers::Delay(-3, [&] { events.emplace_back(Since(origin), "negative"); });
  Frame::StepFrames(40);
  EXPECT_EQ(events, (std::vector<Event>{{1, "zero"}, {1, "negative"}, {30, "half"}}));
}

Routine Waits(std::vector<Event>& out, uint64_t origin, bool& flag) {
  auto since = [origin] { return static_cast<long>(Clock::frameCount() - origin); };
  out.emplace_back(since(), "begin");
  co_await NextFrame();
  out.emplace_back(since(), "next frame");
  co_await WaitFrames(3);
  out.emplace_back(since(), "3 frames");
  co_await WaitSeconds(1.5);
  out.emplace_back(since(), "1.5 s");
  co_await WaitUntil([&flag] { return flag; });
  out.emplace_back(since(), "flag");
}

TEST_F(RoutinesTest, RoutineStartsAtOnceAndResumesOncePerFrame) {
  bool flag = false;
  Frame::StepFrames(3);
  uint64_t origin = Clock::frameCount();
  RoutineHandle h = Routines::Start(Waits(events, origin, flag));
  EXPECT_EQ(events, (std::vector<Event>{{0, "begin"}})) << "runs to its first wait inside Start";
  Frame::StepFrames(200);
  EXPECT_TRUE(Routines::IsRunning(h));
  flag = true;
  Frame::Step();
  EXPECT_FALSE(Routines::IsRunning(h));
  EXPECT_EQ(events, (std::vector<Event>{{0, "begin"}, {1, "next frame"}, {4, "3 frames"}, {94, "1.5 s"}, {201, "flag"}}));
}

Routine Child(std::vector<std::string>& out, int frames) {
  out.push_back("child begin");
  co_await WaitFrames(frames);
  out.push_back("child end");
}

Routine Instant(std::vector<std::string>& out) {
  out.push_back("instant");
  co_return;
}

Routine Parent(std::vector<std::string>& out, RoutineHandle other) {
  co_await Instant(out);  // finishes without suspending: no frame lost
  out.push_back("after instant " + std::to_string(Clock::frameCount()));
  co_await Child(out, 2);
  out.push_back("after child " + std::to_string(Clock::frameCount()));
  co_await other;
  out.push_back("after other " + std::to_string(Clock::frameCount()));
}

TEST_F(RoutinesTest, AwaitingNestedRoutinesAndHandles) {
  std::vector<std::string> out;
  RoutineHandle other = Routines::Start([](std::vector<std::string>& o) -> Routine {
    co_await WaitFrames(5);
    o.push_back("other end");
  }(out));
  Routines::Start(Parent(out, other));
  Frame::StepFrames(10);
  EXPECT_EQ(out, (std::vector<std::string>{"instant", "after instant 0", "child begin", "child end", "after child 2",
                                           "other end", "after other 5"}));
}

Routine Forever(int& counter) {
  for (;;) {
    ++counter;
    co_await NextFrame();
  }
}

TEST_F(RoutinesTest, OwnerBoundWorkStopsWhenOwnerIsDeactivatedOrDestroyed) {
  GameObject& a = GameObject::Create("a");
  GameObject& b = GameObject::Create("b");
  int bound_a = 0, bound_b = 0, unbound = 0;
  bool delayed_ran = false;
  Routines::Start(Forever(bound_a), &a);
  Routines::Start(Forever(bound_b), &b);
  Routines::Start(Forever(unbound));
  Timers::Delay(0.5, [&] { delayed_ran = true; }, &b);
  Frame::StepFrames(2);
  EXPECT_EQ(bound_a, 3);

  // Off and on again before the routine phase still stops it for good.
  a.SetActive(false);
  a.SetActive(true);
  GameObject::Destroy(b);
  Frame::StepFrames(60);
  EXPECT_EQ(bound_a, 3);
  EXPECT_EQ(bound_b, 3);
  EXPECT_EQ(unbound, 63);
  EXPECT_FALSE(delayed_ran);

  a.SetActive(false);
  EXPECT_FALSE(Routines::Start(Forever(bound_a), &a).valid()) << "an inactive owner cannot start routines";
  EXPECT_FALSE(Timers::Delay(0, [] {}, &a).valid());
  EXPECT_EQ(bound_a, 3);
}

TEST_F(RoutinesTest, StopByHandleIncludingFromInsideAndNestedChildren) {
  int counter = 0;
  RoutineHandle h = Routines::Start(Forever(counter));
  Frame::StepFrames(2);
  Routines::Stop(h);
  Routines::Stop(h);  // twice is harmless
  Frame::StepFrames(2);
  EXPECT_EQ(counter, 3);

  // A routine that stops itself goes on to its next suspension, then is gone.
  RoutineHandle self;
  std::vector<std::string> out;
  self = Routines::Start([](RoutineHandle& me, std::vector<std::string>& o) -> Routine {
    co_await NextFrame();
    Routines::Stop(me);
    o.push_back("still running this step");
    co_await NextFrame();
    o.push_back("never");
  }(self, out));
  Frame::StepFrames(3);
  EXPECT_EQ(out, (std::vector<std::string>{"still running this step"}));

  // Stopping a parent stops the sub-routine it waits for.
  out.clear();
  RoutineHandle parent = Routines::Start([](std::vector<std::string>& o) -> Routine {
    co_await Child(o, 10);
  }(out));
  Frame::StepFrames(2);
  Routines::Stop(parent);
  Frame::StepFrames(20);
  EXPECT_EQ(out, (std::vector<std::string>{"child begin"}));
  EXPECT_EQ(Routines::count(), 0u);
}

// However a periodic call is stopped (by its handle between ticks, from its
// own tick, in the very step its end falls due, or through its owner), the end
// action is for a call that ran its course and must never run.
TEST_F(RoutinesTest, StoppedPeriodicCallNeverRunsItsEndAction) {
  enum class How { HandleBetweenTicks, FromOwnTick, FromTickInTheEndsStep, OwnerHidden, OwnerDestroyed };
  for (How how : {How::HandleBetweenTicks, How::FromOwnTick, How::FromTickInTheEndsStep, How::OwnerHidden,
                  How::OwnerDestroyed}) {
    SCOPED_TRACE(static_cast<int>(how));
    ResetAll();
    GameObject& owner = GameObject::Create("owner");
    int ticks = 0;
    bool ended = false;
    RoutineHandle h;
    // Period 0.5 s over 1 s: one tick at 0.5 s, the end at 1 s.
    h = Timers::Periodic(
        0.5, 1,
        [&] {
          ++ticks;
          if (how == How::FromOwnTick || how == How::FromTickInTheEndsStep) Timers::Stop(h);
        },
        [&] { ended = true; }, &owner);
    if (how == How::FromTickInTheEndsStep) {
      Frame::SetMaxStep(1);
      Frame::Run(1);  // one long step reaches the tick and the end together
    }
    Frame::StepFrames(10);
    if (how == How::HandleBetweenTicks) Timers::Stop(h);
    if (how == How::OwnerHidden) owner.SetActive(false);
    if (how == How::OwnerDestroyed) GameObject::Destroy(owner);
    Frame::StepFrames(120);
    EXPECT_FALSE(ended);
    EXPECT_LE(ticks, 1);
    EXPECT_EQ(Routines::count(), 0u);
  }
}

// Counts Update calls and the frame time they saw.
class DeltaProbe : public Component {
 public:
  void Update() override {
    ++updates;
    total += Clock::deltaTime();
  }
  int updates = 0;
  double total = 0;
};

TEST_F(RoutinesTest, PausedClockStopsRoutinesTimersAndTweensButNotUpdate) {
  GameObject& obj = GameObject::Create("obj");
  auto& probe = obj.AddComponent<DeltaProbe>();
  int counter = 0;
  bool delayed = false;
  Routines::Start(Forever(counter));
  Timers::Delay(0.1, [&] { delayed = true; });
  Tween move = DOLocalMove(obj.transform(), {10, 0}, 1).SetEase(Ease::Linear);
  Frame::StepFrames(3);
  Vec2 before = obj.transform().localPosition();

  Clock::Pause("pause menu");
  int counter_before = counter;
  double time_before = Clock::time();
  Frame::StepFrames(120);
  EXPECT_EQ(probe.updates, 123);
  EXPECT_EQ(counter, counter_before);
  EXPECT_FALSE(delayed);
  EXPECT_EQ(obj.transform().localPosition(), before);
  EXPECT_EQ(Clock::time(), time_before);

  Clock::Resume("pause menu");
  Frame::StepFrames(6);
  EXPECT_TRUE(delayed);
  EXPECT_GT(obj.transform().localPosition().x, before.x);
  EXPECT_NEAR(probe.total, 9.0 / 60.0, 1e-4) << "paused frames see a deltaTime of 0";
}

TEST_F(RoutinesTest, ResetFromInsideARoutineIsSafe) {
  GameObject& obj = GameObject::Create("obj");
  std::vector<std::string> out;
  int counter = 0;
  Routines::Start(Forever(counter), &obj);
  Routines::Start([](std::vector<std::string>& o) -> Routine {
    co_await NextFrame();
    World::Reset();
    o.push_back("after reset");
    // Work started after the reset survives it.
    Timers::Delay(0, [&o] { o.push_back("new timer"); });
    co_await NextFrame();
    o.push_back("never");
  }(out));
  Frame::StepFrames(4);
  EXPECT_EQ(out, (std::vector<std::string>{"after reset", "new timer"}));
  EXPECT_EQ(World::Instance().objectCount(), 0u);
}

class ThrowingUpdate : public Component {
 public:
  void Update() override { throw std::runtime_error("broken widget"); }
};

TEST_F(RoutinesTest, ThrowingCodeEndsOnlyItselfAndTheFrameGoesOn) {
  int counter = 0;
  int ticks = 0;
  RoutineHandle bad = Routines::Start([]() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("broken step");
  }());
  Timers::Delay(0, [] { throw std::runtime_error("broken call"); });
  Timers::Periodic(1.0 / 60, 1, [&] {
    ++ticks;
    throw 42;
  }, {});
  GameObject::Create("widget").AddComponent<ThrowingUpdate>();
  RoutineHandle bad_condition = Routines::Start([]() -> Routine {
    co_await WaitUntil([]() -> bool { throw std::runtime_error("broken condition"); });
  }());
  Routines::Start(Forever(counter));
  Frame::StepFrames(3);
  EXPECT_FALSE(Routines::IsRunning(bad));
  EXPECT_FALSE(Routines::IsRunning(bad_condition));
  EXPECT_EQ(counter, 4);
  EXPECT_EQ(ticks, 3) << "a periodic call keeps ticking after a throw";
}

}  // namespace
}  // namespace vt
