// TrashBinView: the scene of a trash-bin visit. One object per run, made
// inactive by LoadViewAsset during the run loading, active only during a
// visit; cleared on the way back to the lobby.
//
// Depends on: engine/scene, engine/time/routines.h.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/time/routines.h"

class Hand;
class ItemGenRange;

class TrashBinView : public vt::Component {
 public:
  static constexpr const char* kTemplate = "TrashBinView";
  static constexpr const char* ASSET_GEN_INDICATOR = "genIndicator";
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

  void Awake() override;
  void OnDestroy() override;
};
