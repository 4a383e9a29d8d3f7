// libFuzzer target for the configuration reader: arbitrary bytes as a whole
// Config.data go through ConfigManager::LoadConfigBytes, which reads all
// sixteen tables with their list and map cells. It must never crash, read out
// of bounds or let an exception escape; a failed load must leave every table
// empty. When a load succeeds, every text is also run through the localised
// text formatter, since texts are the one place loaded data is parsed again.
// Seeds: fuzz/corpus/config/ (the real Config.data among them).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "game/config/config_manager.h"
#include "game/config/config_tables.h"
#include "game/core/i18n_data_manager.h"

namespace {

void Quiet() {
  static const bool once = [] {
    vt::log::set_level(vt::log::Level::Error);
    vt::log::set_sink([](vt::log::Level, std::string_view, std::string_view) {});
    return true;
  }();
  (void)once;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Quiet();
  const vt::Result<> result = ConfigManager::LoadConfigBytes({data, size});
  if (!result) {
    if (result.error().empty()) std::abort();
    if (!BagItemCfgMgr::Instance().Dict().empty() || !CapacitiesCfgMgr::Instance().List().empty()) std::abort();
    return 0;
  }
  const vt::Args args = {int32_t{7}, 2.5f, std::string("x")};
  for (const auto& [key, row] : i18nCfgMgr::Instance().Dict()) {
    (void)i18nDataManager::Format(row.zh_cn, args);
    (void)i18nDataManager::Format(row.eng, args);
  }
  return 0;
}
