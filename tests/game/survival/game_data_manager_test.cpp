// The rules' formulas with the cases that show their 32-bit arithmetic,
// their bounds and their order of tests.
#include "game/survival/game_data_manager.h"

#include <gtest/gtest.h>

#include "game/survival/save_data_manager.h"
#include "tests/game/survival/survival_fixture.h"

namespace {

// Tests write straight into the run's record and then ask the rules, which work from the current
// values, so a table can change a field and ask again without a refresh. run() and status() fetch
// the record on every call and need the run that SetUp creates.
class RulesTest : public SurvivalTest {
 protected:
  void SetUp() override {
    SurvivalTest::SetUp();
    NewRun();
  }
  SaveData& run() { return *SaveDataManager::Instance().data; }
  SaveData::PlayerStatus& status() { return run().playerStatus; }
  GameDataManager& rules = GameDataManager::Instance();
};

TEST_F(RulesTest, VisitLastsTwentySecondsPlusStaminaUpToSixty) {
  struct Case {
    int32_t stamina, multi, seconds;
  };
  // The stamina part is stamina times its multiplier: 10 x 5 gives 20 + 50 = 70, cut to 60. 8 x 5
  // lands exactly on the limit and 7 x 5 stays below it at 55.
  for (Case c : {Case{0, 1, 20}, Case{10, 1, 30}, Case{10, 5, 60}, Case{8, 5, 60}, Case{7, 5, 55}}) {
    status().stamina = c.stamina;
    status().multi_stamina = c.multi;
    EXPECT_EQ(rules.GetTrashingDuration(), c.seconds) << c.stamina << " x " << c.multi;
  }
}

TEST_F(RulesTest, ProgressCountsQuarterDaysWithTheNightInThePreviousDay) {
  struct Case {
    int32_t day, hour, progress;
  };
  // Progress is four times the day index plus the quarter, counted from 6:00. The hours 0 to 5 are
  // the last quarter of the day that began the morning before, so the index has not moved on yet:
  // day 2 at 3:00 is 2 x 4 + 3 = 11, and day 6 at 23:00 is 24 + 2 = 26.
  for (Case c : {Case{0, 6, 0}, Case{0, 11, 0}, Case{0, 12, 1}, Case{0, 18, 2}, Case{0, 0, 3}, Case{0, 5, 3},
                 Case{1, 6, 4}, Case{2, 3, 11}, Case{6, 23, 26}}) {
    run().day_idx = c.day;
    run().time_hour = c.hour;
    EXPECT_EQ(rules.GetGameProgress(), c.progress) << "day " << c.day << " " << c.hour << ":00";
  }
}

TEST_F(RulesTest, DamagesGrowByDayAndNeverHeal) {
  run().day_idx = 2;
  run().time_hour = 3;  // progress 11, day part 2
  EXPECT_EQ(rules.GetReviveMoneyReward(), 600);
  struct Case {
    int32_t def, multi_def, bottle, enemy;
  };
  // Before defence the damages at this progress are 6 and 4. Defence takes off def times
  // multi_def: 2 x 2 leaves 2 and 0. A defence of 10 would give -4 and -6, and the bound at 0
  // keeps that from turning into healing.
  for (Case c : {Case{0, 1, 6, 4}, Case{1, 1, 5, 3}, Case{2, 2, 2, 0}, Case{10, 1, 0, 0}}) {
    status().def = c.def;
    status().multi_def = c.multi_def;
    EXPECT_EQ(rules.PickBreakBottleDamage(), c.bottle) << "def " << c.def << " x " << c.multi_def;
    EXPECT_EQ(rules.GetEnemyDamage(), c.enemy) << "def " << c.def << " x " << c.multi_def;
  }
  run().day_idx = 0;
  run().time_hour = 6;
  status().def = 0;
  EXPECT_EQ(rules.GetReviveMoneyReward(), 200);
  EXPECT_EQ(rules.PickBreakBottleDamage(), 2);
  EXPECT_EQ(rules.GetEnemyDamage(), 0);
}

TEST_F(RulesTest, SleepHealsTwoPerHourPlusHealingUnlessRecoveryIsOff) {
  EXPECT_EQ(rules.GetSleepHeal(6), 12);
  status().healing = 3;
  status().multi_healing = 2;
  // The healing part is 3 x 2 = 6, so an hour gives 2 + 6 = 8 and six hours give 48.
  EXPECT_EQ(rules.GetSleepHeal(6), 48);
  EXPECT_FLOAT_EQ(rules.GetSleepHealFactor(), 8.0f);
  status().disable_hp_rec = true;
  EXPECT_EQ(rules.GetSleepHeal(6), 0);
}

TEST_F(RulesTest, WeatherHarmComesFromTheDaysHourlyEffect) {
  // The effect is rounded down before it is multiplied by the hours: -1.5 becomes -2, and six
  // hours make -12. Rounding the total instead would give -9.
  AddWeek(0, {{11, -1.5f}});  // floored per hour: -2
  AddWeek(1, {{3, 4.0f}});    // no key 11: no harm
  EXPECT_EQ(rules.GetHealthInfectByTimePass(6), -12);
  run().day_idx = 1;
  EXPECT_EQ(rules.GetHealthInfectByTimePass(6), 0);
  run().day_idx = 9;  // no record at all
  EXPECT_EQ(rules.GetHealthInfectByTimePass(6), 0);
  // The hourly loss comes from the player's status and needs no day record, so it still works on
  // day 9: 3 x 6 = 18.
  status().satiety_lose_per_h = 3;
  EXPECT_EQ(rules.GetSatietyLoseByTimePass(6), 18);
}

TEST_F(RulesTest, DangerTestsHealthFirstAndZeroIsNotDanger) {
  AddWeek(0, {{11, -1.0f}});
  struct Case {
    int32_t hp, satiety, hours;
    bool sleep;
    int32_t danger;
  };
  // Six hours cost 6 health at 1 an hour and 12 satiety at the starting 2 an hour; sleeping gives
  // back 12 health. The answer is 1 when health would fall below zero, 3 when satiety would, and
  // -1 when neither does.
  const Case cases[] = {
      {3, 25, 6, true, -1},   // 3 - 6 + 12 = 9
      {3, 25, 6, false, 1},   // 3 - 6 = -3
      {6, 25, 6, false, -1},  // exactly 0 left
      {25, 11, 6, false, 3},  // 11 - 12 = -1
      {25, 12, 6, false, -1},
      {2, 5, 6, false, 1},  // both would run out: health is reported
  };
  for (const Case& c : cases) {
    status().hp = c.hp;
    status().satiety = c.satiety;
    EXPECT_EQ(rules.DangerDetect(c.hours, c.sleep), c.danger) << "hp " << c.hp << " satiety " << c.satiety;
  }
}

TEST_F(RulesTest, EatingCheckUsesTheAdjustedHealthEffect) {
  AddItem(20, BagItemType::Food, {{1, -2.0f}, {3, 5.0f}});
  AddItem(21, BagItemType::RecyclingItem, {{1, -50.0f}});
  status().hp = 2;
  EXPECT_FALSE(rules.IsConsumeDanger(20));  // not in the bag
  run().bag_data[20] = 1;
  run().bag_data[21] = 1;
  // Here, exactly zero health left counts as danger, while DangerDetect lets zero pass. The two
  // limits differ, so they cannot share one comparison.
  EXPECT_TRUE(rules.IsConsumeDanger(20));   // 2 - 2 = 0
  EXPECT_FALSE(rules.IsConsumeDanger(21));  // not food: its effects do not count
  // One point of resistance softens the loss from 2 to 1, which leaves 1 health. In the same way
  // -5 becomes -4 below.
  status().resistent = 1;
  EXPECT_FALSE(rules.IsConsumeDanger(20));
  EXPECT_EQ(rules.GetFoodHpInfect(5), 0);  // food never heals
  EXPECT_EQ(rules.GetFoodHpInfect(-5), -4);
}

TEST_F(RulesTest, MushroomDoublesWhileLowOnlyWithTheBuff) {
  status().murshroom_rec = 3;
  struct Case {
    int32_t hp, satiety;
    bool doubled, disabled;
    int32_t hpRec, satietyRec;
  };
  // The levels are passed in, while the maxima, the buff and the recovery switch come from the
  // status. With both maxima at 25, a level of 8 is 0.32 of the maximum and counts as low.
  const Case cases[] = {
      {25, 25, true, false, 3, 3},
      {8, 25, true, false, 6, 6},   // 8/25 is below a third
      {25, 8, true, false, 6, 6},   // either one being low is enough
      {8, 25, false, false, 3, 3},  // low, but no buff
      {8, 25, true, true, 0, 6},    // health recovery off, satiety still doubled
  };
  for (const Case& c : cases) {
    status().double_mushrom_rec = c.doubled;
    status().disable_hp_rec = c.disabled;
    EXPECT_EQ(rules.MushromHpRec(c.hp, c.satiety), c.hpRec) << c.hp << "/" << c.satiety;
    EXPECT_EQ(rules.MushromSatietyRec(c.hp, c.satiety), c.satietyRec) << c.hp << "/" << c.satiety;
  }
  // Exactly a third, computed in float, is not low.
  status().max_hp = 30;
  status().double_mushrom_rec = true;
  status().disable_hp_rec = false;
  // Satiety 30 is above its maximum of 25, so health alone decides here: 10 of 30 is not low, 9 of
  // 30 is.
  EXPECT_EQ(rules.MushromHpRec(10, 30), 3);
  EXPECT_EQ(rules.MushromHpRec(9, 30), 6);
}

TEST_F(RulesTest, PricesFollowThirtyTwoBitFloatArithmetic) {
  struct Case {
    int32_t recycling, price, paid;
  };
  // Computed in double the third gives 160; a float factor times a double
  // price makes the last 12.
  for (Case c : {Case{0, 7, 7}, Case{5, 10, 11}, Case{20, 100, 159}, Case{10, 10, 13}}) {
    status().recycling = c.recycling;
    EXPECT_EQ(rules.GetRecyclingPrice(c.price), c.paid) << "recycling " << c.recycling << " price " << c.price;
  }
  status().recycling = 5;
  // Rounding once over the stack would pay 34, since 3 x 11.5 is 34.5.
  EXPECT_EQ(3 * rules.GetRecyclingPrice(10), 33);  // floor per item, then times the count
  status().recycling = 0;
  EXPECT_EQ(rules.GetPreserveItemSellPrice(50), 10);
  // A fifth of the price, rounded down: 7 / 5 = 1.4 pays 1.
  EXPECT_EQ(rules.GetPreserveItemSellPrice(7), 1);

  run().day_idx = 0;
  run().time_hour = 0;  // progress 3
  EXPECT_EQ(rules.GetLibraryItemPrice(10), 34);
  status().luck = 7;
  run().day_idx = 2;
  run().time_hour = 3;  // progress 11
  EXPECT_EQ(rules.GetGenPercentAdd(), 1 + 2);
  // The locked offer still counts: 100 + 60 = 160, and 5% of that is 8. The slot with id -1 is
  // left out; its 500 would raise the price to 33.
  run().library_data = {{4, false, 100}, {-1, false, 500}, {9, true, 60}};
  EXPECT_EQ(rules.GetRefreshPrice(), 8);  // 5% of the open offers only
}

TEST_F(RulesTest, SpecialLineShowsTheFirstEffectInDarkGreen) {
  AddText("special.30", "Luck +{0}");
  AddText("special.31", "Big hand chance {0}");
  AddText("special.32", "Doubles below {0}");
  AddSpecialDesc(30, "special.30");
  AddSpecialDesc(31, "special.31");
  AddSpecialDesc(32, "special.32");
  AddSpecialDesc(33, "special.33");
  // The first effect is the first in the list, not the one with the lowest key: 5.7 is shown,
  // without its fraction, and the 9.0 under key 2 is not.
  AddItem(30, BagItemType::LibraryItem, {{10, 5.7f}, {2, 9.0f}}, 0, 0, BagItemSubType::Special);
  AddItem(31, BagItemType::LibraryItem, {{12, 20.0f}}, 0, 0, BagItemSubType::SpecialBigHand);
  // The line for this subtype shows the limit of a third as 33% and does not use the effect's own
  // value of 1.0.
  AddItem(32, BagItemType::LibraryItem, {{40, 1.0f}}, 0, 0, BagItemSubType::DoubleMushromRec);
  AddItem(33, BagItemType::LibraryItem, {{10, 1.0f}}, 0, 0, BagItemSubType::Default);
  AddItem(34, BagItemType::LibraryItem, {}, 0, 0, BagItemSubType::Special);
  EXPECT_EQ(rules.GetSpecialAttrString(30), "Luck +<color=#1F9000>5</color>");
  EXPECT_EQ(rules.GetSpecialAttrString(31), "Big hand chance <color=#1F9000>20%</color>");
  EXPECT_EQ(rules.GetSpecialAttrString(32), "Doubles below <color=#1F9000>33%</color>");
  // Three ways to get an empty line: a Default subtype even with a description, a special item
  // without effects, and an id with no item.
  EXPECT_EQ(rules.GetSpecialAttrString(33), "");
  EXPECT_EQ(rules.GetSpecialAttrString(34), "");
  EXPECT_EQ(rules.GetSpecialAttrString(999), "");
}

TEST(Rules32Test, FloorGoesTowardMinusInfinityAndNeverOverflows) {
  // A plain cast would cut toward zero and give -2.
  EXPECT_EQ(Rules32::FloorToInt(-2.5f), -3);
  EXPECT_EQ(Rules32::FloorToInt(2.99f), 2);
  EXPECT_EQ(Rules32::FloorToInt(-0.0f), 0);
  // Converting a float outside the int range is undefined in C++, so the function has to bound the
  // value first, and NaN needs an answer of its own. The lowest int is written as a subtraction
  // because 2147483648 does not fit in an int literal.
  EXPECT_EQ(Rules32::FloorToInt(3e9f), 2147483647);
  EXPECT_EQ(Rules32::FloorToInt(-3e9f), -2147483647 - 1);
  EXPECT_EQ(Rules32::FloorToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

}  // namespace
