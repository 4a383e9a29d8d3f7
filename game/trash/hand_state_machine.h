// HandStateMachine: what the hand does in one visit. Five states on the
// engine's state machine — Idle (at rest, swinging), Go (thrown), Grab
// (closed for a moment), Back (pulled back), End (the visit is over) — and
// the contact rules for the bin, items and mice, the big hand included.
// A new machine is made for every visit (Hand::SetData).
//
// Depends on: engine/fsm, engine/tween, engine/time, engine/physics (the
// collider handed to the contact handler), game/trash (items, enemies, data).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/fsm/state_machine.h"
#include "engine/scene/game_object.h"
#include "engine/time/routines.h"
#include "engine/tween/tween.h"
#include "game/core/game_types.h"

namespace vt {
class Collider;
}
class Hand;
class TrashBinItem;

class HandStateMachine {
 public:
  static constexpr const char* kIdle = "Idle";
  static constexpr const char* kGo = "Go";
  static constexpr const char* kGrab = "Grab";
  static constexpr const char* kBack = "Back";
  static constexpr const char* kEnd = "End";
  // Where the hand hangs at rest, in its parent's units.
  static constexpr vt::Vec2 kRestPosition{0, 3.9f};
  // Seconds after an enemy contact before another can hurt.
  static constexpr float kEnemyCooldown = 0.5f;

  HandStateMachine() = default;
  ~HandStateMachine();
  HandStateMachine(const HandStateMachine&) = delete;
  HandStateMachine& operator=(const HandStateMachine&) = delete;

  // Builds and starts the machine: Idle's entry runs at once.
  void Init(Hand& hand);
  // The per-frame step (the hand calls it from Update).
  void Step() { fsm_.Step(); }
  // The hand's collider started touching other.
  void OnContact(vt::Collider& other);
  // Ends the visit's hand: no more input, and what it holds is destroyed
  // without being collected.
  void Clear();

  const vt::StateMachine& fsm() const { return fsm_; }
  const std::string& state() const { return fsm_.activeStateName(); }

  float go_speed = 6;
  float go_max_dis = 7;
  float grab_duration = 0.2f;
  float grab_timer = 0;
  vt::Vec2 go_dir;
  vt::Vec2 origin_pos;
  vt::ComponentRef<TrashBinItem> picked_item;
  bool can_collid = false;
  int32_t pre_swing_dir = 1;
  vt::Tween swing_tween;
  HandBuff handBuff = HandBuff::None;
  // None outside a big-hand throw's gathering.
  std::optional<std::vector<vt::ComponentRef<TrashBinItem>>> big_hand_got_items;
  bool big_hand_pick_start = false;
  bool can_collid_enemy = false;
  vt::Vec2 big_hand_start_pos;
  vt::RoutineHandle enemy_collid_flag_cor;
  // From the global table, read once per visit.
  int32_t hand_swing_angle = 60;
  float hand_swing_duration = 1.2f;

  // 2D distance from where the big hand gathered its first item to the hand now.
  float big_hand_pick_pass() const;

 private:
  vt::Transform& transform() const;
  void ReadTuning();
  void IdleEnter();
  void GoEnter();
  void GoLogic();
  void GrabEnter();
  void GrabLogic();
  void BackEnter();
  void BackLogic();
  void EndEnter();
  void OnEnemy(vt::Collider& other);
  void OnBigHandContact(vt::Collider& other);
  void OnNormalHandContact(vt::Collider& other);
  // Attaches every gathered item to the hand.
  void PickGathered();
  void CollectGathered();

  vt::StateMachine fsm_;
  Hand* m_hand = nullptr;
};
