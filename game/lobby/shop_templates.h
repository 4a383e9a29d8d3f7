// The templates of the lobby's shop and equipment pop-ups, registered
// together: "UIPanelShopRdEquipmentGet" (the draw result, panel table row 19)
// and "ItemEquipment" (one stored item of the equipment page). Each lists
// every sprite its builder asks for, so loading it first makes its tree
// complete on arrival. The two pages themselves are built by the lobby
// panel's template (BuildMenuPageShop, BuildMenuPageEquipment), whose list
// takes ShopPageAssets() and EquipmentPageAssets().
//
// The flow calls this once at start-up, before the panel table's templates
// are loaded.
//
// Depends on: ui_panel_shop_rd_equipment_get.h, item_equipment.h.
#pragma once

void RegisterShopTemplates();
