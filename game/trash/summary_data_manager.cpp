// The summary's totals. See summary_data_manager.h.
#include "game/trash/summary_data_manager.h"

SummaryDataManager& SummaryDataManager::Instance() {
  static SummaryDataManager instance;
  return instance;
}

void SummaryDataManager::ResetData() { total_data = {}; }

// An id not seen before is inserted with 0 by the map, so its first item counts as 1.
void SummaryDataManager::Add2TotalDataById(int32_t id) { ++total_data[id]; }

void SummaryDataManager::Add2TotalDataByDic(const std::map<int32_t, int32_t>& items) {
  // Counts are added to what is already there, so repeated calls accumulate until ResetData.
  for (const auto& [id, count] : items) total_data[id] += count;
}

std::vector<std::pair<int32_t, int32_t>> SummaryDataManager::GetTotalDataList() const {
  return {total_data.begin(), total_data.end()};
}
