// The summary panels' routines. See summary_routines.h.
// TEMPORARY CONTRACT: the summary work replaces these with UIPanelSummary::ShowCor
// and UIPanelSummaryTotalGet::ShowCor.
#include "game/trash/summary_routines.h"

vt::Routine SummaryPreserveItemCor(int32_t) { co_return; }
vt::Routine SummaryTotalGetCor(std::vector<std::pair<int32_t, int32_t>>) { co_return; }
