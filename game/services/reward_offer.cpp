// Earning a town offer by its reward row (see reward_offer.h).
#include "game/services/reward_offer.h"

#include <any>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "game/ads/sdk_manager.h"
#include "game/config/config_tables.h"
#include "game/ui/ui_hooks.h"

namespace {

// Looks up a reward row by index and turns its type into a request to SDKManager, either a video
// behind a confirmation or a share made at once. IARewardWay only reads the way, while
// OfferIAReward does its own lookup and acts on it. LogOffer is called after the request, so the
// log line follows the call it describes.
void LogOffer(const char* what, int32_t index) {
  SDKManager::Instance().LogEvent({std::any(std::string(what) + " iaid:" + std::to_string(index))});
}

}  // namespace

GetRewardWay IARewardWay(int32_t ia_id) {
  const IARewardCfg* row = IARewardCfgMgr::Instance().GetDataByindex(ia_id);
  return row ? static_cast<GetRewardWay>(row->type) : GetRewardWay::None;
}

void OfferIAReward(int32_t ia_id, std::function<void()> grant) {
  const IARewardCfg* row = IARewardCfgMgr::Instance().GetDataByindex(ia_id);
  if (!row) {
    vt::log::error("services", "IARewardCfg has no row with index " + std::to_string(ia_id) + "; the offer does nothing");
    return;
  }
  // The closure below keeps this number instead of the row pointer, since it runs later, when the
  // player confirms.
  const int32_t index = row->index;
  switch (static_cast<GetRewardWay>(row->type)) {
    case GetRewardWay::RewardAd: {
      if (!UIHooks::showUI) {
        vt::log::error("services", "a reward video cannot be offered: no panel manager is set (UIHooks::showUI)");
        return;
      }
      std::function<void()> watch = [grant = std::move(grant), index] {
        SDKManager::Instance().ShowRewardAd(grant);
        LogOffer("showreward.", index);
      };
      // UIPanelAdEnsure::OnShow casts the element to std::function<void()>, so watch must be
      // wrapped as exactly that type.
      UIHooks::showUI(UIPanelType::UIPanelAdEnsure, {std::any(watch)});
      return;
    }
    case GetRewardWay::Share:
      SDKManager::Instance().Share("", std::move(grant));
      LogOffer("share.", index);
      return;
    default: return;
  }
}
