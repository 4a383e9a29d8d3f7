// Registration of the bag's and the end panels' templates (see end_panel_templates.h).
#include "game/town/end_panel_templates.h"

#include "game/town/ui_panel_bag.h"
#include "game/town/ui_panel_game_over.h"
#include "game/town/ui_panel_win.h"

void RegisterBagAndEndPanelTemplates() {
  RegisterUIPanelBagTemplate();
  RegisterUIPanelGameOverTemplate();
  RegisterUIPanelWinTemplate();
}
