// UIPanelGrocery: the grocery, whose goods are earned, not bought: each of
// its GroceryItem views gives one bag item, once per run, for a rewarded
// video or a share (grocery_item.h). Opening costs no time.
//
// The goods stand in groceryItems/0 … /2: the warm lunch box (item 17, reward
// row 1), the bubble tea (18, row 2) and the biscuits (19, row 5); the reward
// table says which is earned how.
//
// Show: the pop-in; the main panel lends its money display above this panel
// (main_layout_loan.h); every view is redrawn; GoodsGot (a grant here, or a
// purchase in the library) redraws them again while the panel is open.
// Hide (btn_back, the background, the back key): the display is given back.
// The grocery posts no tutorial event.
//
// Depends on: game/ui/ui_panel_base.h, grocery_item.h, main_layout_loan.h.
#pragma once

#include <vector>

#include "engine/ui/selectable.h"
#include "game/services/grocery_item.h"
#include "game/ui/ui_panel_base.h"

class UIPanelGrocery : public UIPanelBase {
 public:
  static constexpr const char* kTemplate = "UIPanelGrocery";
  static constexpr int kGoods = 3;

  std::vector<vt::ui::Ref<GroceryItem>> groceryItems;
  vt::ui::Ref<vt::Button> btn_back;

  void Awake() override;
  // GoodsGot: redraws every view.
  void OnGoodsGet(const vt::Args& args);

 protected:
  void OnShow(const vt::Args& args) override;
  void OnHide() override;
  void OnLanguageChanged() override { OnGoodsGet({}); }
};

// Registers the "UIPanelGrocery" template.
void RegisterUIPanelGroceryTemplate();
