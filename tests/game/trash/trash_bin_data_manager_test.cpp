// The visit's own rules: the hand buff queue, damage and death, the grab of a
// broken bottle, and the order of a mushroom's gains.
#include "game/trash/trash_bin_data_manager.h"

#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "engine/core/random.h"
#include "game/core/public_func.h"
#include "game/survival/save_data_manager.h"
#include "tests/game/survival/survival_fixture.h"

namespace {

// Drives the visit's data singleton directly, without a scene or frames, and checks its public
// fields and the events the base fixture records. A test writes the run record first, then lets
// SetStatus or PresetBuff take values from it, then throws, damages, grabs or collects. The
// singleton outlives a test, so SetUp starts a new run and empties the collected items; a test
// that reads current health or satiety calls SetStatus itself. Entries of posted and payloads
// share an index.
class TrashBinDataTest : public SurvivalTest {
 protected:
  void SetUp() override {
    SurvivalTest::SetUp();
    NewRun();
    status().def = 0;
    status().max_hp = 100;
    status().max_satiety = 100;
    data.ResetCollectedItemsData();
  }
  SaveData::PlayerStatus& status() { return SaveDataManager::Instance().data->playerStatus; }
  std::vector<HandBuff> queue() const { return {data.handBuffs.begin(), data.handBuffs.end()}; }
  TrashBinDataManager& data = TrashBinDataManager::Instance();
};

TEST_F(TrashBinDataTest, BuffsFollowTheBigHandPercent) {
  // At both ends of the percent range and beyond them the draw is certain, so no seed is needed.
  for (int32_t percent : {0, -5, 100, 250}) {
    SCOPED_TRACE(percent);
    status().big_hand_percent = percent;
    data.PresetBuff();
    data.OnHandGo();
    const HandBuff expected = percent >= 100 ? HandBuff::BigHand : HandBuff::None;
    // The length stays 3 after a throw, because the buff removed at the head is replaced at the
    // tail.
    EXPECT_EQ(queue(), std::vector<HandBuff>(3, expected));
  }
}

TEST_F(TrashBinDataTest, AThrowTakesTheHeadAndDrawsOneMoreAtTheTail) {
  status().big_hand_percent = 50;
  vt::Random::Seed(7);
  std::vector<HandBuff> draws;
  // Five draws cover the three of PresetBuff and one for each of the two throws. Seeding with 7
  // again replays them, so a method that drew an extra random number would shift the sequence and
  // fail the comparison.
  for (int i = 0; i < 5; ++i) draws.push_back(PublicFunc::Percent100(50) ? HandBuff::BigHand : HandBuff::None);
  vt::Random::Seed(7);
  data.PresetBuff();
  EXPECT_EQ(queue(), (std::vector<HandBuff>{draws[0], draws[1], draws[2]}));
  data.OnHandGo();
  EXPECT_EQ(queue(), (std::vector<HandBuff>{draws[1], draws[2], draws[3]}));
  data.OnHandGo();
  EXPECT_EQ(queue(), (std::vector<HandBuff>{draws[2], draws[3], draws[4]}));
}

TEST_F(TrashBinDataTest, StatusComesFromTheRunAndDamageReachesZeroAsDeath) {
  status().hp = 9;
  status().satiety = 4;
  data.SetStatus();
  EXPECT_EQ(data.cur_hp, 9);
  EXPECT_EQ(data.cur_satiety, 4);
  Record({GameEventType::TrashingHpDamaged, GameEventType::TrashingSatietyLose, GameEventType::GameOver});

  data.DamageHP(-3, DeathReason::BadWeather);  // a heal has no ceiling here
  // The heal lifted health from 9 to 12, so this lands exactly on 0.
  data.DamageHP(12, DeathReason::BadWeather);
  data.DamageSatiety(4);
  data.DamageSatiety(0);  // already at 0: dead again
  EXPECT_EQ(data.cur_hp, 0);
  EXPECT_EQ(data.cur_satiety, 0);
  // Each change posts its own event first, and GameOver follows when the value is at 0. That gives
  // one event for the heal and two each for the fatal damage and the two satiety losses, seven in
  // all.
  EXPECT_EQ(posted, (std::vector<GameEventType>{GameEventType::TrashingHpDamaged, GameEventType::TrashingHpDamaged,
                                                GameEventType::GameOver, GameEventType::TrashingSatietyLose,
                                                GameEventType::GameOver, GameEventType::TrashingSatietyLose,
                                                GameEventType::GameOver}));
  // Entry 0 carries the signed amount, so a heal arrives as a negative number. Entries 2 and 4 are
  // the GameOver posts: health passes on the caller's reason, satiety reports Starving.
  EXPECT_EQ(std::any_cast<int32_t>(payloads[0][0]), -3);
  EXPECT_EQ(std::any_cast<DeathReason>(payloads[2][0]), DeathReason::BadWeather);
  EXPECT_EQ(std::any_cast<DeathReason>(payloads[4][0]), DeathReason::Starving);
  EXPECT_EQ(status().hp, 9) << "the run record waits for the end of the visit";
}

TEST_F(TrashBinDataTest, ABottleGrabbedByTheNormalHandHurtsAndCanKill) {
  status().hp = 2;  // day 0: a bottle costs 2 without defence
  data.SetStatus();
  Record({GameEventType::TrashingHpDamaged, GameEventType::GameOver, GameEventType::PickBreakBottle});
  data.OnGrabItem(5, false);
  data.OnGrabItem(7, true);
  EXPECT_TRUE(posted.empty()) << "other items and the big hand take bottles without harm";
  data.OnGrabItem(7, false);
  EXPECT_EQ(data.cur_hp, 0);
  // The bottle event still comes after a fatal hit, so its listeners run when health is already 0
  // and GameOver has been posted.
  EXPECT_EQ(posted, (std::vector<GameEventType>{GameEventType::TrashingHpDamaged, GameEventType::GameOver,
                                                GameEventType::PickBreakBottle}));
  EXPECT_EQ(std::any_cast<DeathReason>(payloads[1][0]), DeathReason::PickBreakBottle);
  EXPECT_EQ(std::any_cast<int32_t>(payloads[2][0]), 2);
}

TEST_F(TrashBinDataTest, CollectingCountsItemsAndAnnouncesFoundBags) {
  Record({GameEventType::BagCollected});
  data.OnCollectItem(7);
  data.OnCollectItem(6);
  data.OnCollectItem(6);
  data.OnCollectItem(8);
  // Item 8 is absent because a mushroom takes effect at once and is not stored. Only the two
  // pickups of item 6 post BagCollected.
  EXPECT_EQ(data.collected_items, (std::map<int32_t, int32_t>{{6, 2}, {7, 1}}));
  EXPECT_EQ(posted.size(), 2u);
}

TEST_F(TrashBinDataTest, AMushroomRaisesHealthFirstThenSatietyAndClamps) {
  struct Case {
    const char* name;
    int32_t hp, satiety, rec;
    bool twice;
    int32_t hp_gain, satiety_gain;
  };
  // In the third case 20 doubles to 40 and health reaches 50, out of the low band, so satiety gets
  // the plain 20. In the fourth 10 doubles to 20 and health is 30, still low, so satiety gets 20
  // as well.
  const Case cases[] = {
      {"full: nothing changes", 100, 100, 20, true, 0, 0},
      {"normal gains", 60, 50, 20, false, 20, 20},
      {"low health doubles; lifted out of the low band, satiety is not doubled", 10, 50, 20, true, 40, 20},
      {"still low after the health gain: satiety doubles too", 10, 50, 10, true, 20, 20},
      {"without the attribute nothing doubles", 10, 50, 10, false, 10, 10},
      {"gains stop at the ceilings", 95, 90, 20, false, 5, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    posted.clear();
    payloads.clear();
    // Drops the recorder of the former case before Record adds the next; two live ones would log
    // one mushroom twice and break the size check.
    EventManager::Instance().Init();
    Record({GameEventType::MushromGet});
    status().hp = c.hp;
    status().satiety = c.satiety;
    status().murshroom_rec = c.rec;
    status().double_mushrom_rec = c.twice;
    data.SetStatus();
    data.OnCollectItem(8);
    ASSERT_EQ(posted.size(), 1u);
    // The payload holds the gain after clamping: 95 plus 20 stops at 100 and reports 5.
    EXPECT_EQ(std::any_cast<int32_t>(payloads[0][0]), c.hp_gain);
    EXPECT_EQ(std::any_cast<int32_t>(payloads[0][1]), c.satiety_gain);
    EXPECT_EQ(data.cur_hp, c.hp + c.hp_gain);
    EXPECT_EQ(data.cur_satiety, c.satiety + c.satiety_gain);
  }
  EXPECT_TRUE(data.collected_items.empty());
}

}  // namespace
