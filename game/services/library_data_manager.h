// LibraryDataManager: the library book shop's four offer slots, kept in the
// run record (library_data): drawn by rarity weights from luck and progress,
// priced by progress, redrawn whenever in-game time is spent or a refresh is
// paid for; pinned slots survive a redraw. A process-wide singleton.
//
// Depends on: game/config (bag items, rules), game/survival (records, rules).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class BagItemCfg;
class LibraryItemRuleCfg;

class LibraryDataManager {
 public:
  // (Sic: the shop's accessor is spelt this way everywhere it is called.)
  static LibraryDataManager& Instace();

  // Every library item of the bag item table, in table order. Rebuilt by
  // Init and again by every draw.
  std::vector<const BagItemCfg*> goods_cfgs;
  // Unique items that passed the eligibility test in the current refresh.
  std::vector<int32_t> gen_unique_id_temp;

  // Rebuilds goods_cfgs, then PresetData. Every run loading calls it.
  void Init();
  // Four fresh slots, filled and saved, unless the run already has them (a
  // record with another number of slots is brought to four, keeping the
  // first ones, and refilled).
  void PresetData();
  // Refills every slot that is empty or not pinned. The caller saves.
  void RefreshLibraryGoods();
  // One bag item id drawn like an offer (the found bag's good).
  // -1 when no item of the drawn rarity may be offered (logged).
  int32_t GetRandomLibraryGood();

  // The rarity weights of the first stage of a draw, rarity 0 first:
  // base + floor(m × luck + progress × 0.5 × m) in 32-bit floats, never
  // below 0.
  static constexpr size_t kRarityCount = 4;
  static std::array<int32_t, kRarityCount> RarityWeights(int32_t luck, int32_t progress);

 private:
  LibraryDataManager() = default;
  // The rule test of the second stage; a Unique item that passes is noted in
  // gen_unique_id_temp at once.
  bool IsEligible(const LibraryItemRuleCfg& rule);
  void CollectGoods();
  // A pinned slot offers this item.
  bool PinnedOffer(int32_t id) const;
};
