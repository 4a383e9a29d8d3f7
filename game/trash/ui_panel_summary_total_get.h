// UIPanelSummaryTotalGet: what a trash-bin visit brought, one tile
// (SummayTotalItem) per item with its count, until the player closes it.
//
// Show(args): [0] std::vector<std::pair<int32_t, int32_t>>, (bag item id,
// count) pairs. RefreshItems sorts them (SortTotal: by bag item type, then
// rarer first) and fills the tiles, which pop in one after another; closing
// never waits for them. btn_close, a tap on the dimmed background
// (btn_mask) and the back key all set `closed` and pop the panel out.
//
// ShowCor(args) shows the panel through the panel manager and waits (once a
// frame) until it is closed; the panel hides itself. It also ends when the
// panel could not open or was hidden some other way.
//
// Depends on: game/ui/ui_panel_base.h, game/ui/ui_manager.h,
// game/trash/summay_total_item.h, game/config (bag items).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/time/routines.h"
#include "engine/ui/bind.h"
#include "game/ui/ui_panel_base.h"

namespace vt {
class Button;
class RectTransform;
}  // namespace vt

class UIPanelSummaryTotalGet : public UIPanelBase {
 public:
  static constexpr const char* kTemplate = "UIPanelSummaryTotalGet";
  using Totals = std::vector<std::pair<int32_t, int32_t>>;

  vt::ui::Ref<vt::Button> btn_close;
  vt::ui::Ref<vt::Button> btn_mask;
  vt::ui::Ref<vt::RectTransform> content_root;
  // Shown when the visit brought nothing.
  vt::ui::Ref<vt::RectTransform> lbl_empty;

  // The player has closed the panel of this opening.
  bool closed() const { return closed_; }

  void Awake() override;
  void RefreshItems(Totals items);

  // By bag item type ascending, then rarity descending; ties keep their
  // order. Items missing from the table count as type 0, rarity 0.
  static void SortTotal(Totals& items);

  static vt::Routine ShowCor(vt::Args args);

 protected:
  void OnShow(const vt::Args& args) override;
  bool OnBack() override;
  void OnLanguageChanged() override;

 private:
  void Close();
  // Fills the tiles from items_ (already sorted).
  void FillTiles();
  // Each shown tile grows in after the one before it, with a sparkle.
  void PopTiles(size_t count);

  bool closed_ = false;
  Totals items_;
};

// Registers the "UIPanelSummaryTotalGet" template.
void RegisterUIPanelSummaryTotalGetTemplate();
