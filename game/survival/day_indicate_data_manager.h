// Decides when the day indicator panel is shown: once at the first check of
// every game scene and once after each day that passed. Also tells the main
// panel to animate shards granted since it last showed them.
//
// The panel itself belongs to the town's UI; it is opened through
// `showDayIndicate`, which the UI sets once the panel manager exists (until
// then the check only clears the flag and logs). Depends on the event bus,
// SaveDataManager and DayShardRewardDataManager.
#pragma once

#include <functional>

#include "engine/core/args.h"

class DayIndicateDataManager {
 public:
  static DayIndicateDataManager& Instance();

  // The day indicator is due at the next check.
  bool needShow = false;

  // Opens the day indicator panel (UIPanelType.UIDayIndicate).
  std::function<void()> showDayIndicate;

  // At the start of each game scene: due at once, and due again on every DayPass.
  void SetData();
  // After a town action that passed time without ending the run, after a
  // revive, and whenever the town map is shown again.
  void CheckShow();
  // On return to the lobby: stops listening.
  void Clear();

  void OnDayPass(const vt::Args& args);

 private:
  DayIndicateDataManager() = default;
};
