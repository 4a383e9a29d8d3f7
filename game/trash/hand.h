// Hand: the player's tool inside a trash bin (the scene object: its two
// animated layers, contact detection, the injury flash, and the arm that
// reaches down from its pulley). Its behaviour is a HandStateMachine made
// anew for every visit.
//
// The two layers: skeleton1 is the open hand or the back of the fist,
// skeleton2 the fingers in front of it; a grabbed item (draw order 100) sits
// between the two.
//
// Depends on: engine/scene, engine/anim, engine/physics, game/core (bus).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/core/args.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "game/core/event_manager.h"

class HandStateMachine;

class Hand : public vt::Component, public vt::ContactListener {
 public:
  Hand();
  ~Hand() override;

  vt::ComponentRef<vt::Skeleton> skeleton1;
  vt::ComponentRef<vt::Skeleton> skeleton2;
  // The flash colour: a warm red that still reads on the skin tone.
  vt::Color clr_injure{1.0f, 0.35f, 0.3f, 1.0f};
  std::unique_ptr<HandStateMachine> stateMachine;
  // The pulley, the arm hanging from it to the rest point, and the forearm
  // that reaches from there to the wrist during a throw.
  vt::ObjectRef mount;
  vt::ObjectRef arm;
  vt::ObjectRef forearm;

  // A visit starts: a fresh state machine, at rest and swinging.
  void SetData();
  // The visit ends (time-up, death or win): no more input; what the hand
  // holds is destroyed without being collected.
  void Clear();

  void PlayIdleAnimation();
  void PlayGrabAnimation();
  // The injury flash (bottle or mouse); the event's arguments are not used.
  void InjureFX(const vt::Args& args);

  void OnTriggerEnter2D(vt::Collider& other) override;
  void Update() override;
  void LateUpdate() override;

 private:
  void FollowArm();
  std::vector<EventManager::Subscription> subscriptions_;
};

// Builds the hand's object under the trash-bin scene's object: the Hand, its
// two animated layers and its collider, hanging at its rest position, with its
// arm and pulley beside it. The scene's template calls it; the hand's own work
// owns what it looks like.
vt::GameObject& BuildHandObject(vt::GameObject& parent);
// The sprites the hand's object draws: a template that builds the hand lists
// these among its needed assets.
const std::vector<std::string>& HandAssetKeys();
