// The shop's and equipment page's templates (see shop_templates.h).
#include "game/lobby/shop_templates.h"

#include "engine/scene/templates.h"
#include "game/lobby/item_equipment.h"
#include "game/lobby/ui_panel_shop_rd_equipment_get.h"

// Registers the draw result's builder under its template name with the sprites to load for it,
// then has the equipment item register its own template.
void RegisterShopTemplates() {
  vt::Templates::Register(UIPanelShopRdEquipmentGet::kTemplate, BuildUIPanelShopRdEquipmentGet,
                          {"ui_panel", "icon_close", "ui_item_bg", "ui_tooltip", "ui_divider"});
  RegisterItemEquipmentTemplate();
}
