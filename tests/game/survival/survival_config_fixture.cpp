// Configuration rows for the survival and lobby tests, filled straight into
// the table managers. See survival_fixture.h.
#include "tests/game/survival/survival_fixture.h"

#include "game/survival/config_tables.h"

// Builds configuration rows in memory and stores each in its table's manager, so that code under
// test finds them without a data file. The dictionary helpers assign by key, so adding an id again
// replaces the earlier row, while the capacity prices are replaced as a whole list. Columns a
// helper does not set keep the row type's defaults. The managers are shared by the process, so
// rows belong after SurvivalTest::SetUp, which resets the configuration.
void SurvivalTest::AddEffect(int32_t id, EffectType type) {
  EffectCfg cfg;
  cfg.ID = id;
  cfg.type = static_cast<int32_t>(type);
  EffectCfgMgr::Instance().mDict[id] = cfg;
}

void SurvivalTest::AddStandardEffects() {
  // Ids 16 to 20 are left out on purpose of the loop's list, so a test that uses one has to add it
  // with AddEffect.
  for (int32_t id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}) AddEffect(id, EffectType::Default);
  for (int32_t id : {21, 22}) AddEffect(id, EffectType::MaxLock);
  for (int32_t id = 50; id <= 57; ++id) AddEffect(id, EffectType::Multi);
  AddEffect(40, EffectType::MushromRec);
  AddEffect(41, EffectType::DisableHpRec);
}

void SurvivalTest::AddItem(int32_t id, BagItemType type, std::vector<std::pair<int32_t, float>> effects,
                           int32_t rarity, int32_t price, BagItemSubType sub_type) {
  BagItemCfg cfg;
  cfg.ID = id;
  cfg.type = static_cast<int32_t>(type);
  cfg.sub_type = static_cast<int32_t>(sub_type);
  cfg.rarity = rarity;
  cfg.price = price;
  // An effect id given twice keeps its last value: {{3, 4}, {3, 6}} leaves 6 for effect 3.
  for (const auto& [effect, value] : effects) cfg.effect[effect] = value;
  BagItemCfgMgr::Instance().mDict[id] = cfg;
}

void SurvivalTest::AddWeek(int32_t index, std::vector<std::pair<int32_t, float>> effects, int32_t shard_reward) {
  WeekCfg cfg;
  cfg.index = index;
  for (const auto& [effect, value] : effects) cfg.effect[effect] = value;
  cfg.shard_reward = shard_reward;
  WeekCfgMgr::Instance().mDict[index] = cfg;
}

void SurvivalTest::AddCharacter(int32_t id, int32_t unlock_type, std::vector<int32_t> unock_param,
                                int32_t bag_item_id) {
  CharacterCfg cfg;
  cfg.id = id;
  cfg.name = "char.name." + std::to_string(id);
  // The 0 is a fixed part of the name, not padding: id 3 gives icon_character_03, id 12 gives
  // icon_character_012.
  cfg.icon = "icon_character_0" + std::to_string(id);
  cfg.unlock_type = unlock_type;
  cfg.unock_param = std::move(unock_param);
  cfg.bag_item_id = bag_item_id;
  CharacterCfgMgr::Instance().mDict[id] = cfg;
}

void SurvivalTest::AddLibraryRule(int32_t id, int32_t type, int32_t extra_id) {
  LibraryItemRuleCfg cfg;
  cfg.ID = id;
  cfg.type = type;
  cfg.extra_id = extra_id;
  LibraryItemRuleCfgMgr::Instance().mDict[id] = cfg;
}

void SurvivalTest::AddDrawRule(int32_t id, std::vector<int32_t> weights) {
  ShopRdEquipmentRuleCfg cfg;
  cfg.ID = id;
  cfg.weights = std::move(weights);
  ShopRdEquipmentRuleCfgMgr::Instance().mDict[id] = cfg;
}

void SurvivalTest::SetCapacityPrices(std::vector<int32_t> prices) {
  // Only mList is filled here; mDict is not touched. The reference matters, since a copy would
  // leave the manager's list unchanged.
  auto& list = CapacitiesCfgMgr::Instance().mList;
  list.clear();
  for (size_t i = 0; i < prices.size(); ++i) {
    CapacitiesCfg cfg;
    // Ids start at 1 while positions start at 0: prices {10, 25} become row 1 at 10 and row 2 at
    // 25.
    cfg.ID = static_cast<int32_t>(i + 1);
    cfg.price = prices[i];
    list.push_back(cfg);
  }
}

void SurvivalTest::AddGlobalInt(const std::string& id, int32_t value) {
  GlobalCfg cfg;
  cfg.ID = id;
  cfg.int_val = value;
  GlobalCfgMgr::Instance().mDict[id] = cfg;
}

void SurvivalTest::AddSpecialDesc(int32_t id, const std::string& key) {
  BagItemSpecialDescCfg cfg;
  cfg.ID = id;
  cfg.desc = key;
  BagItemSpecialDescCfgMgr::Instance().mDict[id] = cfg;
}

void SurvivalTest::AddText(const std::string& key, const std::string& eng) {
  i18nCfg cfg;
  cfg.ID = key;
  // Both language columns get the same text, so the row reads the same whichever of the two is
  // used.
  cfg.zh_cn = eng;
  cfg.eng = eng;
  i18nCfgMgr::Instance().mDict[key] = cfg;
}
