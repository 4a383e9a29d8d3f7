// The rows the game's code names by number or name and therefore expects in
// the tables: the lookups of these keys are not checked for none at run time,
// so the exporter refuses a table set without them. Extend the lists when code
// starts to name another row.
//
// Depends on nothing.
#pragma once

#include <cstdint>
#include <string_view>

// Bag items named by number: the found bag, the broken bottle and the mushroom
// of a trash-bin visit, and the grocery's three goods.
inline constexpr int32_t kRequiredBagItems[] = {6, 7, 8, 17, 18, 19};
// Character 1 is the character of the very first run.
inline constexpr int32_t kRequiredCharacters[] = {1};
// Every DeathReason but None.
inline constexpr int32_t kRequiredDeathReasons[] = {1, 2, 3, 4, 5};
inline constexpr std::string_view kRequiredGlobals[] = {
    "common_rd_equipment", "advanced_rd_equipment", "daily_rw_shard", "hand_swing_angle", "hand_swing_duration",
};
// Every HandBuff but None: the trash-bin panel shows each.
inline constexpr int32_t kRequiredHandBuffs[] = {1, 2, 3};
// Offers: 3 the revive, 4 the inn, and 1, 2, 5 the grocery's goods.
inline constexpr int32_t kRequiredRewardOffers[] = {1, 2, 3, 4, 5};
// 1 the common draw, 2 the advanced draw.
inline constexpr int32_t kRequiredDrawRules[] = {1, 2};
// Every UIPanelType but None.
inline constexpr int32_t kFirstPanel = 1;
inline constexpr int32_t kLastPanel = 20;
// Day indices 0-6 are played; 7 is the morning that wins the run.
inline constexpr int32_t kFirstDay = 0;
inline constexpr int32_t kLastDay = 7;
// Capacity levels 1-4 each need a price to the next level.
inline constexpr int32_t kCapacityLevels = 4;
// Draw weights are given per rarity 0-3.
inline constexpr int32_t kRarityCount = 4;
// A trash bin has three areas, top, middle and bottom; every trash item gives
// one weight per area.
inline constexpr int32_t kTrashBinAreas = 3;
