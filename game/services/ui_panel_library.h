// UIPanelLibrary: the library book shop. Four offer slots (bookShopItems, in
// slot order, see book_shop_item.h) drawn from the run record's
// library_data, a paid refresh and the close button. Opening, browsing,
// pinning and buying cost no in-game time.
//
// The paid refresh (btn_refresh): its price, floor(0.05 × the sum of the
// prices of every slot holding an offer, pinned ones included), is fixed when
// the button is redrawn and shown in lbl_refresh_price, in red when the
// money falls short. A press that cannot be paid does nothing; one that can
// redraws every slot not pinned (LibraryDataManager::RefreshLibraryGoods),
// writes the run record and redraws the views and the button.
//
// Show: the pop-in; esc_hide is set; the main panel lends its money display
// above this panel (main_layout_loan.h); the refresh button and the views are
// drawn; LibraryGoodsBought redraws both while open; TutorEnterCheck is
// posted with ExpandAttr. Hide (btn_back or the back key): the display is
// given back and TutorEnterCheck is posted with FocusChair.
//
// esc_hide: while false (the tutorial's attribute step over this panel) the
// back key does nothing here.
//
// Depends on: game/ui/ui_panel_base.h, book_shop_item.h, main_layout_loan.h,
// library_data_manager.h, game/survival (records, rules).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/label.h"
#include "engine/ui/selectable.h"
#include "game/services/book_shop_item.h"
#include "game/ui/ui_panel_base.h"

class UIPanelLibrary : public UIPanelBase {
 public:
  static constexpr const char* kTemplate = "UIPanelLibrary";
  static constexpr int kSlots = 4;

  std::vector<vt::ui::Ref<BookShopItem>> bookShopItems;
  vt::ui::Ref<vt::Button> btn_refresh;
  vt::ui::Ref<vt::Label> lbl_refresh_price;
  vt::ui::Ref<vt::Button> btn_back;
  bool esc_hide = true;

  void Awake() override;
  // Redraws every view from its slot (LibraryGoodsBought).
  void RefreshBookShopItems(const vt::Args& args);
  // Redraws the refresh button and fixes the price its press asks (LibraryGoodsBought).
  void RefreshRefreshBtn(const vt::Args& args);
  // The refresh price the button asks now.
  int32_t refreshPrice() const { return refresh_price_; }

 protected:
  void OnShow(const vt::Args& args) override;
  void OnHide() override;
  bool OnBack() override;
  void OnLanguageChanged() override { RefreshBookShopItems({}); }

 private:
  void PaidRefresh();
  int32_t refresh_price_ = 0;
};

// Registers the "UIPanelLibrary" template.
void RegisterUIPanelLibraryTemplate();
