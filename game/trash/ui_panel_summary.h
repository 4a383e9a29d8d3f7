// UIPanelSummary: the found bag of a trash-bin visit. It shows one library
// good and lets the player keep it (into the bag, its effects at once, into
// the visit's totals) or sell it for a fifth of its recycling value.
//
// Show(args): [0] int32_t, the bag item id of the good.
//   lbl_name, lbl_desc  the good's localised name and description
//   lbl_attrs           one line per effect (AttrsText), on a dark plate so
//                       the game's warning red of a loss reads
//   lbl_price           the sale price, GetPreserveItemSellPrice(price)
//   btn_get             AddItem, ApplyEffect, Add2TotalDataById, Save, GoodsGot
//   btn_recycle         AddMoney(price), Save, MoneyChanged, the coin sound
// Either button sets `clicked`; only the first tap of an opening counts, so
// a quick second tap while the panel shrinks away never keeps or sells twice.
// The back key does nothing here: the bag waits for a choice.
//
// ShowCor(item_id) is the summary's way in: it shows the panel through the
// panel manager, waits (once a frame) until the player has chosen, then hides
// it. It also ends when the panel could not open or was closed some other
// way, so a visit can never hang on it, and skips an id that is no bag item
// (a draw that found nothing to offer answers -1).
//
// Depends on: game/ui/ui_panel_base.h, game/ui/ui_manager.h, game/config
// (bag items, effects), game/survival (save manager, rules),
// game/trash/summary_data_manager.h, game/core/sound_manager.h.
#pragma once

#include <cstdint>
#include <string>

#include "engine/time/routines.h"
#include "engine/ui/bind.h"
#include "game/ui/ui_panel_base.h"

namespace vt {
class Button;
class Image;
class Label;
}  // namespace vt
class BagItemCfg;

class UIPanelSummary : public UIPanelBase {
 public:
  static constexpr const char* kTemplate = "UIPanelSummary";

  vt::ui::Ref<vt::Label> lbl_name;
  vt::ui::Ref<vt::Label> lbl_desc;
  vt::ui::Ref<vt::Label> lbl_attrs;
  vt::ui::Ref<vt::Label> lbl_price;
  vt::ui::Ref<vt::Image> img_item_bg;
  vt::ui::Ref<vt::Image> img_item_icon;
  vt::ui::Ref<vt::Button> btn_get;
  vt::ui::Ref<vt::Button> btn_recycle;

  // The player has kept or sold the good of this opening.
  bool clicked() const { return clicked_; }
  // The good of this opening and what selling it pays.
  int32_t item_id() const { return item_id_; }
  int32_t sale_price() const { return price_; }

  void Awake() override;

  // The attribute lines of a good: per effect, in the table's order, the
  // effect's name, a space, "+" for a gain and floor(value); a loss in the
  // game's warning red; every line ends with "\n".
  static std::string AttrsText(const BagItemCfg& item);

  static vt::Routine ShowCor(int32_t item_id);

 protected:
  void OnShow(const vt::Args& args) override;
  bool OnBack() override { return true; }
  void OnLanguageChanged() override;

 private:
  void Fill();
  void Keep();
  void Sell();
  // A glow over the kept good, or coins rising from the price.
  void PlayKeepFx();
  void PlaySellFx();

  int32_t item_id_ = -1;
  int32_t price_ = 0;
  bool clicked_ = false;
};

// Registers the "UIPanelSummary" template.
void RegisterUIPanelSummaryTemplate();
