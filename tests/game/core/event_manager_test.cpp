// The bus's dispatch rules: order, snapshots, nesting, failures, equality.
#include "game/core/event_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A listener that writes what ran into a shared journal.
struct Recorder {
  // Points at the fixture's journal, so several recorders write into one sequence and the order
  // between them can be compared.
  std::vector<std::string>* journal;
  std::string name;
  std::function<void()> onFirst;  // runs inside the handler, once

  void OnEvent(const vt::Args&) {
    journal->push_back(name);
    // The exchange empties onFirst before the call, so a post made from inside it that comes back
    // to this recorder cannot run it again. The callable lives on as a temporary until the call
    // returns.
    if (onFirst) std::exchange(onFirst, nullptr)();
  }
  // Has the same signature as OnEvent, so the equality test can change the method and nothing
  // else.
  void OnOther(const vt::Args&) { journal->push_back(name + ".other"); }
  // Builds a new value on each call from this recorder's address, so a recorder must stay where it
  // is while it is registered.
  EventManager::ActionParams Action() { return {this, &Recorder::OnEvent}; }
};

// The bus is one instance shared by all these tests, so it is emptied before and after each.
// Without the second Init, registrations would keep pointing at recorders that were locals of a
// finished test.
class EventManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { bus.Init(); }
  void TearDown() override { bus.Init(); }
  EventManager& bus = EventManager::Instance();
  std::vector<std::string> journal;
};

TEST_F(EventManagerTest, DoubleRegistrationRunsTwiceAndOneUnregisterRemovesOne) {
  Recorder a{&journal, "a"};
  bus.RegisterEvent(GameEventType::HourPass, a.Action());
  bus.RegisterEvent(GameEventType::HourPass, a.Action());
  bus.PostEvent(GameEventType::HourPass);
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "a"}));

  journal.clear();
  // Two equal registrations are in the list; one call takes away one of them, and the next post
  // runs the other.
  bus.UnregisterEvent(GameEventType::HourPass, a.Action());  // a freshly built one matches
  bus.PostEvent(GameEventType::HourPass);
  EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
}

TEST_F(EventManagerTest, EqualityIsTargetAndMethod) {
  Recorder a{&journal, "a"};
  Recorder b{&journal, "b"};
  EventManager::ActionParams aEvent(&a, &Recorder::OnEvent);
  EXPECT_EQ(aEvent, EventManager::ActionParams(&a, &Recorder::OnEvent));
  // Same target with another method, then same method with another target: either difference alone
  // makes the two unequal.
  EXPECT_FALSE(aEvent == EventManager::ActionParams(&a, &Recorder::OnOther));
  EXPECT_FALSE(aEvent == EventManager::ActionParams(&b, &Recorder::OnEvent));

  // Unregistering something that is not there, or from a type with no list, does nothing.
  bus.RegisterEvent(GameEventType::Heal, aEvent);
  // b was never registered for Heal, and Win has no listeners at all; a's registration must
  // survive both calls.
  bus.UnregisterEvent(GameEventType::Heal, {&b, &Recorder::OnEvent});
  bus.UnregisterEvent(GameEventType::Win, aEvent);
  EXPECT_EQ(bus.ListenerCount(GameEventType::Heal), 1u);
}

TEST_F(EventManagerTest, ChangesDuringADispatchApplyToLaterPostsOnly) {
  Recorder first{&journal, "first"};
  Recorder later{&journal, "later"};
  Recorder added{&journal, "added"};
  // Runs in the middle of the first dispatch, while later is still waiting for its turn.
  first.onFirst = [&] {
    bus.UnregisterEvent(GameEventType::DayPass, later.Action());
    bus.RegisterEvent(GameEventType::DayPass, added.Action());
  };
  bus.RegisterEvent(GameEventType::DayPass, first.Action());
  bus.RegisterEvent(GameEventType::DayPass, later.Action());

  bus.PostEvent(GameEventType::DayPass);
  // The post works on the listeners as they were when it began: later still runs though it has
  // just been unregistered, and added does not run yet.
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "later"}));

  journal.clear();
  bus.PostEvent(GameEventType::DayPass);
  // onFirst is used up by now, so this post changes nothing and shows the list the first one left
  // behind.
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "added"}));
}

TEST_F(EventManagerTest, NestedPostRunsToItsEndBeforeTheOuterGoesOn) {
  Recorder outer1{&journal, "outer1"};
  Recorder outer2{&journal, "outer2"};
  Recorder inner{&journal, "inner"};
  // Posts another event type from inside a handler, while outer2 has not run yet.
  outer1.onFirst = [&] { bus.PostEvent(GameEventType::Win); };
  bus.RegisterEvent(GameEventType::HourPass, outer1.Action());
  bus.RegisterEvent(GameEventType::HourPass, outer2.Action());
  bus.RegisterEvent(GameEventType::Win, inner.Action());

  bus.PostEvent(GameEventType::HourPass);
  // inner stands between the two outer names because the nested PostEvent returns only after its
  // own listeners have run; a queued event would put it last.
  EXPECT_EQ(journal, (std::vector<std::string>{"outer1", "inner", "outer2"}));
}

