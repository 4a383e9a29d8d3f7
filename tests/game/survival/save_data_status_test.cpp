// The status operations: food adjustments, the writer rules with their locks,
// effect kinds, the bag, money, recovery, and the events each one posts.
#include <gtest/gtest.h>

#include "game/survival/save_data_manager.h"
#include "tests/game/survival/survival_fixture.h"

namespace {

using E = GameEventType;

class StatusTest : public SurvivalTest {
 protected:
  void SetUp() override {
    SurvivalTest::SetUp();
    AddStandardEffects();
    NewRun();
    Record({E::GameOver, E::Damaged, E::SatietyLose, E::ItemUsed, E::MoneyChanged});
  }
  SaveData::PlayerStatus& status() { return saves.data->playerStatus; }
  DeathReason ReasonOf(size_t post) const { return std::any_cast<DeathReason>(payloads.at(post).at(0)); }

  SaveDataManager& saves = SaveDataManager::Instance();
};

TEST_F(StatusTest, FoodIsAdjustedByNutrientAndResistance) {
  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, float>> effects;
    int32_t resistent, nutrient, hp, satiety;  // before; hp and satiety after follow
    int32_t hpAfter, satietyAfter;
  };
  const Case cases[] = {
      {"food never heals", {{1, 5.0f}}, 0, 0, 20, 20, 20, 20},
      {"resistance softens harm", {{1, -5.0f}}, 2, 0, 20, 20, 17, 20},
      {"resistance at most cancels", {{1, -5.0f}}, 9, 0, 20, 20, 20, 20},
      {"harm is floored first", {{1, -2.5f}}, 0, 0, 20, 20, 17, 20},
      {"nutrient multiplies satiety", {{3, 10.0f}}, 0, 5, 20, 2, 20, 22},
      {"but not above the ceiling", {{3, 10.0f}}, 0, 5, 20, 10, 20, 25},
      {"both effects of one item", {{1, -3.0f}, {3, 4.0f}}, 1, 1, 20, 10, 18, 14},
      {"other effects at face value", {{10, 2.5f}}, 0, 5, 20, 20, 20, 20},
  };
  int32_t id = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AddItem(++id, BagItemType::Food, c.effects);
    status().resistent = c.resistent;
    status().nutrient = c.nutrient;
    status().hp = c.hp;
    status().satiety = c.satiety;
    saves.AddItem(id);
    saves.ConsumeItem(id);
    EXPECT_EQ(status().hp, c.hpAfter);
    EXPECT_EQ(status().satiety, c.satietyAfter);
    EXPECT_EQ(saves.GetItemCnt(id), 0);
  }
  EXPECT_EQ(status().luck, 2);  // the face-value case
}

TEST_F(StatusTest, AFatalWriteLeavesARunStartedByAGameOverListenerAlone) {
  // A listener that starts a new run while the old one dies: the 0 belongs to
  // the record that died, not to the new one.
  int32_t freshHp = -1;
  EventManager::Instance().RegisterEvent(E::GameOver, {[&](const vt::Args&) {
                                                        saves.CreateNewRoundData(1);
                                                        freshHp = saves.data->playerStatus.hp;
                                                      },
                                                      this, "restart"});
  status().hp = 4;
  saves.ApplyEffect(1, -10.0f);
  ASSERT_GT(freshHp, 0);
  EXPECT_EQ(status().hp, freshHp);
}

TEST_F(StatusTest, HealthWriterEndsTheRunAtZeroButDamageOnlyBelowIt) {
  // A Default health effect to exactly 0: BadFood, stored as 0.
  status().hp = 4;
  saves.ApplyEffect(1, -4.0f);
  EXPECT_EQ(status().hp, 0);
  ASSERT_EQ(posted, std::vector<E>{E::GameOver});
  EXPECT_EQ(ReasonOf(0), DeathReason::BadFood);
  // Far below 0 is stored as 0 as well.
  status().hp = 4;
  saves.ApplyEffect(1, -40.0f);
  EXPECT_EQ(status().hp, 0);

  posted.clear();
  payloads.clear();
  status().hp = 4;
  saves.DealHealthInfect(-4);  // exactly 0: not dead
  EXPECT_EQ(status().hp, 0);
  EXPECT_EQ(posted, std::vector<E>{E::Damaged});
  saves.DealHealthInfect(-3);  // below 0: dead, and not clamped
  EXPECT_EQ(status().hp, -3);
  ASSERT_EQ(posted, (std::vector<E>{E::Damaged, E::Damaged, E::GameOver}));
  EXPECT_EQ(ReasonOf(2), DeathReason::BadWeather);

  posted.clear();
  payloads.clear();
  status().satiety = 2;
  saves.DealSatietyLose(2);
  saves.DealSatietyLose(1);
  EXPECT_EQ(status().satiety, -1);
  ASSERT_EQ(posted, (std::vector<E>{E::SatietyLose, E::SatietyLose, E::GameOver}));
  EXPECT_EQ(ReasonOf(2), DeathReason::Starving);
}

