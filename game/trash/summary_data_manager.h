// SummaryDataManager: what the current visit summary has gained, by bag item
// id. A process-wide singleton, reset at the start of every summary.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class SummaryDataManager {
 public:
  static SummaryDataManager& Instance();

  std::map<int32_t, int32_t> total_data;

  void ResetData();
  void Add2TotalDataById(int32_t id);
  void Add2TotalDataByDic(const std::map<int32_t, int32_t>& items);
  // (id, count) in the map's order.
  std::vector<std::pair<int32_t, int32_t>> GetTotalDataList() const;

 private:
  SummaryDataManager() = default;
};
