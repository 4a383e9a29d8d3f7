// TrashBinDataManager: what one trash-bin visit keeps — its own copies of
// health and satiety (written back once, by the summary), what the hand has
// brought back, the queue of hand buffs and the draw-order counter — and the
// grab, collect and damage rules of a visit. A process-wide singleton; each
// visit re-initialises the parts it uses.
//
// Depends on: game/core (bus, types), game/survival (records, rules).
#pragma once

#include <cstdint>
#include <deque>
#include <map>

#include "game/core/game_types.h"

class TrashBinDataManager {
 public:
  static TrashBinDataManager& Instance();

  // Length of the hand buff queue: the panel shows one slot per position.
  static constexpr int32_t buff_pregen_cnt = 3;

  // Bag item id -> items of it brought back this visit (mushrooms never).
  std::map<int32_t, int32_t> collected_items;
  int32_t gen_sorting_order = 0;
  int32_t cur_hp = 0;
  int32_t cur_satiety = 0;
  // Head = the buff of the next throw.
  std::deque<HandBuff> handBuffs;

  void ResetCollectedItemsData();
  // Takes the visit's copies of health and satiety from the run record.
  void SetStatus();
  void PresetBuff();
  HandBuff GenBuff() const;
  // A throw starts: the head leaves, a fresh draw joins the tail.
  void OnHandGo();
  void DamageHP(int32_t val, DeathReason action);
  void DamageSatiety(int32_t val);
  void OnGrabItem(int32_t id, bool big_hand);
  void OnCollectItem(int32_t id);
  void ResetGenItemSortingOrder();
  // The draw order of the next spawned item (then one more).
  int32_t GetGenSortingOrder();

 private:
  TrashBinDataManager() = default;
};
