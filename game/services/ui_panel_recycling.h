// UIPanelRecycling: the recycling station, where recyclables become money.
// Opening, browsing and selling cost no in-game time; only the bag and the
// money change.
//
// The list (content_root) holds every bag item of type RecyclingItem whose
// count is above 0, highest rarity first. A tap selects one: selected_root
// shows it with its unit price, and offers to sell one (btn_selected_sell) or
// all of the kind (btn_selected_sell_all, shown only when more than one is
// held). btn_sell_all sells every recyclable; lbl_sell_all_price shows what
// that brings, lbl_cur_money the money.
//
// Prices: floor(F × price) per item, F = GameDataManager::GetRecyclingFactor()
// read anew for every price, the product formed in 32-bit float; n items pay
// n × that unit price (the floor is per item). Every sale writes the run
// record and plays the coin sound.
//
// Closing posts TutorEnterCheck with FocusLibrary, whether or not the
// tutorial runs: the tutorial decides whether it applies.
//
// Without a run record the panel opens empty and sells nothing.
//
// Depends on: game/ui/ui_panel_base.h, recycling_item.h, game/survival
// (records, rules), game/core (bus, texts, sound), game/config (bag items).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"
#include "game/ui/ui_panel_base.h"

class UIPanelRecycling : public UIPanelBase {
 public:
  static constexpr const char* kTemplate = "UIPanelRecycling";

  vt::ui::Ref<vt::Label> lbl_subtitle;
  vt::ObjectRef content_root;
  vt::ui::Ref<vt::Label> lbl_cur_money;
  vt::ObjectRef selected_root;
  vt::ui::Ref<vt::Image> img_selected_icon;
  vt::ui::Ref<vt::Image> img_selected_bg;
  vt::ui::Ref<vt::Label> lbl_selected_name;
  vt::ui::Ref<vt::Label> lbl_selected_desc;
  vt::ui::Ref<vt::Button> btn_selected_sell;
  vt::ui::Ref<vt::Button> btn_selected_sell_all;
  vt::ui::Ref<vt::Label> lbl_selected_sell_price;
  vt::ui::Ref<vt::Label> lbl_selected_sell_cnt;
  vt::ui::Ref<vt::Label> lbl_selected_sell_all_price;
  vt::ui::Ref<vt::Label> lbl_selected_sell_all_cnt;
  vt::ui::Ref<vt::Button> btn_sell_all;
  vt::ui::Ref<vt::Label> lbl_sell_all_price;
  vt::ui::Ref<vt::Button> btn_back;

  // Bag item id of the selected recyclable; -1 for none.
  int32_t selected_id = -1;
  // The ids listed, in display order; rebuilt on every list refresh.
  std::vector<int32_t> ids;

  void Awake() override;

  // Rebuilds the list and the whole-bag total (ItemUsed).
  void Refresh(const vt::Args& args);
  // The money label (MoneyChanged).
  void RefreshMoney(const vt::Args& args);
  // args[0]: the selected bag item id (RecyclingItemSelected).
  void OnSelectItem(const vt::Args& args);
  void RefreshSelectedShow();
  void RefreshItems();
  // What the whole-bag sale would pay now.
  int32_t GetSellAllPrice() const;
  // What one item of bag item id sells for now.
  static int32_t UnitPrice(int32_t id);

 protected:
  void OnShow(const vt::Args& args) override;
  void OnHide() override;
  void OnLanguageChanged() override;

 private:
  void SellSelected();
  void SellSelectedAll();
  void SellAll();
  // Rings the tile of the selected item, and no other.
  void MarkSelectedTile();
};

// Registers the "UIPanelRecycling" template.
void RegisterUIPanelRecyclingTemplate();
