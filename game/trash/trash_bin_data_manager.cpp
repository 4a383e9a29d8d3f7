// The visit's data. See trash_bin_data_manager.h.
// TEMPORARY CONTRACT: the trash-bin work replaces these bodies with the real rules.
#include "game/trash/trash_bin_data_manager.h"

TrashBinDataManager& TrashBinDataManager::Instance() {
  static TrashBinDataManager instance;
  return instance;
}
void TrashBinDataManager::ResetCollectedItemsData() { collected_items = {}; }
void TrashBinDataManager::SetStatus() {}
void TrashBinDataManager::PresetBuff() { handBuffs.assign(buff_pregen_cnt, HandBuff::None); }
HandBuff TrashBinDataManager::GenBuff() const { return HandBuff::None; }
void TrashBinDataManager::OnHandGo() {}
void TrashBinDataManager::DamageHP(int32_t val, DeathReason) { cur_hp -= val; }
void TrashBinDataManager::DamageSatiety(int32_t val) { cur_satiety -= val; }
void TrashBinDataManager::OnGrabItem(int32_t, bool) {}
void TrashBinDataManager::OnCollectItem(int32_t id) { ++collected_items[id]; }
void TrashBinDataManager::ResetGenItemSortingOrder() { gen_sorting_order = 0; }
int32_t TrashBinDataManager::GetGenSortingOrder() { return gen_sorting_order++; }
