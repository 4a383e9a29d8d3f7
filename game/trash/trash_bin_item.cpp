// An item in the bin. See trash_bin_item.h.
// TEMPORARY CONTRACT: the trash-bin work replaces this file with the real item.
#include "game/trash/trash_bin_item.h"

#include "game/trash/trash_bin_data_manager.h"

void TrashBinItem::SetData() { TrashBinDataManager::Instance().GetGenSortingOrder(); }
void TrashBinItem::Picked(bool big_hand) { TrashBinDataManager::Instance().OnGrabItem(id, big_hand); }
void TrashBinItem::BigHandCache() {}
void TrashBinItem::Collect() {
  TrashBinDataManager::Instance().OnCollectItem(id);
  vt::GameObject::Destroy(gameObject());
}
