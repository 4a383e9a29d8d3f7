// Equipment rules, storage, draws, the shop's transactions and the start of a
// run with the character and the worn equipment.
#include "game/lobby/lobby_data_manager.h"

#include <gtest/gtest.h>

#include "game/survival/save_data_manager.h"
#include "tests/game/survival/survival_fixture.h"

namespace {

using E = GameEventType;
constexpr int32_t kNone = 0, kDefault = 1, kUnique = 2, kDepending = 3;

// The tests edit the live profile directly and then ask the lobby, so both sides have to work on
// the same globalSaveData. Small hand-made tables keep the expected numbers readable.
class LobbyTest : public SurvivalTest {
 protected:
  void SetUp() override {
    SurvivalTest::SetUp();
    AddStandardEffects();
    // Equipment: 101 plain, 102 unique, 103 needs 101, 104 has no rule type,
    // 105 rare; 90 is food and never equipment.
    AddItem(101, BagItemType::LibraryItem, {{10, 1.0f}}, 0);
    // The last argument is the rarity: 101 and 102 have 0, 103 and 104 have 1, 105 has 3. Rarity 2
    // stays empty, which the draw tests rely on.
    AddItem(102, BagItemType::LibraryItem, {{57, 3.0f}}, 0);
    AddItem(103, BagItemType::LibraryItem, {{57, 2.0f}, {21, 12.0f}}, 1);
    AddItem(104, BagItemType::LibraryItem, {}, 1);
    AddItem(105, BagItemType::LibraryItem, {{14, 1.0f}}, 3);
    AddItem(90, BagItemType::Food, {{3, 1.0f}}, 0);
    AddLibraryRule(101, kDefault);
    AddLibraryRule(102, kUnique);
    AddLibraryRule(103, kDepending, 101);
    AddLibraryRule(104, kNone);
    AddLibraryRule(105, kDefault);
    lobby.Init();
    Record({E::EquipmentStatChange, E::ShardsChanged, E::BuyCapacity});
  }
  GlobalSaveData& profile() { return saves.globalSaveData; }
  // Reads the profile back from disk: Init replaces the live profile with the one in the folder,
  // and the copy taken before is then put back. Without that last assignment a test would go on
  // with the stored values.
  GlobalSaveData Stored() {
    GlobalSaveData memory = profile();
    saves.Init(folder());
    GlobalSaveData stored = profile();
    profile() = memory;
    return stored;
  }
  // CanEquip's three answers at once.
  std::tuple<bool, EquipWarningReason, int32_t> Equip(int32_t id) {
    // Both outputs start with values the passing case must overwrite: a CanEquip that left them
    // alone would return NoSpace and 0 where None and -1 are expected.
    EquipWarningReason reason = EquipWarningReason::NoSpace;
    int32_t depending = 0;
    bool ok = lobby.CanEquip(id, reason, depending);
    return {ok, reason, depending};
  }

