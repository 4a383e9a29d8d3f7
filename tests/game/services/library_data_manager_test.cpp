// The library's offers: the rarity weights, the prices, the pins and the
// item rules within one refresh.
#include "game/services/library_data_manager.h"

#include <gtest/gtest.h>

#include "game/config/config_tables.h"
#include "game/survival/save_data_manager.h"
#include "tests/game/survival/survival_fixture.h"

namespace {

class LibraryTest : public SurvivalTest {
 protected:
  void SetUp() override {
    SurvivalTest::SetUp();
    NewRun();
    // Luck -10 leaves rarity 0 the only one with a weight up to day 2 (at
    // -5, day 2 still gives rarity 1 a weight of 4, and a draw of it finds
    // nothing), so the item stage alone decides what each slot gets whatever
    // the shared generator drew before.
    run().playerStatus.luck = -10;
  }
  SaveData& run() { return *SaveDataManager::Instance().data; }
  std::vector<SaveData::LibraryItem>& slots() { return run().library_data; }
  static void AddGood(int32_t id, LibraryItemRuleType rule, int32_t weight, int32_t price = 20, int32_t extra_id = 0) {
    AddItem(id, BagItemType::LibraryItem, {{1, 1.0f}}, 0, price);
    AddLibraryRule(id, static_cast<int32_t>(rule), extra_id);
    LibraryItemRuleCfgMgr::Instance().mDict[id].weight = weight;
  }
  static std::vector<int32_t> Ids(const std::vector<SaveData::LibraryItem>& slots) {
    std::vector<int32_t> ids;
    for (const auto& slot : slots) ids.push_back(slot.id);
    return ids;
  }
  LibraryDataManager& library = LibraryDataManager::Instace();
};

TEST_F(LibraryTest, RarityWeightsGrowWithLuckAndProgress) {
  struct Case {
    int32_t luck, progress;
    std::array<int32_t, 4> weights;
  } cases[] = {
      {0, 0, {85, 5, 0, 0}},
      {0, 8, {89, 9, 2, 0}},  // day 2, 06:00
      {10, 0, {95, 15, 5, 1}},
      {-5, 0, {80, 0, 0, 0}},  // never a negative weight
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "luck " << c.luck << " progress " << c.progress);
    EXPECT_EQ(LibraryDataManager::RarityWeights(c.luck, c.progress), c.weights);
  }
}

TEST_F(LibraryTest, FirstInitWritesFourPricedSlotsOnceAndOnlyOffersLibraryItems) {
  AddItem(50, BagItemType::Food, {}, 0, 5);  // not a library item: never offered
  AddLibraryRule(50, static_cast<int32_t>(LibraryItemRuleType::Default));
  LibraryItemRuleCfgMgr::Instance().mDict[50].weight = 1000;
  AddGood(101, LibraryItemRuleType::Default, 1, 20);
  run().day_idx = 2;  // progress 8: 20 + 8 × 8
  library.Init();

  SaveDataManager::Instance().Init(folder());
  ASSERT_TRUE(SaveDataManager::Instance().data);
  std::vector<SaveData::LibraryItem> expected(4, SaveData::LibraryItem{.id = 101, .locked = false, .price = 84});
  EXPECT_EQ(slots(), expected);

  // A run that has its slots keeps them.
  slots()[0].price = 7;
  library.Init();
  EXPECT_EQ(slots()[0].price, 7);

  // A damaged record with two slots gets four, its pin kept.
  slots() = {{.id = 101, .locked = true, .price = 3}, {.id = -1}};
  library.Init();
  ASSERT_EQ(slots().size(), 4u);
  EXPECT_EQ(slots()[0], (SaveData::LibraryItem{.id = 101, .locked = true, .price = 3}));
  EXPECT_EQ(Ids(slots()), (std::vector<int32_t>{101, 101, 101, 101}));
}

TEST_F(LibraryTest, PinnedOfferSurvivesARedrawAndEverythingElseIsRedrawnAtTodaysPrice) {
  AddGood(101, LibraryItemRuleType::Default, 1, 20);
  AddGood(102, LibraryItemRuleType::Default, 1, 30);
  library.Init();
  slots()[1] = {.id = 102, .locked = true, .price = 30};
  slots()[2] = {.id = -1, .locked = false, .price = 20};  // bought
  run().day_idx = 2;

  library.RefreshLibraryGoods();
  EXPECT_EQ(slots()[1], (SaveData::LibraryItem{.id = 102, .locked = true, .price = 30}));
  for (size_t i : {0u, 2u, 3u}) {
    SCOPED_TRACE(i);
    const BagItemCfg* cfg = BagItemCfgMgr::Instance().GetDataByID(slots()[i].id);
    ASSERT_NE(cfg, nullptr);
    EXPECT_FALSE(slots()[i].locked);
    EXPECT_EQ(slots()[i].price, cfg->price + 64);
  }
}

TEST_F(LibraryTest, UniqueAndDependingEligibilityWithinOneRefresh) {
  constexpr int32_t kUnique = 201, kDepending = 202, kNeeded = 300;
  struct Case {
    const char* name;
    LibraryItemRuleType rule;
    int32_t held;  // count of the unique item, or of what the depending one needs
    bool pinned;   // slot 2 is a pinned offer of the item before the refresh
    std::vector<int32_t> ids;
  } cases[] = {
      // Eligible for slot 0, so no later slot may offer it.
      {"unique, once per refresh", LibraryItemRuleType::Unique, 0, false, {kUnique, -1, -1, -1}},
      {"unique, already held", LibraryItemRuleType::Unique, 1, false, {-1, -1, -1, -1}},
      {"unique, pinned elsewhere", LibraryItemRuleType::Unique, 0, true, {-1, -1, kUnique, -1}},
      {"depending, need not held", LibraryItemRuleType::Depending, 0, false, {-1, -1, -1, -1}},
      {"depending, need held", LibraryItemRuleType::Depending, 1, false, {kDepending, kDepending, kDepending, kDepending}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    run().playerStatus.luck = -5;
    BagItemCfgMgr::Instance().Clear();
    LibraryItemRuleCfgMgr::Instance().Clear();
    bool unique = c.rule == LibraryItemRuleType::Unique;
    int32_t id = unique ? kUnique : kDepending;
    AddGood(id, c.rule, 1, 20, kNeeded);
    if (c.held > 0) run().bag_data[unique ? kUnique : kNeeded] = c.held;
    // No Init after the tables were filled again: a draw reads the live table.
    slots().assign(4, SaveData::LibraryItem{.id = -1});
    if (c.pinned) slots()[2] = {.id = id, .locked = true, .price = 20};

    library.RefreshLibraryGoods();
    EXPECT_EQ(Ids(slots()), c.ids);
  }
}

}  // namespace
