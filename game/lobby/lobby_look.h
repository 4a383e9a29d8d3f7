// The look the lobby's shop and equipment views share: text colours that read
// on the light paper of the cards, the fonts' sizes, and the sprites of an
// item tile.
//
// The game's warning red (Const::UNI_RED, F41C1C) and gain green
// (UNI_DARK_GREEN, 1F9000) are bright enough to reach only about 4:1 against
// the paper, below the 4.5:1 a player needs to read small text, so the cards
// use one step darker of each wherever those colours mean the same thing: a
// price the shards cannot pay, an attribute that drops, a special line.
//
// Depends on: engine/core/math.h, game/core/const.h.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "game/core/const.h"

namespace LobbyLook {

// Normal text on paper: the game's own black.
inline constexpr vt::Color kInk = Const::UNI_BLACK;
// UNI_RED one step darker: reads on paper (5.9:1).
inline constexpr vt::Color kShortRed = vt::Color::hex(0xb3261e);
// UNI_DARK_GREEN one step darker: the palette's deep leaf (5.7:1 on paper).
inline constexpr vt::Color kGainGreen = vt::Color::hex(0x3f6a2e);
// Light text on the brick and sky buttons and on the dark count pill.
inline constexpr vt::Color kOnButton = vt::Color::hex(0xfbf3e4);
// The paper of the cards.
inline constexpr vt::Color kPaper = vt::Color::hex(0xfbf3e4);

// Rich text written with the game's bright red and green made readable on
// paper: the same tags with the darker colours put in.
std::string OnPaper(std::string richText);

// The tint of an item tile for an item's rarity (the shared values object's
// rarity colours; white before it exists).
vt::Color RarityColor(int32_t rarity);

}  // namespace LobbyLook