  SaveDataManager& saves = SaveDataManager::Instance();
  LobbyDataManager& lobby = LobbyDataManager::Instance();
};

TEST_F(LobbyTest, PoolsHoldTheLibraryItemsByRarityInTableOrder) {
  // Six items were added, but food 90 is not taken in, which leaves five.
  ASSERT_EQ(lobby.bagItemCfgs.size(), 5u);
  EXPECT_EQ(lobby.cfgs_by_rarity[0].size(), 2u);
  EXPECT_EQ(lobby.cfgs_by_rarity[1].size(), 2u);
  EXPECT_TRUE(lobby.cfgs_by_rarity[2].empty());
  EXPECT_EQ(lobby.cfgs_by_rarity[3].size(), 1u);
}

TEST_F(LobbyTest, WearingRulesInTheirOrder) {
  using R = EquipWarningReason;
  profile().capacity_lv = 5;
  EXPECT_EQ(Equip(101), std::make_tuple(true, R::None, -1));
  EXPECT_EQ(Equip(103), std::make_tuple(false, R::DependingRestrict, 101));
  EXPECT_EQ(Equip(104), std::make_tuple(false, R::None, -1));
  EXPECT_EQ(Equip(999), std::make_tuple(false, R::None, -1));  // no rule at all
  lobby.EquipItem(101);
  EXPECT_EQ(Equip(103), std::make_tuple(true, R::None, -1));
  lobby.EquipItem(102);
  EXPECT_EQ(Equip(102), std::make_tuple(false, R::UniqueRestrict, -1));
  EXPECT_EQ(Equip(101), std::make_tuple(true, R::None, -1));  // a plain item twice is fine
  // Full: even a plain item is refused, before any other rule.
  profile().capacity_lv = 2;
  // 101 and 102 are both worn, so level 2 is full. Wearing 102 again would also break the unique
  // rule; NoSpace for it shows that space is checked first.
  EXPECT_EQ(Equip(101), std::make_tuple(false, R::NoSpace, -1));
  EXPECT_EQ(Equip(102), std::make_tuple(false, R::NoSpace, -1));
}

TEST_F(LobbyTest, NeededItemCannotBeTakenOffWhileItsDependentIsWorn) {
  profile().capacity_lv = 5;
  profile().equipments = {{101, 2}, {103, 1}};
  lobby.EquipItem(101);
  lobby.EquipItem(101);
  lobby.EquipItem(103);
  int32_t depended = 0;
  EXPECT_FALSE(lobby.CanEquipmentRemove(101, depended));  // no copy of it, however many are worn
  EXPECT_EQ(depended, 103);
  EXPECT_TRUE(lobby.CanEquipmentRemove(103, depended));
  EXPECT_EQ(depended, -1);
  // Indexes count worn slots from 0: {101, 101, 103} loses slot 2, the dependent, then slot 0,
  // which leaves one 101.
  lobby.RemoveEquipingItemAtIdx(2);
  EXPECT_TRUE(lobby.CanEquipmentRemove(101, depended));
  lobby.RemoveEquipingItemAtIdx(0);
  lobby.RemoveEquipingItemAtIdx(5);  // no such slot: nothing
  EXPECT_EQ(profile().equiping, std::vector<int32_t>{101});
  EXPECT_EQ(Stored().equiping, std::vector<int32_t>{101});
  // Three equips and two removals make five events; the call with index 5 posts none.
  EXPECT_EQ(posted, std::vector<E>(5, E::EquipmentStatChange));
}

TEST_F(LobbyTest, StorageShowsOwnedItemsNotWorn) {
  profile().capacity_lv = 5;
  profile().equipments = {{101, 3}, {102, 1}, {105, 2}};
  profile().equiping = {101, 102, 105, 105};
  // Owned minus worn: 101 has 3 - 1 = 2, 102 has 1 - 1 = 0 and 105 has 2 - 2 = 0. Items at zero
  // are left out of the map.
  EXPECT_EQ(lobby.GetStorageEquipments(), (std::map<int32_t, int32_t>{{101, 2}}));
  EXPECT_EQ(profile().equipments.at(101), 3);  // the records are not changed
}

TEST_F(LobbyTest, DrawsFollowTheWeightsAndNeverLandOnAnEmptyRarity) {
  AddDrawRule(1, {0, 1, 5, 0});  // rarity 2 has no items: only rarity 1 can be drawn
  AddDrawRule(2, {0, 0, 0, 1});
  // The weights are indexed by rarity. If the 5 for the empty rarity 2 counted, five draws in six
  // would land there and find no item.
  std::vector<int32_t> drawn = lobby.GetRdEquipments(10, false);
  ASSERT_EQ(drawn.size(), 10u);
  int32_t counted = 0;
  for (int32_t id : drawn) {
    EXPECT_TRUE(id == 103 || id == 104) << id;
    counted += id == 103;
  }
  EXPECT_EQ(profile().equipments[103], counted);  // repeats add up
  EXPECT_EQ(profile().equipments[104], 10 - counted);
  // Passing true selects draw rule 2, whose only weight is on rarity 3; 105 is alone there, so the
  // result is certain.
  EXPECT_EQ(lobby.GetRdEquipments(2, true), (std::vector<int32_t>{105, 105}));
  EXPECT_EQ(Stored().equipments, profile().equipments);
}

TEST_F(LobbyTest, BuyingDrawsTakesTheExactPriceOrNothing) {
  AddDrawRule(1, {1, 0, 0, 0});
  AddDrawRule(2, {0, 0, 7, 0});  // only an empty rarity: this draw can give nothing
  profile().shards = 105;
  auto ten = lobby.BuyRdEquipment(100, 10, false);
  ASSERT_TRUE(ten.has_value());
  EXPECT_EQ(ten->size(), 10u);
  EXPECT_EQ(profile().shards, 5);
  EXPECT_EQ(posted, (std::vector<E>{E::ShardsChanged, E::EquipmentStatChange}));
  EXPECT_EQ(Stored().shards, 5);

  posted.clear();
  EXPECT_FALSE(lobby.BuyRdEquipment(10, 1, false).has_value());  // not enough shards
  // The price of 1 is covered by the 5 shards left, so this refusal comes from the draw rule
  // alone, and it must leave both the shards and the event list untouched.
  EXPECT_FALSE(lobby.BuyRdEquipment(1, 1, true).has_value());    // nothing to draw: no shards lost
  EXPECT_EQ(profile().shards, 5);
  EXPECT_TRUE(posted.empty());
}

TEST_F(LobbyTest, CapacityIsBoughtLevelByLevelUpToFive) {
  SetCapacityPrices({10, 20, 30, 40});
  profile().capacity_lv = 4;
  profile().shards = 40;
  // Four prices lead through five levels: level 4 pays the fourth, 40, and level 2 further down
  // pays the second, 20.
  EXPECT_EQ(lobby.GetCapacityPrice(), 40);
  EXPECT_TRUE(lobby.BuyCapacity());
  EXPECT_EQ(profile().capacity_lv, 5);
  EXPECT_EQ(profile().shards, 0);
  EXPECT_EQ(posted, (std::vector<E>{E::ShardsChanged, E::BuyCapacity}));
  EXPECT_EQ(Stored().capacity_lv, 5);
  // At the top nothing more can be bought or granted.
  profile().shards = 1000;
  EXPECT_FALSE(lobby.GetCapacityPrice().has_value());
  EXPECT_FALSE(lobby.BuyCapacity());
  EXPECT_FALSE(lobby.AddCapacityByAd());
  EXPECT_EQ(profile().capacity_lv, 5);

  posted.clear();
  profile().capacity_lv = 2;
  profile().shards = 19;
  EXPECT_FALSE(lobby.BuyCapacity());  // 20 needed
  // The ad raises the level although 19 shards are too few: it takes no price, and so BuyCapacity
  // is posted without ShardsChanged.
  EXPECT_TRUE(lobby.AddCapacityByAd());
  EXPECT_EQ(profile().capacity_lv, 3);
  EXPECT_EQ(profile().shards, 19);
  EXPECT_EQ(posted, std::vector<E>{E::BuyCapacity});
}

TEST_F(LobbyTest, DailyRewardComparesTheDayOfTheMonthOnly) {
  AddGlobalInt("daily_rw_shard", 30);
  EXPECT_TRUE(lobby.IsDailyRewardAvailable(5));
  lobby.ClaimDailyReward(5);
  EXPECT_EQ(profile().shards, 30);
  EXPECT_FALSE(lobby.IsDailyRewardAvailable(5));
  EXPECT_TRUE(lobby.IsDailyRewardAvailable(6));
  EXPECT_EQ(posted, std::vector<E>{E::ShardsChanged});
  GlobalSaveData stored = Stored();
  EXPECT_EQ(stored.shards, 30);
  EXPECT_EQ(stored.last_daily_rw_claimed_day, 5);
}

TEST_F(LobbyTest, RunStartsWithTheCharacterThenTheEquipmentInOrder) {
  AddItem(50, BagItemType::Character, {{57, 5.0f}, {2, 5.0f}});
  AddCharacter(1, 0, {});
  AddCharacter(3, 0, {}, 50);
  profile().capacity_lv = 5;
  // The worn order differs from the id order: multi_def goes 5, 2, 3. In id order 103 would come
  // last and leave 2, so the expected 3 proves the order, which the sorted bag_data cannot show.
  profile().equiping = {101, 103, 102};

  saves.CreateNewRoundData(3);
  lobby.HandleNewRoundCharAndEquipment();
  const SaveData& run = *saves.data;
  EXPECT_EQ(run.bag_data, (std::map<int32_t, int32_t>{{50, 1}, {101, 1}, {102, 1}, {103, 1}}));
  EXPECT_EQ(run.playerStatus.luck, 1);
  EXPECT_EQ(run.playerStatus.multi_def, 3);  // set by 50, 103, then 102: the last wins
  // The character raised the ceiling to 30, then 103 locked it at 12; the
  // run starts full at the locked ceiling.
  EXPECT_EQ(run.playerStatus.max_hp, 12);
  EXPECT_EQ(run.playerStatus.hp, 12);
  EXPECT_EQ(run.playerStatus.satiety, 25);

  // Character 1 brings no item and nothing is worn, so 25 is the plain starting value, and the
  // first run must leave no trace in the second.
  profile().equiping.clear();
  saves.CreateNewRoundData(1);
  lobby.HandleNewRoundCharAndEquipment();
  EXPECT_TRUE(saves.data->bag_data.empty());
  EXPECT_EQ(saves.data->playerStatus.hp, 25);
  EXPECT_EQ(saves.data->playerStatus.satiety, 25);
}

}  // namespace
