// The enumerations shared by every subsystem of the game, with the numbers the
// configuration tables and save records store. Keep the numbers stable: they
// are written to disk and typed into spreadsheets.
#pragma once

#include <cstdint>

enum class DeathReason : int32_t {
  None = 0,
  BadFood = 1,
  Starving = 2,
  BadWeather = 3,
  PickBreakBottle = 4,
  CollidEnemy = 5,
};

enum class BagItemType : int32_t {
  None = 0,
  Food = 1,
  Character = 2,
  RecyclingItem = 3,
  LibraryItem = 4,  // library items double as the lobby's equipment
};

enum class BagItemSubType : int32_t {
  None = 0,
  Default = 1,
  Special = 2,
  SpecialBigHand = 3,
  DoubleMushromRec = 4,
  Char_Doctor = 5,
  Char_Ant = 6,
  Char_Bigman = 7,
};

enum class EffectType : int32_t {
  None = 0,
  Default = 1,
  Multi = 2,
  MaxLock = 3,
  MushromRec = 4,
  DisableHpRec = 5,
};

// The buff of one throw of the hand. BigHand and Multi combine into MultiBigHand,
// so this is a flag set.
enum class HandBuff : int32_t {
  None = 0,
  BigHand = 1,
  Multi = 2,
  MultiBigHand = 3,
};

constexpr HandBuff operator|(HandBuff a, HandBuff b) {
  return static_cast<HandBuff>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr HandBuff operator&(HandBuff a, HandBuff b) {
  return static_cast<HandBuff>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr HandBuff& operator|=(HandBuff& a, HandBuff b) { return a = a | b; }
// True when every flag of `flag` is set in `set`.
constexpr bool HasFlag(HandBuff set, HandBuff flag) { return (set & flag) == flag; }

enum class TutorialProgress : int32_t {
  None = 0,
  FocusTrashBin = 1,
  TrashGameHand = 2,
  FocusRecycleStation = 3,
  FocusLibrary = 4,
  ExpandAttr = 5,
  FocusChair = 6,
  FocusBoard = 7,
  PreStart = 8,
  Complete = 9,
};

// How an offer's reward is earned.
enum class GetRewardWay : int32_t {
  None = 0,
  Share = 1,
  RewardAd = 2,
};

// The action a danger warning is about.
enum class WarningDetectAction : int32_t {
  None = 0,
  Sleep = 1,
  TrashGame = 2,
  Eat = 3,
};

// Fixed bag item ids that only appear inside a trash-bin visit.
namespace TrashItemId {
constexpr int32_t FoundBag = 6;
constexpr int32_t BrokenBottle = 7;
constexpr int32_t Mushroom = 8;
}  // namespace TrashItemId
