// The in-run settings panel (see ui_panel_setting.h).
//
// Index:
//   [layout]     the "UIPanelSetting" template
//   [behaviour]  opening and the two buttons
#include "game/ui/ui_panel_setting.h"

#include "engine/core/log.h"
#include "engine/scene/templates.h"
#include "engine/ui/build.h"
#include "game/ui/dialog_layout.h"
#include "game/ui/ui_hooks.h"

// ---------------------------------------------------------------------------
// [layout]
// ---------------------------------------------------------------------------

namespace {

// Looked up from the panel's object in Awake, so it has to match where the builder below puts the
// rows: "tran_settings" directly under the pop-up's "tran_root".
constexpr const char* kRows = "tran_root/tran_settings";
// Given both to BuildSettingRows and to rows_.Bind, so the names written by the builder and those
// searched for by the binder cannot drift apart.
constexpr const char* kListName = "item_settings";

// Builds the whole tree first and adds the UIPanelSetting component last, because Awake finds its
// fields by path and needs the children in place. The panel is handed back inactive, so building
// it puts nothing on screen.
vt::GameObject* BuildUIPanelSetting(vt::GameObject* parent) {
  vt::GameObject& panel = dialog::BuildUnder(parent, [](vt::GameObject& host) -> vt::GameObject& {
    return vt::ui::AddPanel(host, {.name = UIPanelSetting::kTemplate, .sprite = "ui_panel", .box = {800, 1150}});
  });
  vt::GameObject& root = *panel.Find("tran_root");
  // On a stretched anchor the box width is added to the parent's: -48 leaves 24 free on either
  // side.
  vt::ui::AddImage(root, {.name = "img_header", .sprite = "ui_panel_header", .raycast = false,
                          .anchor = vt::ui::kStretchTop, .box = {-48, 104}, .pos = {0, -24}});
  dialog::AddTextLabel(root, "ui.setting.01", {.name = "lbl_title", .size = 48, .color = dialog::Ink(),
                                               .anchor = vt::ui::kTopCenter, .box = {600, 80}, .pos = {0, -36}});
  vt::GameObject& rows = vt::ui::AddElement(root, {.name = "tran_settings", .anchor = vt::ui::kStretchTop,
                                                   .box = {0, kSettingRowsHeight}, .pos = {0, -156}});
  BuildSettingRows(rows, kListName);
  // The two buttons are 340 wide and sit at x -185 and 185, 370 apart, which leaves a gap of 30
  // between them. Widening one means moving both.
  dialog::AddTextButton(root, "ui.setting.06", {.name = "btn_continue", .sprite = "ui_button_primary",
                                                 .pressedSprite = "ui_button_primary_pressed", .textSize = 36,
                                                 .textColor = dialog::OnPrimary(), .anchor = vt::ui::kBottomCenter,
                                                 .box = {340, 112}, .pos = {-185, 56}});
  dialog::AddTextButton(root, "ui.setting.07", {.name = "btn_exit", .sprite = "ui_button_secondary",
                                                 .pressedSprite = "ui_button_secondary_pressed", .textSize = 36,
                                                 .textColor = dialog::Ink(), .anchor = vt::ui::kBottomCenter,
                                                 .box = {340, 112}, .pos = {185, 56}});
  panel.AddComponent<UIPanelSetting>();
  panel.SetActive(false);
  return &panel;
}

}  // namespace

void RegisterUIPanelSettingTemplate() {
  // The list names what is loaded before the template counts as ready. A sprite newly used by the
  // builder or the setting rows belongs here too.
  vt::Templates::Register(UIPanelSetting::kTemplate, BuildUIPanelSetting,
                          {ItemSetting::kTemplate, "ui_panel", "ui_panel_header", "ui_button_primary",
                           "ui_button_primary_pressed", "ui_button_secondary", "ui_button_secondary_pressed",
                           kLanguageChoiceSprite, kLanguageChosenSprite});
}

// ---------------------------------------------------------------------------
// [behaviour]
// ---------------------------------------------------------------------------

void UIPanelSetting::Awake() {
  btn_continue = Bind<vt::Button>("tran_root/btn_continue");
  btn_exit = Bind<vt::Button>("tran_root/btn_exit");
  vt::GameObject* rows = gameObject().Find(kRows);
  // The rows are bound by SettingRows and not by Bind, so a failure has to be logged and reported
  // here by hand; NoteBindFailed is what makes the panel refuse to open. A missing container stops
  // the test before rows_.Bind would dereference it.
  if (!rows || !rows_.Bind(*rows, kListName)) {
    vt::log::error("ui", gameObject().name() + ": the settings rows are incomplete under " + kRows);
    NoteBindFailed();
    return;
  }
  // Copied only after rows_.Bind has succeeded, since that call fills the switches.
  item_settings = rows_.switches;
}

void UIPanelSetting::OnShow(const vt::Args&) {
  BindClick(*btn_continue, [this] { Hide(); });
  // Leaving is left entirely to the hook; the panel does not hide itself here. With no hook set,
  // the tap is logged and the panel stays open.
  BindClick(*btn_exit, [] {
    if (!UIHooks::returnToMenu) {
      vt::log::error("ui", "UIPanelSetting: no way back to the lobby is set (UIHooks::returnToMenu)");
      return;
    }
    UIHooks::returnToMenu();
  });
  // Done on every opening rather than once in Awake, so the switches are tied to the stored
  // settings afresh each time.
  rows_.SetData();
}
