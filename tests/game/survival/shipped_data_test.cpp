// The shipped configuration holds what the survival rules and the lobby take
// for granted: a week record for every day a run can reach, capacity prices
// for levels 1 to 4, draws that can only land on rarities with items, and
// effects and goals that name real attributes.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/config/config_manager.h"
#include "game/lobby/character_unlock_data_manager.h"
#include "game/lobby/lobby_data_manager.h"
#include "game/survival/save_data_manager.h"
#include "tests/game/survival/survival_fixture.h"

namespace {

class ShippedDataTest : public SurvivalTest {
 protected:
  void SetUp() override {
    SurvivalTest::SetUp();
    const std::string path = std::string(VT_DATA_DIR) + "/Config/Config.data";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "not cooked in this build: " << path;
    const vt::Result<> loaded = ConfigManager::LoadConfig(path);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    LobbyDataManager::Instance().Init();
    CharacterUnlockDataManager::Instance().SetData();
    NewRun();
  }
};

TEST_F(ShippedDataTest, TablesHoldWhatTheRulesRelyOn) {
  for (int32_t day = 0; day <= 7; ++day) EXPECT_NE(WeekCfgMgr::Instance().GetDataByindex(day), nullptr) << day;
  EXPECT_GE(CapacitiesCfgMgr::Instance().List().size(), 4u);
  for (const char* id : {"daily_rw_shard", "common_rd_equipment", "advanced_rd_equipment"})
    EXPECT_NE(GlobalCfgMgr::Instance().GetDataByID(id), nullptr) << id;

  // Every positive draw weight points at a rarity that has items, so no draw
  // has to be steered away from an empty one.
  LobbyDataManager& lobby = LobbyDataManager::Instance();
  for (int32_t row : {1, 2}) {
    const ShopRdEquipmentRuleCfg* rule = ShopRdEquipmentRuleCfgMgr::Instance().GetDataByID(row);
    ASSERT_NE(rule, nullptr) << row;
    ASSERT_GE(rule->weights.size(), 4u) << row;
    for (size_t r = 0; r < rule->weights.size(); ++r) {
      if (rule->weights[r] <= 0) continue;
      EXPECT_TRUE(r < 4 && !lobby.cfgs_by_rarity[r].empty()) << "draw " << row << " rarity " << r;
    }
  }

  // Attribute kinds only on ids that have an attribute; goals only on attributes.
  SaveDataManager& saves = SaveDataManager::Instance();
  for (const auto& [id, item] : BagItemCfgMgr::Instance().Dict()) {
    for (const auto& [effect, value] : item.effect) {
      const EffectCfg* cfg = EffectCfgMgr::Instance().GetDataByID(effect);
      if (!cfg) continue;
      const auto kind = static_cast<EffectType>(cfg->type);
      if (kind != EffectType::Default && kind != EffectType::Multi && kind != EffectType::MaxLock) continue;
      EXPECT_TRUE(saves.GetAttrAcssesor(effect)) << "item " << id << " effect " << effect;
    }
  }
  for (const CharacterCfg& character : CharacterUnlockDataManager::Instance().char_cfgs) {
    if (character.id != 1) {
      EXPECT_NE(BagItemCfgMgr::Instance().GetDataByID(character.bag_item_id), nullptr) << character.id;
    }
    if (character.unlock_type != static_cast<int32_t>(CharacterUnlockType::AttrGoal)) continue;
    ASSERT_GE(character.unock_param.size(), 2u) << character.id;
    EXPECT_TRUE(saves.GetAttrAcssesor(character.unock_param[0])) << "character " << character.id;
  }
}

}  // namespace