TEST_F(StatusTest, CeilingsObeyTheirLocksAndNeverDropBelowOne) {
  struct Case {
    const char* what;
    int32_t lock, hp, effect;
    int32_t maxAfter, hpAfter;
  };
  const Case cases[] = {
      {"lock pins the ceiling and lowers health", 10, 25, 5, 10, 10},
      {"lock leaves lower health alone", 10, 4, -20, 10, 4},
      {"no lock: the ceiling drops to 1 and health with it", -1, 25, -100, 1, 1},
      {"no lock: a lower ceiling above health leaves health alone", -1, 10, -6, 19, 10},
      {"no lock: a higher ceiling leaves health where it was", -1, 20, 5, 30, 20},
      {"lock 0 counts as no lock", 0, 25, 5, 30, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    status().max_hp = 25;
    status().hp_max_lock = c.lock;
    status().hp = c.hp;
    saves.ApplyEffect(2, static_cast<float>(c.effect));
    EXPECT_EQ(status().max_hp, c.maxAfter);
    EXPECT_EQ(status().hp, c.hpAfter);
  }
  // The satiety ceiling follows the same rule with its own lock.
  status().satiety_max_lock = 8;
  saves.ApplyEffect(4, 50.0f);
  EXPECT_EQ(status().max_satiety, 8);
  EXPECT_EQ(status().satiety, 8);
  status().satiety_max_lock = -1;
  saves.ApplyEffect(4, -3.0f);
  EXPECT_EQ(status().max_satiety, 5);
  EXPECT_EQ(status().satiety, 5);
  // Current values are capped at their ceilings, satiety with no lower bound.
  status().max_hp = 25;
  status().hp = 20;
  saves.ApplyEffect(1, 30.0f);
  EXPECT_EQ(status().hp, 25);
  saves.ApplyEffect(3, -30.0f);
  EXPECT_EQ(status().satiety, -25);
  EXPECT_TRUE(posted.empty());
}

TEST_F(StatusTest, EffectKindsAddSetOrRaiseFlags) {
  saves.ApplyEffect(14, 2.0f);   // Default adds
  saves.ApplyEffect(14, 2.9f);   // floored
  saves.ApplyEffect(57, 3.0f);   // Multi sets
  saves.ApplyEffect(57, 2.0f);   // the last one wins
  saves.ApplyEffect(21, 12.0f);  // MaxLock sets
  saves.ApplyEffect(40, 0.0f);   // MushromRec flag, value ignored
  saves.ApplyEffect(41, -5.0f);  // DisableHpRec flag
  EXPECT_EQ(status().def, 4);
  EXPECT_EQ(status().multi_def, 2);
  EXPECT_EQ(status().hp_max_lock, 12);
  EXPECT_TRUE(status().double_mushrom_rec);
  EXPECT_TRUE(status().disable_hp_rec);

  // An attribute kind on an id without an attribute, an unknown effect and an
  // unknown kind change nothing.
  const SaveData before = *saves.data;
  AddEffect(60, static_cast<EffectType>(9));
  saves.ApplyEffect(11, -3.0f);
  saves.ApplyEffect(999, 3.0f);
  saves.ApplyEffect(60, 3.0f);
  EXPECT_EQ(*saves.data, before);
  EXPECT_FALSE(saves.GetAttrAcssesor(11));
  EXPECT_FALSE(saves.GetAttrAcssesor(0));
  EXPECT_EQ(saves.GetAttrVal(11), 0);
  EXPECT_EQ(saves.GetAttrVal(57), 2);
}

TEST_F(StatusTest, ItemFormAppliesOnlyCharacterAndLibraryItems) {
  AddItem(200, BagItemType::Character, {{10, 3.0f}});
  AddItem(201, BagItemType::LibraryItem, {{10, 2.0f}, {52, 4.0f}});
  AddItem(202, BagItemType::Food, {{10, 50.0f}});
  AddItem(203, BagItemType::RecyclingItem, {{10, 50.0f}});
  for (int32_t id : {200, 201, 202, 203, 999}) saves.ApplyEffect(id);
  EXPECT_EQ(status().luck, 5);
  EXPECT_EQ(status().multi_stamina, 4);
  EXPECT_TRUE(saves.data->bag_data.empty());  // applying does not add to the bag
}

TEST_F(StatusTest, ConsumingUsesOneOrAllAndPostsItemUsed) {
  AddItem(300, BagItemType::RecyclingItem, {{1, -9.0f}});
  AddItem(301, BagItemType::Food, {{3, 2.0f}, {1, -1.0f}});
  const SaveData::PlayerStatus untouched = status();

  saves.ConsumeItem(300);  // not in the bag: nothing, not even an event
  saves.ConsumeAllItem(300);
  EXPECT_TRUE(posted.empty());

  saves.AddItems({{300, 2}, {301, 3}});
  saves.AddItems({{300, 1}});
  EXPECT_EQ(saves.GetItemCnt(300), 3);
  saves.ConsumeItem(300);
  EXPECT_EQ(saves.GetItemCnt(300), 2);
  EXPECT_EQ(status(), untouched);  // a recyclable does nothing to the status
  saves.ConsumeAllItem(300);
  EXPECT_EQ(saves.GetItemCnt(300), 0);
  EXPECT_EQ(saves.data->bag_data.count(300), 1u);  // the entry stays at 0
  saves.ConsumeItem(300);                          // and nothing more comes out of it
  saves.ConsumeAllItem(300);
  EXPECT_EQ(saves.GetItemCnt(300), 0);

  // A whole stack of food at face value: the nutrient bonus and the
  // infection rule apply to single items only.
  status().satiety = 10;
  status().nutrient = 5;
  saves.ConsumeAllItem(301);
  EXPECT_EQ(status().satiety, 16);
  EXPECT_EQ(status().hp, 22);
  EXPECT_EQ(posted, (std::vector<E>{E::ItemUsed, E::ItemUsed, E::ItemUsed}));
}

TEST_F(StatusTest, MoneyIsSpentOnlyWhenHeld) {
  saves.AddMoney(30);
  EXPECT_FALSE(saves.TrySpendMoney(31));
  EXPECT_EQ(saves.data->money, 30);
  EXPECT_TRUE(saves.TrySpendMoney(30));
  EXPECT_EQ(saves.data->money, 0);
  EXPECT_EQ(posted, (std::vector<E>{E::MoneyChanged, E::MoneyChanged}));
}

TEST_F(StatusTest, RecoveryFillsToTheLockedCeilings) {
  status().hp = 3;
  saves.Heal(5);
  EXPECT_EQ(status().hp, 8);
  saves.Heal(100);
  EXPECT_EQ(status().hp, 25);
  status().hp_max_lock = 12;
  status().satiety_max_lock = -1;
  status().max_satiety = 30;
  status().satiety = 1;
  saves.FullyRec();
  EXPECT_EQ(status().max_hp, 12);
  EXPECT_EQ(status().hp, 12);
  EXPECT_EQ(status().satiety, 30);

  saves.Die(DeathReason::PickBreakBottle);
  EXPECT_TRUE(saves.data->dead);
  EXPECT_EQ(saves.data->dead_reason, static_cast<int32_t>(DeathReason::PickBreakBottle));
  EXPECT_TRUE(posted.empty());
}

TEST_F(StatusTest, OperationsWithoutARunDoNothing) {
  saves.data.reset();
  saves.AddItem(1);
  saves.AddMoney(5);
  saves.ApplyEffect(1, -50.0f);
  saves.DealHealthInfect(-50);
  EXPECT_FALSE(saves.TrySpendMoney(0));
  EXPECT_EQ(saves.GetItemCnt(1), 0);
  EXPECT_FALSE(saves.data.has_value());
  EXPECT_TRUE(posted.empty());
}

TEST_F(StatusTest, TutorialStepsAdvanceOneAtATime) {
  saves.TutorialNextStep();
  saves.TutorialNextStep();
  EXPECT_EQ(saves.globalSaveData.tutorial_step, TutorialProgress::FocusRecycleStation);
}

}  // namespace
