// The managers that react to passing days: the week-day shard rewards with
// death and revive, and the day indicator's schedule.
#include <gtest/gtest.h>

#include "game/survival/day_indicate_data_manager.h"
#include "game/survival/day_shard_reward_data_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/survival/world_time_manager.h"
#include "tests/game/survival/survival_fixture.h"

namespace {

using E = GameEventType;

// Sets up a run with both day managers listening, so that passing a day through the clock or
// posting a revive is enough to drive them. Both are singletons fed by events: SetData makes them
// listen and Clear stops them. Tests read the balance in memory first and the stored profile last.
class DayRewardsTest : public SurvivalTest {
 protected:
  void SetUp() override {
    SurvivalTest::SetUp();
    // Every day is worth ten times its number, so a total shows which days were paid: days 1 and 2
    // make 30, while day 2 paid twice after day 1 would make 50.
    for (int32_t day = 0; day <= 7; ++day) AddWeek(day, {}, 10 * day);
    NewRun();
    indicator.showDayIndicate = [this] { ++indicatorShown; };
    rewards.SetData();
    indicator.SetData();
    // Recording starts after the managers are set up, so posted holds nothing from the set-up
    // itself.
    Record({E::WeekDayRewardShardShow});
  }
  void TearDown() override {
    rewards.Clear();
    indicator.Clear();
    // The callback captures this fixture, but the singleton outlives it; left in place, it would
    // later write to a destroyed counter.
    indicator.showDayIndicate = nullptr;
    SurvivalTest::TearDown();
  }
  void NextMorning() {
    bool win = false;
    WorldTimeManager::Instance().PassDay(win);
  }
  // The profile as stored, to show that a reward was written.
  int32_t StoredShards() {
    // Init replaces both records in memory with what is on disk, so unsaved changes are gone after
    // this call. Use it after the checks on the live values.
    saves.Init(folder());
    return saves.globalSaveData.shards;
  }

  SaveDataManager& saves = SaveDataManager::Instance();
  DayShardRewardDataManager& rewards = DayShardRewardDataManager::Instance();
  DayIndicateDataManager& indicator = DayIndicateDataManager::Instance();
  int indicatorShown = 0;
};

TEST_F(DayRewardsTest, EachNewDayGrantsItsShardsAndWritesTheProfile) {
  NextMorning();
  NextMorning();
  EXPECT_EQ(saves.globalSaveData.shards, 10 + 20);
  EXPECT_EQ(saves.data->day_reward_claimed_idx, 2);
  EXPECT_EQ(StoredShards(), 30);
}

TEST_F(DayRewardsTest, DaysBegunWhileDeadPayOnceOnRevive) {
  NextMorning();  // day 1: 10
  saves.Die(DeathReason::Starving);
  NextMorning();  // day 2 begins while dead: nothing
  EXPECT_EQ(saves.globalSaveData.shards, 10);

  // The test plays the revive itself: it clears the flag, then posts the event. The event has to
  // pay the 20 of day 2, which began while the run was dead.
  saves.data->dead = false;  // the revive
  EventManager::Instance().PostEvent(E::Revive);
  EXPECT_EQ(saves.globalSaveData.shards, 10 + 20);
  EventManager::Instance().PostEvent(E::Revive);  // nothing left to catch up
  EXPECT_EQ(saves.globalSaveData.shards, 30);
  EXPECT_EQ(StoredShards(), 30);
}

TEST_F(DayRewardsTest, ReviveOnTheFirstDayGrantsNothing) {
  EventManager::Instance().PostEvent(E::Revive);
  EXPECT_EQ(saves.globalSaveData.shards, 0);
}

TEST_F(DayRewardsTest, SettingUpTwiceDoesNotGrantTwice) {
  rewards.SetData();
  indicator.SetData();
  // If the second SetData had added a second listener, day 1 would pay twice and give 20.
  NextMorning();
  EXPECT_EQ(saves.globalSaveData.shards, 10);
  rewards.Clear();
  NextMorning();  // back in the lobby: nobody listens
  EXPECT_EQ(saves.globalSaveData.shards, 10);
}

TEST_F(DayRewardsTest, IndicatorShowsOnceAtTheStartAndOnceAfterEachDay) {
  indicator.CheckShow();
  indicator.CheckShow();
  EXPECT_EQ(indicatorShown, 1);
  bool win = false;
  WorldTimeManager::Instance().PassTime(6, win);  // 12:00, same day
  indicator.CheckShow();
  EXPECT_EQ(indicatorShown, 1);
  NextMorning();
  indicator.CheckShow();
  indicator.CheckShow();
  EXPECT_EQ(indicatorShown, 2);
}

TEST_F(DayRewardsTest, NewShardsAreAnnouncedOnceWithTheIndicator) {
  indicator.CheckShow();  // nothing granted yet
  EXPECT_TRUE(posted.empty());
  NextMorning();
  indicator.CheckShow();
  EXPECT_EQ(posted, std::vector<E>{E::WeekDayRewardShardShow});
  // The amount shown is what day 1 granted, 10, and matches the single event above.
  EXPECT_EQ(rewards.showing_shard, 10);
}

}  // namespace
