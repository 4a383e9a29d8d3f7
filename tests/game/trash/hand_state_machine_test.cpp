// The hand's state table through the real state machine, with real colliders
// and taps: what a throw takes, when it closes, the big hand, mice, the swing
// and the size rule, and the end of a visit.
#include "game/trash/hand_state_machine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/tween.h"
#include "game/survival/save_data_manager.h"
#include "game/trash/hand.h"
#include "game/trash/trash_bin_data_manager.h"
#include "game/trash/trash_bin_item.h"
#include "tests/game/trash/trash_actor_fixture.h"

namespace {

using vt::Vec2;

class HandTest : public TrashActorTest {
 protected:
  void SetUp() override {
    TrashActorTest::SetUp();
    Record({GameEventType::TutorExitCheck, GameEventType::HandBackEnd, GameEventType::TrashingHpDamaged,
            GameEventType::CollidEnemy, GameEventType::BigHandActivate});
  }
  // Builds the hand and starts a visit's machine, all buffs as given.
  void Start(HandBuff buff = HandBuff::None) {
    SetBuffs(buff);
    hand_ = BuildHandObject(root()).GetComponent<Hand>();
    hand_->SetData();
  }
  static void SetBuffs(HandBuff buff) {
    auto& data = TrashBinDataManager::Instance();
    SaveDataManager::Instance().data->playerStatus.big_hand_percent = buff == HandBuff::None ? 0 : 100;
    data.handBuffs.assign(TrashBinDataManager::buff_pregen_cnt, buff);
  }
  HandStateMachine& fsm() { return *hand_->stateMachine; }
  const std::string& state() { return fsm().state(); }
  vt::Transform& t() { return hand_->transform(); }
  // Steps until the hand is in `name` (at most seconds of game time).
  bool RunUntil(const std::string& name, double seconds = 5) {
    for (int i = 0; i < seconds * 60; ++i) {
      if (state() == name) return true;
      Frame();
    }
    return state() == name;
  }
  // One whole throw: tap, then back at rest.
  void Throw() {
    Tap();
    Frame();
    ASSERT_NE(state(), HandStateMachine::kIdle);
    ASSERT_TRUE(RunUntil(HandStateMachine::kIdle));
  }
  int Count(GameEventType type) const { return static_cast<int>(std::count(posted.begin(), posted.end(), type)); }
  std::map<int32_t, int32_t>& collected() { return TrashBinDataManager::Instance().collected_items; }
  Hand* hand_ = nullptr;
};

TEST_F(HandTest, ATapThrowsAtOnceAndTapsDuringTheThrowAreIgnored) {
  Start();
  Frame(10);
  EXPECT_EQ(state(), HandStateMachine::kIdle);
  EXPECT_EQ(t().localPosition(), HandStateMachine::kRestPosition);
  Tap();
  Frame();
  EXPECT_EQ(state(), HandStateMachine::kGo);
  EXPECT_LT(t().position().y, 3.9f) << "the hand already moves in the frame of the tap";

  // Nothing in the way: it closes after 7 units (about 1.17 s), waits 0.2 s and comes back.
  std::string seen = state();
  for (int i = 0; i < 400 && state() != HandStateMachine::kIdle; ++i) {
    if (i % 7 == 0) Tap();
    Frame();
    if (state() != seen.substr(seen.rfind(' ') + 1)) seen += " " + state();
  }
  EXPECT_EQ(seen, "Go Grab Back Idle");
  for (const auto* layer : {hand_->skeleton1.get(), hand_->skeleton2.get()}) {
    ASSERT_NE(layer, nullptr) << "both layers come from data/anim";
    EXPECT_EQ(layer->animation(), "idle");
  }
  EXPECT_EQ(Count(GameEventType::TutorExitCheck), 1) << "one throw only";
  EXPECT_EQ(Count(GameEventType::HandBackEnd), 1);
  EXPECT_NEAR(t().position().y, 3.9f, 1e-4f);
  EXPECT_TRUE(collected().empty());

  Throw();
  EXPECT_EQ(Count(GameEventType::TutorExitCheck), 2) << "the next tap at rest throws again";
}

// A quick tap's press and release can arrive in one frame; its release is
// what opens the bin (the building's tap), so the new hand is set up in that
// very frame and must not take the same press for a throw.
TEST_F(HandTest, TheTapThatOpensTheBinDoesNotAlsoThrowTheHand) {
  struct Opener : vt::Component {
    std::function<void()> open;
    void Update() override {
      if (open) std::exchange(open, nullptr)();
    }
  };
  SetBuffs(HandBuff::None);
  // The opener acts before the hand's own step in the frame, as the building's
  // tap does (taps are dispatched before any component steps).
  Opener& opener = vt::GameObject::Create("opener", &root()).AddComponent<Opener>();
  hand_ = BuildHandObject(root()).GetComponent<Hand>();
  opener.open = [this] { hand_->SetData(); };
  Tap();
  Frame(5);
  EXPECT_EQ(state(), HandStateMachine::kIdle);
  Tap();
  Frame();
  EXPECT_EQ(state(), HandStateMachine::kGo) << "the next tap throws";
}

TEST_F(HandTest, TheNormalHandTakesTheFirstThingItTouches) {
  struct Case {
    const char* name;
    bool wall_first;
    std::map<int32_t, int32_t> collected;
  };
  const Case cases[] = {
      {"two items in one throw: the first only", false, {{3, 1}}},
      {"the bin before an item: closes on nothing", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    if (c.wall_first) AddWall({0, 1.4f}, {2, 0.2f});
    TrashBinItem& first = AddItem({0, 1}, 3);
    // Side by side: both start touching in the same frame.
    TrashBinItem& second = AddItem({0.2f, 1.0f}, 4);
    vt::ObjectRef firstObj = &first.gameObject(), secondObj = &second.gameObject();
    Start();
    Tap();
    ASSERT_TRUE(RunUntil(HandStateMachine::kGrab));
    EXPECT_LT(3.9f - t().position().y, 2.0f) << "closed at the first contact, not at the end of its reach";
    EXPECT_EQ(hand_->skeleton2.get()->animation(), "grab");
    Frame(13);  // the item has 0.2 s to settle in the grip
    if (!c.wall_first) {
      ASSERT_EQ(first.gameObject().parent(), &hand_->gameObject());
      EXPECT_NEAR(first.transform().localPosition().x, TrashBinItem::kGripPosition.x, 1e-4f);
      EXPECT_NEAR(first.transform().localPosition().y, TrashBinItem::kGripPosition.y, 1e-4f);
    }
    ASSERT_TRUE(RunUntil(HandStateMachine::kIdle));
    Frame();
    EXPECT_EQ(collected(), c.collected);
    EXPECT_EQ(static_cast<bool>(firstObj), c.wall_first) << "a taken item is gone from the bin";
    EXPECT_TRUE(secondObj);
  }
}

TEST_F(HandTest, TheBigHandGathersUpToFiveAndClosesOnTheFirstOfFourWays) {
  struct Case {
    const char* name;
    std::vector<float> items;  // y of each item, on the hand's path
    float wall;                // y of the bin's floor; 0: none
    size_t attached;           // items in the grip when it closes
    int32_t collected;
  };
  const Case cases[] = {
      {"five items: closes at the fifth", {-1.0f, -1.15f, -1.3f, -1.45f, -1.6f, -1.75f}, 0, 5, 5},
      {"one item, then more than 1.0 unit on", {-1.0f}, 0, 1, 1},
      {"two items, then the bin", {-1.0f, -1.1f}, -1.5f, 2, 2},
      // Its first item lies so deep that the hand's reach ends first: the
      // item stays where it lay and is still collected when the hand is back.
      {"gathered near the end of its reach", {-5.8f}, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    std::vector<TrashBinItem*> items;
    for (float y : c.items) items.push_back(&AddItem({0, y}, 3));
    if (c.wall != 0) AddWall({0, c.wall}, {4, 0.2f});
    Start(HandBuff::BigHand);
    Frame(15);  // grown
    ASSERT_FLOAT_EQ(t().localScale().x, 2);
    Tap();
    ASSERT_TRUE(RunUntil(HandStateMachine::kGrab));
    Frame();
    size_t attached = 0;
    for (TrashBinItem* item : items) attached += item->gameObject().parent() == &hand_->gameObject();
    EXPECT_EQ(attached, c.attached);
    ASSERT_TRUE(RunUntil(HandStateMachine::kIdle));
    EXPECT_EQ(collected()[3], c.collected);
  }
}

TEST_F(HandTest, MiceHurtTheNormalHandOnceInHalfASecondInAnyStateButNotTheBigHand) {
  Start();
  CountingEnemy& mouse = AddEnemy({5, 3.0f});
  auto& damaged = TrashBinDataManager::Instance().cur_hp;
  const int32_t full = damaged;
  // The mouse runs into the hand at rest, out, and in again 0.2 s later.
  auto Touch = [&] {
    mouse.transform().setPosition({0, 3.0f});
    Frame();
    mouse.transform().setPosition({5, 3.0f});
    Frame();
  };
  Touch();
  EXPECT_EQ(mouse.touched, 0) << "the first rest of a visit is not armed yet";
  Throw();
  Touch();
  EXPECT_EQ(mouse.touched, 1) << "hurt at rest";
  Frame(10);
  Touch();
  EXPECT_EQ(mouse.touched, 1) << "within 0.5 s: no second bite";
  Seconds(0.5);
  Touch();
  EXPECT_EQ(mouse.touched, 2);
  Tap();
  Frame();
  EXPECT_EQ(state(), HandStateMachine::kGo);
  EXPECT_TRUE(fsm().can_collid_enemy) << "a new throw re-arms at once";
  ASSERT_TRUE(RunUntil(HandStateMachine::kBack));
  Frame(5);
  mouse.transform().setPosition(t().TransformPoint({0, -1.0f}));
  Frame();
  EXPECT_EQ(mouse.touched, 3) << "hurt while coming back";
  mouse.transform().setPosition({5, 3.0f});
  EXPECT_EQ(damaged, full - 3 * 4);
  EXPECT_EQ(Count(GameEventType::CollidEnemy), 3);
  EXPECT_TRUE(vt::Tweens::IsTweening(hand_->skeleton1.get())) << "the injury flash runs";

  ASSERT_TRUE(RunUntil(HandStateMachine::kIdle));
  SetBuffs(HandBuff::BigHand);
  Throw();  // the rest after it is big
  ASSERT_EQ(fsm().handBuff, HandBuff::BigHand);
  Seconds(0.6);
  vt::Tweens::Kill(hand_->skeleton1.get(), true);
  Touch();
  EXPECT_EQ(mouse.touched, 3) << "the big hand is immune";
  EXPECT_FALSE(vt::Tweens::IsTweening(hand_->skeleton1.get()));
  EXPECT_EQ(Count(GameEventType::CollidEnemy), 3);
}

TEST_F(HandTest, TheSwingStartsFromAlternateSides) {
  AddGlobalInt("hand_swing_angle", 60);
  Start();
  EXPECT_FLOAT_EQ(t().localRotation(), -60);
  Seconds(0.6);
  EXPECT_NEAR(t().localRotation(), 0, 1.0f);
  Seconds(0.6);
  EXPECT_NEAR(t().localRotation(), 60, 0.1f);
  Seconds(0.3);
  EXPECT_LT(t().localRotation(), 60) << "and back (yoyo)";
  for (float start : {60.0f, -60.0f, 60.0f}) {
    SCOPED_TRACE(start);
    Throw();
    const float at_rest = t().localRotation();
    EXPECT_NEAR(at_rest, start, 1.0f);
    Frame(6);
    EXPECT_LT(std::fabs(t().localRotation()), std::fabs(at_rest)) << "turning towards the other side";
  }
}

TEST_F(HandTest, TheHandGrowsOnlyFromNormalToBigAndATapStopsTheGrowth) {
  Start();
  EXPECT_FLOAT_EQ(t().localScale().x, 1);
  struct Step {
    HandBuff next;
    bool grows;
    float scale;  // once settled
  };
  for (Step s : {Step{HandBuff::BigHand, true, 2}, Step{HandBuff::BigHand, false, 2}, Step{HandBuff::None, false, 1},
                 Step{HandBuff::BigHand, true, 2}}) {
    SCOPED_TRACE(static_cast<int>(s.next));
    Tap();
    Frame();
    SetBuffs(s.next);  // the head the coming rest reads
    ASSERT_TRUE(RunUntil(HandStateMachine::kIdle));
    const float first = t().localScale().x;
    if (s.grows) {
      EXPECT_GT(first, 1);
      EXPECT_LT(first, 2);
    } else {
      EXPECT_FLOAT_EQ(first, s.scale);
    }
    Seconds(0.25);
    EXPECT_FLOAT_EQ(t().localScale().x, s.scale);
  }
  EXPECT_EQ(Count(GameEventType::BigHandActivate), 3);

  // Back to normal, then big again, and a tap 0.1 s into the growth.
  Tap();
  Frame();
  SetBuffs(HandBuff::None);
  ASSERT_TRUE(RunUntil(HandStateMachine::kIdle));
  Tap();
  Frame();
  SetBuffs(HandBuff::BigHand);
  ASSERT_TRUE(RunUntil(HandStateMachine::kIdle));
  Frame(6);
  Tap();
  Frame();
  const float reached = t().localScale().x;
  EXPECT_GT(reached, 1);
  EXPECT_LT(reached, 2);
  Seconds(0.3);
  EXPECT_FLOAT_EQ(t().localScale().x, reached) << "that throw is made at the size reached";
}

TEST_F(HandTest, AtTheEndWhatTheHandHoldsIsDestroyedUncollected) {
  struct Case {
    const char* name;
    HandBuff buff;
    int32_t id;
  };
  for (Case c : {Case{"a bottle in the normal hand", HandBuff::None, 7},
                 Case{"the big hand gathering", HandBuff::BigHand, 3}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    TrashBinItem& item = AddItem({0, c.buff == HandBuff::None ? 1.0f : -1.0f}, c.id);
    vt::ObjectRef obj = &item.gameObject();
    Start(c.buff);
    Frame(15);
    const int32_t hp = TrashBinDataManager::Instance().cur_hp;
    Tap();
    for (int i = 0; i < 120 && !(item.gameObject().parent() == &hand_->gameObject()) &&
                    !(fsm().big_hand_got_items && !fsm().big_hand_got_items->empty());
         ++i) {
      Frame();
    }
    if (c.id == 7) {
      EXPECT_TRUE(vt::Tweens::IsTweening(hand_->skeleton1.get())) << "the bottle flashes the hand at the grab";
    }
    hand_->Clear();
    Frame();
    EXPECT_EQ(state(), HandStateMachine::kEnd);
    EXPECT_FALSE(obj) << "destroyed";
    EXPECT_TRUE(collected().empty());
    if (c.id == 7) {
      EXPECT_LT(TrashBinDataManager::Instance().cur_hp, hp) << "the bottle hurt at the grab";
    }
    Tap();
    Frame(30);
    EXPECT_EQ(state(), HandStateMachine::kEnd) << "no more input";
  }
}

}  // namespace
