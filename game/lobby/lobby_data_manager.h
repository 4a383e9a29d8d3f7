// Equipment and the lobby's shard economy: the pools of equipment items by
// rarity, random draws, the wearing and taking-off rules, storage counts, the
// start of a run with the character and the worn equipment, and the profile
// side of the shop's transactions (daily reward, capacity, draws).
//
// The shop page owns the buttons, the reward confirmation, the ad and the
// draw result panel; it calls the transactions here and redraws itself.
// Depends on SaveDataManager, the event bus, the weighted pick, and the bag
// item, library item rule, random equipment rule, capacity, global and
// character tables.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "game/config/config_tables.h"

enum class EquipWarningReason : int32_t { None = 0, NoSpace = 1, UniqueRestrict = 2, DependingRestrict = 3 };

class LobbyDataManager {
 public:
  static constexpr int32_t kMaxCapacityLv = 5;
  static constexpr int32_t kRarityCount = 4;

  static LobbyDataManager& Instance();

  // Every bag item of type LibraryItem, in table order. Copies, so that a
  // reloaded configuration can never leave them dangling.
  std::vector<BagItemCfg> bagItemCfgs;
  // The same items split by rarity 0..3, each in table order.
  std::array<std::vector<BagItemCfg>, kRarityCount> cfgs_by_rarity;

  // Builds the pools from the bag item table, once the configuration is loaded.
  void Init();

  // Draws `cnt` items of the common or advanced kind, adds them to the owned
  // equipment, writes the profile and gives the ids in draw order. Rarities
  // without items are never drawn; when no rarity can be drawn at all the
  // result is empty and nothing changes.
  std::vector<int32_t> GetRdEquipments(int32_t cnt, bool isAdvanced);
  // Whether a draw of this kind can give items.
  bool CanDraw(bool isAdvanced) const;

  bool CanEquip(int32_t id, EquipWarningReason& equipWarningReason, int32_t& depending_id) const;
  void EquipItem(int32_t id);
  bool CanEquipmentRemove(int32_t id, int32_t& depended_id) const;
  void RemoveEquipingItemAtIdx(int32_t idx);
  // Owned items not worn: id -> count, ids whose count reaches 0 left out.
  std::map<int32_t, int32_t> GetStorageEquipments() const;

  // Applies the character's item and the worn equipment to a freshly created
  // run record and fills health and satiety. The caller writes the run record.
  void HandleNewRoundCharAndEquipment();

  // ---- the shop's transactions (profile side)

  // Whether the daily reward can be claimed on this day of the month.
  bool IsDailyRewardAvailable(int32_t today) const;
  // Grants the daily reward (the ad's reward callback).
  void ClaimDailyReward(int32_t today);
  // The shard price of the next capacity level, or none at the highest level.
  std::optional<int32_t> GetCapacityPrice() const;
  // Buys the next capacity level with shards. False when not affordable or at the top.
  bool BuyCapacity();
  // Raises the capacity level for free (the ad's reward callback). False at the top.
  bool AddCapacityByAd();
  // Pays `price` shards and draws `cnt` items. None when not affordable or
  // when the draw could give nothing (then no shards are taken).
  std::optional<std::vector<int32_t>> BuyRdEquipment(int32_t price, int32_t cnt, bool isAdvanced);

  // The global values the shop reads ("daily_rw_shard", ...); 0 when missing.
  static int32_t GlobalInt(const char* id);

 private:
  LobbyDataManager() = default;
  // The draw weight of each rarity of the rule row, 0 for a rarity without items.
  std::vector<int32_t> DrawWeights(bool isAdvanced) const;
};
