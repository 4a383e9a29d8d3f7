// Mouse: the enemy of a trash-bin visit. It patrols between its start point
// and start + target_vec_relative, resting 2 s at each end, and squashes when
// the hand touches it. The hand owns the damage; the mouse only reacts.
//
// Its object carries a 2D collider tagged "enemy" and a child "skeleton" with
// the mouse's art (drawn facing right; SetRight mirrors it).
//
// Depends on: engine/scene, engine/anim, engine/tween, game/trash/i_enemy.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "game/trash/i_enemy.h"

class MouseStateMachine;

class Mouse : public vt::Component, public IEnemy {
 public:
  static constexpr float idle_duration = 2;
  static constexpr float move_speed = 1;

  Mouse();
  ~Mouse() override;

  vt::Vec2 target_vec_relative;
  vt::Vec2 start_pos;
  bool is_at_start_pos = true;
  vt::ComponentRef<vt::Skeleton> skeleton;
  std::unique_ptr<MouseStateMachine> mouseStateMachine;

  void SetData() override;
  void OnCollid() override;
  void PlayIdleAnimation();
  void PlayWalkAnimation();
  void SetRight(bool right);
  // True when the art faces right (for tests and the inspector).
  bool facingRight() const;

  void Update() override;
};

// Builds a mouse object under parent at local position `at`, patrolling by
// `patrol` (world units).
vt::GameObject& BuildMouseObject(vt::GameObject& parent, vt::Vec2 at, vt::Vec2 patrol);
// The sprites a mouse draws: a template that builds mice lists these.
const std::vector<std::string>& MouseAssetKeys();
