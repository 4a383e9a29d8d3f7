// LibraryDataManager: the library book shop's four offer slots, kept in the
// run record (library_data): drawn by rarity weights from luck and progress,
// priced by progress, redrawn whenever in-game time is spent or a refresh is
// paid for; pinned slots survive a redraw. A process-wide singleton.
//
// Depends on: game/config (bag items, rules), game/survival (records, rules).
#pragma once

#include <cstdint>
#include <vector>

struct BagItemCfg;

class LibraryDataManager {
 public:
  // (Sic: the shop's accessor is spelt this way everywhere it is called.)
  static LibraryDataManager& Instace();

  // Every library item of the bag item table, in table order.
  std::vector<const BagItemCfg*> goods_cfgs;
  // Unique items that passed the eligibility test in the current refresh.
  std::vector<int32_t> gen_unique_id_temp;

  // Rebuilds goods_cfgs, then PresetData. Every run loading calls it.
  void Init();
  // Four fresh slots, filled and saved, unless the run already has them.
  void PresetData();
  // Refills every slot that is empty or not pinned. The caller saves.
  void RefreshLibraryGoods();
  // One bag item id drawn like an offer (the found bag's good).
  int32_t GetRandomLibraryGood();

 private:
  LibraryDataManager() = default;
};
