// How an offer asks for its reward, by the way the reward table says it is
// earned (GetRewardWay). The grocery, the inn and the game-over revive use
// it; the lobby shop always takes the video branch.
//
//   RewardAd  opens UIPanelAdEnsure with one action, which asks SDKManager
//             for a rewarded video with the reward: the reward runs only
//             when the video reports it earned;
//   Share     SDKManager.Share at once, with an empty share id and the
//             reward, no confirmation (a share always rewards);
//   None, or any other value: nothing happens.
//
// Depends on: game/ads/sdk_manager.h, game/ui/ui_hooks.h (to open the dialog).
#pragma once

#include <functional>

#include "game/core/game_types.h"

void RequestRewardByWay(GetRewardWay way, std::function<void()> reward);
