// The look the town services' panels share: text colours that read on the
// light paper of their cards, and the tint of an item tile.
//
// The game's warning red (Const::UNI_RED, F41C1C) reaches only about 4:1 on
// the paper, below the 4.5:1 small text needs, so a value the player cannot
// afford or an attribute that drops is written one step darker (B3261E).
//
// Depends on: engine/core/math.h, game/core/const.h, game/flow/game_data_ref.h.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "game/core/const.h"

namespace ServicesLook {

// Normal text on paper: the game's own black.
inline constexpr vt::Color kInk = Const::UNI_BLACK;
// UNI_RED one step darker, for text on paper.
inline constexpr vt::Color kShortRed = vt::Color::hex(0xb3261e);
// Light text on the brick and sky buttons and on dark plates.
inline constexpr vt::Color kOnButton = vt::Color::hex(0xfbf3e4);
// The palette's ink, for the small dark plates that carry light text.
inline constexpr vt::Color kPlate = vt::Color::hex(0x3b2f2f);

// The tile tint for a rarity (GameDataRef's colours; white before it exists).
vt::Color RarityColor(int32_t rarity);

}  // namespace ServicesLook
