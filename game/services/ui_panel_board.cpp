// The notice board. See ui_panel_board.h.
//
// Index:
//   [layout]     the "UIPanelBoard" template
//   [behaviour]  the tips and their paging
#include "game/services/ui_panel_board.h"

#include "engine/scene/templates.h"
#include "engine/ui/build.h"
#include "game/config/config_tables.h"
#include "game/core/event_manager.h"
#include "game/core/game_types.h"
#include "game/core/i18n_data_manager.h"
#include "game/ui/dialog_layout.h"

// ---------------------------------------------------------------------------
// [layout]
// ---------------------------------------------------------------------------

namespace {

// Builds the notice board and pages through its tips. The first OnShow copies the translated texts
// into tips, and cur_idx selects the one on display. Next and Prev move cur_idx and then call
// RefreshTips, which is the only place that writes the label. The builder's object names are the
// paths Awake binds, so the two must stay in step.
const vt::Color kNote = vt::Color::hex(0xfffaf0);  // the pinned note the tip is written on

vt::GameObject* BuildUIPanelBoard(vt::GameObject* parent) {
  vt::GameObject& panel = dialog::BuildUnder(parent, [](vt::GameObject& host) -> vt::GameObject& {
    return vt::ui::AddPanel(host, {.name = UIPanelBoard::kTemplate, .sprite = "ui_panel", .box = {780, 820}});
  });
  vt::GameObject& root = *panel.Find("tran_root");
  vt::ui::AddImage(root, {.name = "img_header", .sprite = "ui_panel_header", .raycast = false,
                          .anchor = vt::ui::kStretchTop, .box = {-48, 104}, .pos = {0, -24}});
  dialog::AddTextLabel(root, "ui.board.01", {.name = "lbl_title", .size = 48, .color = dialog::Ink(),
                                             .anchor = vt::ui::kTopCenter, .box = {520, 80}, .pos = {0, -36}});
  vt::ui::AddButton(root, {.name = "btn_close", .sprite = "icon_close", .type = vt::Image::Type::Simple,
                           .anchor = vt::ui::kTopRight, .box = {88, 88}, .pos = {-14, -14}});
  // The note is a plain coloured image without a sprite. It takes no raycasts, and the tip label
  // is made as its child, which is why Awake reaches the label through img_note.
  vt::GameObject& note = vt::ui::AddImage(root, {.name = "img_note", .color = kNote, .raycast = false,
                                                 .anchor = vt::ui::kTopCenter, .box = {660, 420}, .pos = {0, -160}})
                             .gameObject();
  // No text key is given here, because RefreshTips fills this label in code.
  vt::ui::AddLabel(note, {.name = "lbl_tips", .size = 38, .color = dialog::Ink(), .wrap = true, .box = {-56, -48}});
  dialog::AddTextButton(root, "ui.board.02", {.name = "btn_prev", .sprite = "ui_button_secondary",
                                              .pressedSprite = "ui_button_secondary_pressed", .textSize = 36,
                                              .textColor = dialog::Ink(), .anchor = vt::ui::kBottomCenter,
                                              .box = {320, 112}, .pos = {-175, 56}});
  dialog::AddTextButton(root, "ui.board.03", {.name = "btn_next", .sprite = "ui_button_primary",
                                              .pressedSprite = "ui_button_primary_pressed", .textSize = 36,
                                              .textColor = dialog::OnPrimary(), .anchor = vt::ui::kBottomCenter,
                                              .box = {320, 112}, .pos = {175, 56}});
  // Added once the tree is complete, since Awake looks up the buttons and the label inside it.
  panel.AddComponent<UIPanelBoard>();
  panel.SetActive(false);
  return &panel;
}

}  // namespace

void RegisterUIPanelBoardTemplate() {
  // The names listed are the sprites the builder uses, including both pressed states. Keep the
  // list matched to the builder.
  vt::Templates::Register(UIPanelBoard::kTemplate, BuildUIPanelBoard,
                          {"ui_panel", "ui_panel_header", "icon_close", "ui_button_primary",
                           "ui_button_primary_pressed", "ui_button_secondary", "ui_button_secondary_pressed"});
}

// ---------------------------------------------------------------------------
// [behaviour]
// ---------------------------------------------------------------------------

void UIPanelBoard::Awake() {
  btn_close = Bind<vt::Button>("tran_root/btn_close");
  btn_mask = Bind<vt::Button>("img_mask");
  lbl_tips = Bind<vt::Label>("tran_root/img_note/lbl_tips");
  btn_next = Bind<vt::Button>("tran_root/btn_next");
  btn_prev = Bind<vt::Button>("tran_root/btn_prev");
}

void UIPanelBoard::OnShow(const vt::Args&) {
  BindClick(*btn_close, [this] { Hide(); });
  BindClick(*btn_mask, [this] { Hide(); });
  // The optional separates "not read yet" from "read, but empty", so an empty table is not read
  // again at the next opening.
  if (!tips) {
    // Creates the empty vector that the loop below fills through the optional.
    tips.emplace();
    const i18nDataManager& texts = i18nDataManager::Instance();
    // text key from BoardTipsCfg.tips
    for (const auto& [id, row] : BoardTipsCfgMgr::Instance().Dict()) tips->push_back(texts.GetText(row.tips));
  }
  // Keeps the last position while it is still valid. With 5 tips the valid range is 0 to 4, so a
  // cur_idx of 5 goes back to 0. With no tips it becomes 0 as well, and RefreshTips then shows an
  // empty text.
  if (cur_idx < 0 || cur_idx >= static_cast<int32_t>(tips->size())) cur_idx = 0;
  RefreshTips();
  BindClick(*btn_next, [this] { Next(); });
  BindClick(*btn_prev, [this] { Prev(); });
}

void UIPanelBoard::RefreshTips() {
  // Checks the optional before its size, so a call before the first opening clears the label
  // instead of reading a vector that does not exist.
  const bool has = tips && cur_idx >= 0 && cur_idx < static_cast<int32_t>(tips->size());
  lbl_tips->setText(has ? (*tips)[static_cast<size_t>(cur_idx)] : std::string());
}

void UIPanelBoard::Next() {
  const int32_t count = tips ? static_cast<int32_t>(tips->size()) : 0;
  // Without this return an empty list would leave cur_idx at 0 and redraw for nothing.
  if (count == 0) return;
  // Wraps past the end: with 5 tips, 3 goes to 4, and 4 goes to 0 because 4 + 1 reaches the count.
  cur_idx = cur_idx + 1 >= count ? 0 : cur_idx + 1;
  RefreshTips();
}

void UIPanelBoard::Prev() {
  const int32_t count = tips ? static_cast<int32_t>(tips->size()) : 0;
  // The guard matters more here than in Next: with a count of 0 the wrap below would set cur_idx
  // to -1.
  if (count == 0) return;
  // Wraps before the start: with 5 tips, 0 goes to 4, and 4 goes to 3.
  cur_idx = cur_idx - 1 < 0 ? count - 1 : cur_idx - 1;
  RefreshTips();
}

// Posts on each hide, whatever closed the board, and leaves it to the event's listeners to decide
// whether the tutorial moves on.
void UIPanelBoard::OnHide() {
  EventManager::Instance().PostEvent(GameEventType::TutorEnterCheck, {TutorialProgress::PreStart});
}