TEST_F(EventManagerTest, AFailingHandlerEndsTheDispatchAndReachesThePoster) {
  Recorder before{&journal, "before"};
  Recorder after{&journal, "after"};
  bus.RegisterEvent(GameEventType::GameOver, before.Action());
  // The long form of ActionParams takes the function, a target and a name. The target may be null
  // here since this handler belongs to no object.
  bus.RegisterEvent(GameEventType::GameOver,
                    {[](const vt::Args&) { throw std::runtime_error("boom"); }, nullptr, "thrower"});
  bus.RegisterEvent(GameEventType::GameOver, after.Action());

  EXPECT_THROW(bus.PostEvent(GameEventType::GameOver), std::runtime_error);
  // The exception leaves PostEvent at the second listener, so after is not called.
  EXPECT_EQ(journal, (std::vector<std::string>{"before"}));
}

TEST_F(EventManagerTest, InitDropsRegistrationsAndPayloadReachesHandlers) {
  int seen = -1;
  // The address of seen serves only as the identity of the registration; the lambda reaches the
  // variable through its capture.
  bus.RegisterEvent(GameEventType::BagItemSelected,
                    {[&](const vt::Args& args) { seen = std::any_cast<int32_t>(args.at(0)); }, &seen, "seen"});
  // any_cast asks for the exact stored type, so the payload is built as int32_t to match the
  // handler.
  bus.PostEvent(GameEventType::BagItemSelected, {std::any(int32_t{42})});
  EXPECT_EQ(seen, 42);

  bus.Init();
  // Set back to -1 so that a handler surviving Init would show up as 7.
  seen = -1;
  bus.PostEvent(GameEventType::BagItemSelected, {std::any(int32_t{7})});
  EXPECT_EQ(seen, -1);
  EXPECT_EQ(bus.ListenerCount(GameEventType::BagItemSelected), 0u);
}

TEST_F(EventManagerTest, UnregisterRemovesTheFirstOfEqualHandlers) {
  // Two registrations equal by target and name but with different bodies:
  // which one is left shows which one was removed.
  auto named = [&](const char* label) {
    // All values made here share the target and the name "a", so they compare equal, while the
    // label only decides what is written to the journal.
    return EventManager::ActionParams([this, label](const vt::Args&) { journal.push_back(label); }, this, "a");
  };
  bus.RegisterEvent(GameEventType::HourPass, named("a1"));
  bus.RegisterEvent(GameEventType::HourPass, named("b"));  // equal too, but registered between them
  bus.RegisterEvent(GameEventType::HourPass, {[this](const vt::Args&) { journal.push_back("c"); }, this, "c"});
  bus.RegisterEvent(GameEventType::HourPass, named("a2"));
  // The list is a1, b, c, a2 and the argument equals all but c. Removing the first match leaves b,
  // c, a2; removing the last would leave a1, b, c.
  bus.UnregisterEvent(GameEventType::HourPass, named("any"));
  bus.PostEvent(GameEventType::HourPass);
  EXPECT_EQ(journal, (std::vector<std::string>{"b", "c", "a2"}));
}

TEST_F(EventManagerTest, ASubscriptionUnregistersItselfOnceWhenItEnds) {
  Recorder same{&journal, "same"};
  {
    // Declared outside the inner block so that it outlives token and can take over its
    // registration.
    EventManager::Subscription outer;
    {
      EventManager::Subscription token =
          bus.Subscribe(GameEventType::Heal, [this](const vt::Args&) { journal.push_back("token"); });
      // A plain registration of the same shape is not the token's to remove.
      bus.RegisterEvent(GameEventType::Heal, same.Action());
      EXPECT_TRUE(token.active());
      outer = std::move(token);  // the registration moves with the token
      EXPECT_FALSE(token.active());
    }
    // token has ended by now. Its handler still runs, so a moved-from token does not unregister
    // anything when it is destroyed.
    bus.PostEvent(GameEventType::Heal);
    EXPECT_EQ(journal, (std::vector<std::string>{"token", "same"}));
    outer.reset();
    outer.reset();  // a second reset does nothing
    // Only the plain registration of same is left, and it stays through the second reset.
    EXPECT_EQ(bus.ListenerCount(GameEventType::Heal), 1u);
  }
  EXPECT_EQ(bus.ListenerCount(GameEventType::Heal), 1u) << "the emptied token removes nothing more";

  // A token that outlives Init removes nothing registered after it.
  EventManager::Subscription stale = bus.Subscribe(GameEventType::Win, [](const vt::Args&) {});
  bus.Init();
  EventManager::Subscription fresh = bus.Subscribe(GameEventType::Win, [](const vt::Args&) {});
  // stale and fresh were subscribed to the same event type, but stale's registration went with
  // Init. Its reset must not take fresh's in its place, so the count stays 1.
  stale.reset();
  EXPECT_EQ(bus.ListenerCount(GameEventType::Win), 1u);
}

TEST(GameEventTypeNameTest, NamesEveryValue) {
  EXPECT_EQ(GameEventTypeName(GameEventType::None), "None");
  EXPECT_EQ(GameEventTypeName(GameEventType::TrashsingHourPass), "TrashsingHourPass");
  EXPECT_EQ(GameEventTypeName(GameEventType::TutorialComplete), "TutorialComplete");
  // The cast makes a value that has no name; the lookup answers "?" for it.
  EXPECT_EQ(GameEventTypeName(static_cast<GameEventType>(36)), "?");
}

}  // namespace
