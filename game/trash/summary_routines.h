// The two summary panels' routines, as the trash-bin scene's summary sequence
// runs them one after another.
//
// Depends on: engine/time/routines.h.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/time/routines.h"

// Shows the preserve item panel with one library good and waits until the
// player has kept or sold it; then hides the panel.
vt::Routine SummaryPreserveItemCor(int32_t item_id);
// Shows the total panel with the (id, count) list and waits until the player
// has closed it (the panel hides itself).
vt::Routine SummaryTotalGetCor(std::vector<std::pair<int32_t, int32_t>> items);
