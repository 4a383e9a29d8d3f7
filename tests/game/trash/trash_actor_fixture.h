// A small trash bin for the hand and mouse tests: a run record, the real
// frame with physics contacts and input, the shipped animations with blank
// pictures, and helpers that place items, walls and mice and tap the screen.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "game/trash/i_enemy.h"
#include "tests/game/survival/survival_fixture.h"

class TrashBinItem;

// An enemy that only counts how often the hand touched it.
class CountingEnemy : public vt::Component, public IEnemy {
 public:
  void SetData() override {}
  void OnCollid() override { ++touched; }
  int touched = 0;
};

class TrashActorTest : public SurvivalTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // One frame of the fixed 1/60 s step (input, contacts, update, routines, tweens).
  static void Frame(int n = 1);
  static void Seconds(double s);
  // A press and release queued for the next frame.
  static void Tap();

  vt::GameObject& root() { return *root_; }
  // Objects of the bin, centred at (x, y) in world units.
  TrashBinItem& AddItem(vt::Vec2 at, int32_t id, float radius = 0.1f);
  vt::GameObject& AddWall(vt::Vec2 at, vt::Vec2 size);
  CountingEnemy& AddEnemy(vt::Vec2 at, float radius = 0.2f);

 private:
  vt::GameObject* root_ = nullptr;
  std::string data_folder_;
};
