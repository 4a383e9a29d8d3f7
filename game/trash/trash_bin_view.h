// TrashBinView: the scene of a trash-bin visit. One object per run, made
// inactive by LoadViewAsset during the run loading, active only during a
// visit; cleared on the way back to the lobby.
//
// A visit: Show registers the abort handlers and starts the set-up
// (StartTrashingGame): the initial population at once, then waves announced
// by spawn indicators 8 s after the previous placement and placed 2 s later
// (GenCor), the day's enemy group, the panel with the duration, and EndGame
// after the duration. EndGame runs after the panel's own end actions, which
// were scheduled first in the same frame; it starts SummaryCor, which writes
// health and satiety back, spends the six hours, runs the summary panels and
// returns to the map. A death or a win during the visit (OnGameOver, OnWin)
// empties the bin and hides the panel; a revive leaves the scene (OnRevive).
//
// Layout (trash_bin_view_layout.cpp): bg (the bin's art), bin_floor,
// bin_wall_left, bin_wall_right (colliders tagged "trashBin"), item_root,
// areas/top|middle|bottom (ItemGenRange), tutor_pos, the hand, cam (a rig
// that cuts to the bin and back).
//
// Depends on: engine/scene, engine/time/routines.h, game/trash (data, hand,
// items, areas, summary routines), game/ui/ui_manager.h, game/town/map_view.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/args.h"
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/time/routines.h"

class Hand;
class ItemGenRange;

class TrashBinView : public vt::Component {
 public:
  static constexpr const char* kTemplate = "TrashBinView";
  static constexpr const char* ASSET_GEN_INDICATOR = "genIndicator";
  // Seconds between a placement (or the start) and the next announcement, and
  // between an announcement and its placement.
  static constexpr double kWaveGap = 8;
  static constexpr double kIndicatorLead = 2;
  // The current view, or nullptr outside a run.
  static TrashBinView* Instance();

  // Loads and creates the view (inactive, at the origin) and preloads every
  // template a visit creates. The run loading waits for it.
  static vt::Routine LoadViewAsset();

  // Starts a visit (the trash-bin building's tap).
  void Show();
  // Leaves the scene: deactivates it, hides the visit's panel, drops its
  // handlers and posts TutorEnterCheck(FocusRecycleStation).
  void Hide();
  // Hide, destroy the view and forget the current instance.
  void Clear();

  // The hand of the scene (its world position is where floating texts start).
  Hand* hand() const;

  // ---- the visit (public for the tests and the tutorial)
  void StartTrashingGame();
  void GenTrashBinItem();
  vt::Routine GenCor();
  vt::Routine GenItemsWithIndicators();
  void GenEnemyCombol();
  void EndGame();
  vt::Routine SummaryCor();
  void OnGameOver(const vt::Args& args);
  void OnWin(const vt::Args& args);
  void OnRevive(const vt::Args& args);

  // A uniform integer in [0, 100) below percent.
  static bool TryPercentage(int32_t percent);
  // A point of the area picked by the weights (index i weighs itemGenRanges[i]).
  vt::Vec2 GetItemGenPosByRangeWeight(const std::vector<int32_t>& weights) const;

  // Scene parts, set by the template (Awake finds them by name).
  vt::ObjectRef item_root;
  vt::ObjectRef tutor_pos;
  std::vector<vt::ComponentRef<ItemGenRange>> itemGenRanges;

  // Run-time state of the current visit.
  vt::RoutineHandle gen_cor;
  vt::RoutineHandle delay_end_cor;
  vt::ObjectRef enemy_combol;
  bool ended = false;

  void Awake() override;
  void OnDestroy() override;

 private:
  // Creates one item of the template key under item_root: its draw order,
  // then a random tilt. nullptr when the template is missing.
  vt::GameObject* CreateItem(const std::string& key);
  // What death, a win and the end by time share: no input, no more waves,
  // an empty bin, no enemies.
  void StopVisit();
  void RegisterHandlers();
  void UnregisterHandlers();

  vt::ComponentRef<Hand> hand_;
  bool handlers_registered_ = false;
};
