// Equipment rules, draws, the start of a run and the shop's profile changes.
// See lobby_data_manager.h.
#include "game/lobby/lobby_data_manager.h"

#include <algorithm>
#include <numeric>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/core/event_manager.h"
#include "game/core/public_func.h"
#include "game/survival/config_tables.h"
#include "game/survival/game_data_manager.h"
#include "game/survival/save_data_manager.h"

namespace {

constexpr std::string_view kLobbyChannel = "lobby";
constexpr int32_t kCommonDrawRow = 1;
constexpr int32_t kAdvancedDrawRow = 2;

GlobalSaveData& Profile() { return SaveDataManager::Instance().globalSaveData; }

bool Contains(const std::vector<int32_t>& list, int32_t id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

void PostLobby(GameEventType type) { EventManager::Instance().PostEvent(type); }

}  // namespace

LobbyDataManager& LobbyDataManager::Instance() {
  static LobbyDataManager instance;
  return instance;
}

// The pools are emptied first, so a second call after a configuration reload rebuilds them instead
// of adding every item twice.
void LobbyDataManager::Init() {
  bagItemCfgs.clear();
  for (auto& pool : cfgs_by_rarity) pool.clear();
  for (const auto& entry : BagItemCfgMgr::Instance().Dict()) {
    const BagItemCfg& item = SurvivalCfg::Row(entry);
    if (item.type != static_cast<int32_t>(BagItemType::LibraryItem)) continue;
    bagItemCfgs.push_back(item);
    // An item whose rarity lies outside 0..3 stays in bagItemCfgs but enters no pool, so a draw
    // cannot give it.
    if (item.rarity >= 0 && item.rarity < kRarityCount) cfgs_by_rarity[static_cast<size_t>(item.rarity)].push_back(item);
  }
}

// ---------------------------------------------------------------- draws

std::vector<int32_t> LobbyDataManager::DrawWeights(bool isAdvanced) const {
  const ShopRdEquipmentRuleCfg* rule =
      ShopRdEquipmentRuleCfgMgr::Instance().GetDataByID(isAdvanced ? kAdvancedDrawRow : kCommonDrawRow);
  // Without a rule row the weights are empty, which CanDraw reads as a draw that can give nothing.
  if (!rule) return {};
  std::vector<int32_t> weights(rule->weights.begin(), rule->weights.end());
  for (size_t r = 0; r < weights.size(); ++r) {
    // A rarity without items cannot give anything: it is left out of the
    // draw, as if the draw were repeated until it lands on a rarity with items.
    const bool empty = r >= cfgs_by_rarity.size() || cfgs_by_rarity[r].empty();
    // Weights 70, 20, 8, 2 with no items of rarity 2 become 70, 20, 0, 2. Entries past the last
    // pool and negative weights also become 0, so a positive weight guarantees a pool with at
    // least one item; GetRdEquipments indexes the pools on that guarantee.
    if (empty || weights[r] < 0) weights[r] = 0;
  }
  return weights;
}

bool LobbyDataManager::CanDraw(bool isAdvanced) const {
  auto weights = DrawWeights(isAdvanced);
  return std::any_of(weights.begin(), weights.end(), [](int32_t w) { return w > 0; });
}

std::vector<int32_t> LobbyDataManager::GetRdEquipments(int32_t cnt, bool isAdvanced) {
  std::vector<int32_t> drawn;
  const std::vector<int32_t> weights = DrawWeights(isAdvanced);
  // This must come before the loop: with every weight at 0 there is no rarity to pick and possibly
  // no pool to index.
  if (!CanDraw(isAdvanced)) {
    vt::log::error(kLobbyChannel, std::string("the ") + (isAdvanced ? "advanced" : "common") +
                                 " draw has no rarity with items; nothing drawn");
    return drawn;
  }
  std::vector<int32_t> rarities(weights.size());
  // The candidates are the indices 0, 1, 2, ..., so the value picked serves as the index into both
  // weights and cfgs_by_rarity.
  std::iota(rarities.begin(), rarities.end(), 0);
  for (int32_t i = 0; i < cnt; ++i) {
    // The rarity is picked first and the item within it second, so adding items to a rarity leaves
    // that rarity's own chance unchanged.
    int32_t r = PublicFunc::GetByWeight(rarities, [&weights](int32_t index) { return weights[static_cast<size_t>(index)]; });
    const auto& pool = cfgs_by_rarity[static_cast<size_t>(r)];
    // The pool size is passed as the upper bound, so the pick is a valid index only because Range
    // leaves that bound out.
    int32_t pick = vt::Random::Range(0, static_cast<int>(pool.size()));
    drawn.push_back(pool[static_cast<size_t>(pick)].ID);
  }
  auto& owned = Profile().equipments;
  // An id not owned before starts at 0 through operator[], and an id drawn twice is counted twice.
  // The sum is made in 64 bits and then clamped, so a full count cannot overflow. No event is
  // posted here; BuyRdEquipment posts it after the draw.
  for (int32_t id : drawn) owned[id] = Rules32::Clamp32(static_cast<int64_t>(owned[id]) + 1);
  SaveDataManager::Instance().SaveGlobalData();
  return drawn;
}

// ---------------------------------------------------------------- wearing

bool LobbyDataManager::CanEquip(int32_t id, EquipWarningReason& equipWarningReason, int32_t& depending_id) const {
  // Both outputs are reset before any check, so the caller never reads a reason left from an
  // earlier call.
  depending_id = -1;
  equipWarningReason = EquipWarningReason::None;
  const GlobalSaveData& profile = Profile();
  // The capacity level is also the number of items that can be worn: at level 3 with three worn, a
  // fourth is refused. This check runs first, so NoSpace is reported even when another rule would
  // refuse as well.
  if (static_cast<int64_t>(profile.equiping.size()) >= profile.capacity_lv) {
    equipWarningReason = EquipWarningReason::NoSpace;
    return false;
  }
  const LibraryItemRuleCfg* rule = LibraryItemRuleCfgMgr::Instance().GetDataByID(id);
  // An item without a rule row is refused with the reason still None, as is an unknown rule type
  // below, so a caller must test the result and not only the reason.
  if (!rule) return false;
  switch (static_cast<LibraryItemRuleType>(rule->type)) {
    // For this type extra_id names the item that must already be worn, and depending_id hands it
    // back so that the warning can name it.
    case LibraryItemRuleType::Depending:
      if (Contains(profile.equiping, rule->extra_id)) return true;
      depending_id = rule->extra_id;
      equipWarningReason = EquipWarningReason::DependingRestrict;
      return false;
    case LibraryItemRuleType::Unique:
      if (!Contains(profile.equiping, id)) return true;
      equipWarningReason = EquipWarningReason::UniqueRestrict;
      return false;
    case LibraryItemRuleType::Default: return true;
    default: return false;
  }
}

// Applies no rule itself, so the caller must have had a yes from CanEquip. The profile is changed
// and saved before the event goes out, so handlers read the new list.
void LobbyDataManager::EquipItem(int32_t id) {
  Profile().equiping.push_back(id);
  SaveDataManager::Instance().SaveGlobalData();
  PostLobby(GameEventType::EquipmentStatChange);
}

// Looks for another worn item that depends on this one. With 5 and 9 worn and 9 depending on 5,
// taking off 5 is refused with depended_id 9, while 9 can come off. The first dependent in worn
// order is the one reported.
bool LobbyDataManager::CanEquipmentRemove(int32_t id, int32_t& depended_id) const {
  depended_id = -1;
  for (int32_t worn : Profile().equiping) {
    if (worn == id) continue;
    const LibraryItemRuleCfg* rule = LibraryItemRuleCfgMgr::Instance().GetDataByID(worn);
    if (!rule || rule->type != static_cast<int32_t>(LibraryItemRuleType::Depending)) continue;
    if (rule->extra_id != id) continue;
    depended_id = worn;
    return false;
  }
  return true;
}

// Takes a position in the worn list, not an item id, and leaves the rule check to
// CanEquipmentRemove. Later items move down one slot: removing index 1 from 4, 7, 9 leaves 4, 9,
// so an index read before the call may now point at another item.
void LobbyDataManager::RemoveEquipingItemAtIdx(int32_t idx) {
  auto& worn = Profile().equiping;
  if (idx < 0 || static_cast<size_t>(idx) >= worn.size()) {
    vt::log::warning(kLobbyChannel, "no worn item at slot " + std::to_string(idx) + "; nothing taken off");
    return;
  }
  worn.erase(worn.begin() + idx);
  SaveDataManager::Instance().SaveGlobalData();
  PostLobby(GameEventType::EquipmentStatChange);
}

// Works on a copy, so the owned counts in the profile keep including what is worn. Owning two of
// item 5 and one of item 8 while wearing one of each gives only 5 -> 1.
std::map<int32_t, int32_t> LobbyDataManager::GetStorageEquipments() const {
  std::map<int32_t, int32_t> storage = Profile().equipments;
  for (int32_t worn : Profile().equiping) {
    auto it = storage.find(worn);
    if (it != storage.end()) --it->second;
  }
  std::erase_if(storage, [](const auto& entry) { return entry.second == 0; });
  return storage;
}

// ---------------------------------------------------------------- start of a run

void LobbyDataManager::HandleNewRoundCharAndEquipment() {
  SaveDataManager& saves = SaveDataManager::Instance();
  if (!saves.data) {
    vt::log::error(kLobbyChannel, "HandleNewRoundCharAndEquipment without a run record");
    return;
  }
  // Character 1 brings no item of its own; the others do, through bag_item_id in their row.
  if (saves.data->char_id != 1) {
    const CharacterCfg* character = CharacterCfgMgr::Instance().GetDataByid(saves.data->char_id);
    if (character) {
      saves.AddItem(character->bag_item_id);
      saves.ApplyEffect(character->bag_item_id);
    } else {
      vt::log::error(kLobbyChannel, "no character row " + std::to_string(saves.data->char_id) + "; the run starts without it");
    }
  }
  // A copy: an unlock check inside ApplyEffect writes the profile, and the
  // list must not change under the loop.
  const std::vector<int32_t> worn = saves.globalSaveData.equiping;
  // The list is walked entry by entry, so an item worn twice is added and applied twice.
  for (int32_t id : worn) {
    saves.AddItem(id);
    saves.ApplyEffect(id);
  }
  // Stays last, so that the refill sees the run record with all effects applied.
  saves.FullyRec();
}

// ---------------------------------------------------------------- shop transactions

int32_t LobbyDataManager::GlobalInt(const char* id) {
  const GlobalCfg* cfg = GlobalCfgMgr::Instance().GetDataByID(id);
  if (cfg) return cfg->int_val;
  vt::log::error(kLobbyChannel, std::string("no global value \"") + id + "\"; 0 is used");
  return 0;
}

bool LobbyDataManager::IsDailyRewardAvailable(int32_t today) const {
  return Profile().last_daily_rw_claimed_day != today;
}

// Does not test the day itself; the caller asks IsDailyRewardAvailable first. The shards and the
// claimed day go into the same save, so one is not stored without the other.
void LobbyDataManager::ClaimDailyReward(int32_t today) {
  GlobalSaveData& profile = Profile();
  profile.shards = Rules32::Clamp32(static_cast<int64_t>(profile.shards) + GlobalInt("daily_rw_shard"));
  profile.last_daily_rw_claimed_day = today;
  SaveDataManager::Instance().SaveGlobalData();
  PostLobby(GameEventType::ShardsChanged);
}

std::optional<int32_t> LobbyDataManager::GetCapacityPrice() const {
  const int32_t level = Profile().capacity_lv;
  const auto& prices = CapacitiesCfgMgr::Instance().List();
  // Levels start at 1 and the row at level - 1 holds the price of the step up: level 2 reads row
  // 1, the price of reaching level 3. A table with too few rows ends the offer just as the top
  // level does.
  if (level < 1 || level >= kMaxCapacityLv || static_cast<size_t>(level - 1) >= prices.size()) return std::nullopt;
  return SurvivalCfg::Row(prices[static_cast<size_t>(level - 1)]).price;
}

bool LobbyDataManager::BuyCapacity() {
  auto price = GetCapacityPrice();
  GlobalSaveData& profile = Profile();
  // The missing price covers the top level, so no separate level check is needed before the level
  // is raised.
  if (!price || profile.shards < *price) return false;
  profile.shards -= *price;
  profile.capacity_lv += 1;
  SaveDataManager::Instance().SaveGlobalData();
  PostLobby(GameEventType::ShardsChanged);
  PostLobby(GameEventType::BuyCapacity);
  return true;
}

bool LobbyDataManager::AddCapacityByAd() {
  GlobalSaveData& profile = Profile();
  // The page offers the ad only below the top level; a late reward after the
  // top was reached must not push the level past what can be worn.
  if (profile.capacity_lv >= kMaxCapacityLv) return false;
  profile.capacity_lv += 1;
  SaveDataManager::Instance().SaveGlobalData();
  PostLobby(GameEventType::BuyCapacity);
  return true;
}

std::optional<std::vector<int32_t>> LobbyDataManager::BuyRdEquipment(int32_t price, int32_t cnt, bool isAdvanced) {
  GlobalSaveData& profile = Profile();
  if (profile.shards < price) return std::nullopt;
  // Checked before the payment, because GetRdEquipments reports an impossible draw only by an
  // empty result, when the shards would already be gone.
  if (!CanDraw(isAdvanced)) {
    vt::log::error(kLobbyChannel, "the draw could give no item; no shards taken");
    return std::nullopt;
  }
  profile.shards -= price;
  std::vector<int32_t> drawn = GetRdEquipments(cnt, isAdvanced);  // writes the profile with the new balance
  PostLobby(GameEventType::ShardsChanged);
  PostLobby(GameEventType::EquipmentStatChange);
  return drawn;
}
