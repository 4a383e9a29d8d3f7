// How a town offer (a grocery good, the inn's night) is earned: its row of the
// reward table (IARewardCfg, by index) names the way, and the request leaves a
// line in the ad layer's event log.
//
//   RewardAd  opens UIPanelAdEnsure; its "yes" asks SDKManager for a rewarded
//             video with the grant, then logs "showreward. iaid:<index>";
//             the grant runs only when the video reports it earned
//   Share     SDKManager.Share at once with an empty share id and the grant,
//             then logs "share. iaid:<index>"
//   None, another value, or no row: nothing happens (a missing row is logged,
//             since the tables promise every row an offer names)
//
// Depends on: game/config (IARewardCfg), game/ads/sdk_manager.h,
// game/ui/ui_hooks.h (to open the confirmation).
#pragma once

#include <cstdint>
#include <functional>

#include "game/core/game_types.h"

// The way the row with this index names; None when there is no such row.
GetRewardWay IARewardWay(int32_t ia_id);

void OfferIAReward(int32_t ia_id, std::function<void()> grant);
