// The library's offers. See library_data_manager.h.
// TEMPORARY CONTRACT: the library work replaces these bodies with the real draws.
#include "game/services/library_data_manager.h"

LibraryDataManager& LibraryDataManager::Instace() {
  static LibraryDataManager instance;
  return instance;
}
void LibraryDataManager::Init() {}
void LibraryDataManager::PresetData() {}
void LibraryDataManager::RefreshLibraryGoods() {}
int32_t LibraryDataManager::GetRandomLibraryGood() { return -1; }
