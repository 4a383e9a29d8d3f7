// Asking for a reward by its way (see reward_request.h).
#include "game/services/reward_request.h"

#include <utility>

#include "engine/core/log.h"
#include "game/ads/sdk_manager.h"
#include "game/ui/ui_hooks.h"

// Turns a way the caller already knows into a request to SDKManager, with no table lookup and no
// event logging. The reward is moved into the one branch that runs.
void RequestRewardByWay(GetRewardWay way, std::function<void()> reward) {
  switch (way) {
    case GetRewardWay::RewardAd: {
      if (!UIHooks::showUI) {
        vt::log::error("ui", "a reward video cannot be offered: no panel manager is set (UIHooks::showUI)");
        return;
      }
      // Declared as std::function<void()> and not auto, because the dialog's any_cast does not
      // accept a bare lambda.
      std::function<void()> watch = [reward = std::move(reward)] { SDKManager::Instance().ShowRewardAd(reward); };
      UIHooks::showUI(UIPanelType::UIPanelAdEnsure, {watch});
      return;
    }
    case GetRewardWay::Share: SDKManager::Instance().Share("", std::move(reward)); return;
    default: return;
  }
}
