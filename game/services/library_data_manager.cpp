// The library's offers. See library_data_manager.h.
#include "game/services/library_data_manager.h"

#include <algorithm>
#include <array>

#include "engine/core/log.h"
#include "game/config/config_tables.h"
#include "game/core/game_types.h"
#include "game/core/public_func.h"
#include "game/survival/game_data_manager.h"
#include "game/survival/save_data_manager.h"

namespace {

constexpr size_t kSlotCount = 4;

// Rarity weights before luck and progress, and how fast each one grows.
constexpr std::array<int32_t, LibraryDataManager::kRarityCount> kBaseWeights{85, 5, 0, 0};
constexpr std::array<float, LibraryDataManager::kRarityCount> kGrowth{1.0f, 1.0f, 0.5f, 0.1f};

}  // namespace

LibraryDataManager& LibraryDataManager::Instace() {
  static LibraryDataManager instance;
  return instance;
}

void LibraryDataManager::Init() {
  CollectGoods();
  PresetData();
}

void LibraryDataManager::CollectGoods() {
  goods_cfgs.clear();
  for (const auto& [id, cfg] : BagItemCfgMgr::Instance().Dict()) {
    if (cfg.type == static_cast<int32_t>(BagItemType::LibraryItem)) goods_cfgs.push_back(&cfg);
  }
}

void LibraryDataManager::PresetData() {
  SaveDataManager& saves = SaveDataManager::Instance();
  if (!saves.data) return;
  std::vector<SaveData::LibraryItem>& slots = saves.data->library_data;
  if (slots.size() == kSlotCount) return;
  // The shop shows exactly four slots. A hand-edited record with another
  // number gets four (the ones it has kept in place, pins included) rather
  // than a shop that reads past its end.
  if (!slots.empty()) {
    vt::log::warning("library", "the run record has " + std::to_string(slots.size()) +
                                    " library slots instead of 4; the shop is filled again");
  }
  slots.resize(kSlotCount, SaveData::LibraryItem{.id = -1, .locked = false, .price = 0});
  RefreshLibraryGoods();
  saves.Save();
}

void LibraryDataManager::RefreshLibraryGoods() {
  gen_unique_id_temp.clear();
  SaveDataManager& saves = SaveDataManager::Instance();
  if (!saves.data) return;
  // Index, not reference: a draw reads the slots (pins) while we fill them.
  for (size_t i = 0; i < saves.data->library_data.size(); ++i) {
    if (saves.data->library_data[i].id != -1 && saves.data->library_data[i].locked) continue;
    int32_t id = GetRandomLibraryGood();
    SaveData::LibraryItem& slot = saves.data->library_data[i];
    slot.locked = false;
    const BagItemCfg* cfg = BagItemCfgMgr::Instance().GetDataByID(id);
    if (!cfg) {
      // Nothing of the drawn rarity could be offered: the slot stays empty
      // (hidden in the shop) until the next refresh.
      slot.id = -1;
      slot.price = 0;
      continue;
    }
    slot.id = id;
    slot.price = GameDataManager::Instance().GetLibraryItemPrice(cfg->price);
  }
}

std::array<int32_t, LibraryDataManager::kRarityCount> LibraryDataManager::RarityWeights(int32_t luck,
                                                                                         int32_t progress) {
  std::array<int32_t, kRarityCount> weights{};
  for (size_t r = 0; r < kRarityCount; ++r) {
    float m = kGrowth[r];
    float grown = m * static_cast<float>(luck) + static_cast<float>(progress) * 0.5f * m;
    int64_t weight = static_cast<int64_t>(kBaseWeights[r]) + Rules32::FloorToInt(grown);
    // Bad luck can push the sum below 0; a negative weight would steal
    // chances from the rarities before it in the pick, so it counts as 0.
    weights[r] = Rules32::Clamp32(std::max<int64_t>(0, weight));
  }
  return weights;
}

bool LibraryDataManager::PinnedOffer(int32_t id) const {
  const SaveDataManager& saves = SaveDataManager::Instance();
  if (!saves.data) return false;
  for (const auto& slot : saves.data->library_data) {
    if (slot.locked && slot.id == id) return true;
  }
  return false;
}

bool LibraryDataManager::IsEligible(const LibraryItemRuleCfg& rule) {
  const SaveDataManager& saves = SaveDataManager::Instance();
  switch (static_cast<LibraryItemRuleType>(rule.type)) {
    case LibraryItemRuleType::Default: return true;
    case LibraryItemRuleType::Depending: return saves.GetItemCnt(rule.extra_id) > 0;
    case LibraryItemRuleType::Unique: {
      if (saves.GetItemCnt(rule.ID) != 0 || PinnedOffer(rule.ID)) return false;
      for (int32_t seen : gen_unique_id_temp) {
        if (seen == rule.ID) return false;
      }
      // Recorded whether or not it is drawn: later slots of this refresh
      // must not offer it either.
      gen_unique_id_temp.push_back(rule.ID);
      return true;
    }
    default: return false;
  }
}

int32_t LibraryDataManager::GetRandomLibraryGood() {
  const SaveDataManager& saves = SaveDataManager::Instance();
  int32_t luck = saves.data ? saves.data->playerStatus.luck : 0;
  std::array<int32_t, kRarityCount> weights = RarityWeights(luck, GameDataManager::Instance().GetGameProgress());
  std::array<int32_t, kRarityCount> rarities{0, 1, 2, 3};
  int32_t rarity = PublicFunc::GetByWeight(rarities, [&](int32_t r) { return weights[static_cast<size_t>(r)]; });

  // The list points into the bag item table: taken afresh for every draw, so
  // a table loaded again since Init (or a caller that never ran Init) can
  // never leave it pointing at rows that are gone.
  CollectGoods();
  std::vector<const LibraryItemRuleCfg*> eligible;
  for (const BagItemCfg* cfg : goods_cfgs) {
    if (cfg->rarity != rarity) continue;
    const LibraryItemRuleCfg* rule = LibraryItemRuleCfgMgr::Instance().GetDataByID(cfg->ID);
    if (rule && IsEligible(*rule)) eligible.push_back(rule);
  }
  const LibraryItemRuleCfg* drawn = PublicFunc::GetByWeight(eligible, [](const LibraryItemRuleCfg* rule) {
    return rule->weight;
  });
  if (!drawn) {
    vt::log::warning("library", "no library item of rarity " + std::to_string(rarity) + " can be offered");
    return -1;
  }
  return drawn->ID;
}
