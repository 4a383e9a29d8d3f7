// UIPanelBoard: the notice board: the tips of BoardTipsCfg one at a time,
// with next and previous buttons that wrap around at either end.
//
// The tips are read once, on the first opening of the panel object, in the
// language active then, and kept for the object's life; cur_idx is kept
// between openings too, so the board reopens on the tip last seen. An empty
// tips table shows an empty label and the buttons do nothing.
//
// Closing (btn_close, the dimmed background, the back key) posts
// TutorEnterCheck with TutorialProgress::PreStart.
//
// Depends on: game/ui/ui_panel_base.h, game/config (BoardTipsCfg),
// game/core/i18n_data_manager.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "engine/ui/selectable.h"
#include "game/ui/ui_panel_base.h"

class UIPanelBoard : public UIPanelBase {
 public:
  static constexpr const char* kTemplate = "UIPanelBoard";

  vt::ui::Ref<vt::Button> btn_close;
  vt::ui::Ref<vt::Button> btn_mask;
  vt::ui::Ref<vt::Label> lbl_tips;
  vt::ui::Ref<vt::Button> btn_next;
  vt::ui::Ref<vt::Button> btn_prev;

  int32_t cur_idx = 0;
  // Built on the first opening; empty before.
  std::optional<std::vector<std::string>> tips;

  void Awake() override;
  // lbl_tips = the tip at cur_idx (empty when there is none).
  void RefreshTips();
  void Next();
  void Prev();

 protected:
  void OnShow(const vt::Args& args) override;
  void OnHide() override;
};

// Registers the "UIPanelBoard" template.
void RegisterUIPanelBoardTemplate();
