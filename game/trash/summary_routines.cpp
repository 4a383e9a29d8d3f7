// The summary panels' routines. See summary_routines.h.
#include "game/trash/summary_routines.h"

#include <any>

#include "game/trash/ui_panel_summary.h"
#include "game/trash/ui_panel_summary_total_get.h"

vt::Routine SummaryPreserveItemCor(int32_t item_id) { co_await UIPanelSummary::ShowCor(item_id); }

// The list is taken by value so that the coroutine owns it while suspended.
vt::Routine SummaryTotalGetCor(std::vector<std::pair<int32_t, int32_t>> items) {
  vt::Args args;
  // The whole list travels as one argument, not one per pair.
  args.emplace_back(std::move(items));
  co_await UIPanelSummaryTotalGet::ShowCor(std::move(args));
}
