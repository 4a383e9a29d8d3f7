// The visit summary's templates (see summary_templates.h).
#include "game/trash/summary_templates.h"

#include "game/trash/ui_panel_summary.h"
#include "game/trash/ui_panel_summary_total_get.h"

void RegisterSummaryTemplates() {
  RegisterUIPanelSummaryTemplate();
  RegisterUIPanelSummaryTotalGetTemplate();
}
