// UIPanelShopRdEquipmentGet: the result of an equipment draw. Opened by the
// shop page through the panel manager with one argument, the drawn ids
// (std::vector<int32_t>, in draw order).
//
// Each opening shows one result tile (ShopRdItem) per drawn id, up to the
// ten tiles it has, hides the rest and the explanation pop-up, and pops the
// result card in (the dimmed mask to 0.7 in 0.3 s, the card from scale 0 with
// an out-back ease). A tapped tile posts ShopRdItemClick; while the panel is
// shown it answers by opening the ItemInfo pop-up beside that tile. The close
// button and the back key close it: the close button stops taking taps at
// once, so a second tap during the pop-out does nothing.
//
// Depends on: game/ui/ui_panel_base.h, shop_rd_item.h, item_info.h.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/bind.h"
#include "game/ui/ui_panel_base.h"

namespace vt {
class Button;
class Image;
}  // namespace vt
class ShopRdItem;
class ItemInfo;

class UIPanelShopRdEquipmentGet : public UIPanelBase {
 public:
  static constexpr const char* kTemplate = "UIPanelShopRdEquipmentGet";
  static constexpr int kResultViews = 10;

  std::vector<vt::ui::Ref<ShopRdItem>> shopRdItems;
  vt::ui::Ref<ItemInfo> itemInfo;
  vt::ui::Ref<vt::Image> img_mask;
  vt::ObjectRef panel_get;
  vt::ui::Ref<vt::Button> btn_close;

  void Awake() override;
  // Bus handler of ShopRdItemClick: [0] the id, [1] the tapped ShopRdItem.
  void OnShopRdItemClick(const vt::Args& args);

 protected:
  void OnShow(const vt::Args& args) override;
  void OnHide() override;
};

// Builds the panel's tree under parent (nullptr: as a root), hidden.
vt::GameObject* BuildUIPanelShopRdEquipmentGet(vt::GameObject* parent);
