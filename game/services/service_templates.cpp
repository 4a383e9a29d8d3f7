// The town services' templates (see service_templates.h).
#include "game/services/service_templates.h"

#include "game/services/ui_panel_grocery.h"
#include "game/services/ui_panel_hospital.h"
#include "game/services/ui_panel_inn.h"
#include "game/services/ui_panel_recycling.h"

// Runs the register function of each town service panel in turn, so one call makes the recycling,
// grocery, hospital and inn templates known.
void RegisterServiceTemplates() {
  RegisterUIPanelRecyclingTemplate();
  RegisterUIPanelGroceryTemplate();
  RegisterUIPanelHospitalTemplate();
  RegisterUIPanelInnTemplate();
}
