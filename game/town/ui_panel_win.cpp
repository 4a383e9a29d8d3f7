// The win panel (see ui_panel_win.h).
//
// Index:
//   [layout]     the "UIPanelWin" template
//   [behaviour]  the two buttons
#include "game/town/ui_panel_win.h"

#include <any>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/templates.h"
#include "engine/ui/build.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/ads/sdk_manager.h"
#include "game/core/sound_manager.h"
#include "game/flow/game_manager.h"
#include "game/ui/dialog_layout.h"

// ---------------------------------------------------------------------------
// [layout]
// ---------------------------------------------------------------------------

namespace {

using namespace vt::ui;

// Builds the panel hidden and returns it. The object names are a contract with Awake, which finds
// the two buttons by their paths under tran_root. Renaming btn_share or btn_restart here means
// changing the paths there.
vt::GameObject* BuildUIPanelWin(vt::GameObject* parent) {
  vt::GameObject& panel = dialog::BuildUnder(parent, [](vt::GameObject& host) -> vt::GameObject& {
    return AddPanel(host, {.name = UIPanelWin::kTemplate, .sprite = "ui_panel", .box = {780, 920}});
  });
  // Dereferenced without a check, so the object from dialog::BuildUnder must already hold a
  // tran_root. Everything below is laid out inside it.
  vt::GameObject& root = *panel.Find("tran_root");
  AddImage(root, {.name = "img_header", .sprite = "ui_panel_header", .raycast = false, .anchor = kStretchTop,
                  .box = {-48, 104}, .pos = {0, -24}});
  dialog::AddTextLabel(root, "ui.win.01", {.name = "lbl_title", .size = 52, .color = dialog::Ink(),
                                           .anchor = kTopCenter, .box = {640, 84}, .pos = {0, -34}});
  AddImage(root, {.name = "img_sun", .sprite = "weather_sunny", .type = vt::Image::Type::Simple, .raycast = false,
                  .preserveAspect = true, .anchor = kTopCenter, .box = {220, 220}, .pos = {0, -150}});
  dialog::AddTextLabel(root, "ui.win.02", {.name = "lbl_desc", .size = 34, .color = dialog::Ink(), .wrap = true,
                                           .anchor = kTopCenter, .box = {660, 230}, .pos = {0, -392}});
  // The reference is kept because the share icon is added as a child of this button. The two
  // buttons sit at x -180 and 180, so their centres are 360 apart. With a width of 330 each, that
  // leaves a gap of 30.
  vt::Button& share = dialog::AddTextButton(root, "ui.win.03",
                                            {.name = "btn_share", .sprite = "ui_button_primary",
                                             .pressedSprite = "ui_button_primary_pressed", .textSize = 36,
                                             .textColor = dialog::OnPrimary(), .anchor = kBottomCenter,
                                             .box = {330, 112}, .pos = {-180, 56}});
  AddImage(share.gameObject(), {.name = "img_share", .sprite = "icon_share", .type = vt::Image::Type::Simple,
                                .raycast = false, .preserveAspect = true, .anchor = kMidLeft, .box = {52, 52},
                                .pos = {22, 0}});
  dialog::AddTextButton(root, "ui.win.04", {.name = "btn_restart", .sprite = "ui_button_secondary",
                                            .pressedSprite = "ui_button_secondary_pressed", .textSize = 36,
                                            .textColor = dialog::Ink(), .anchor = kBottomCenter, .box = {330, 112},
                                            .pos = {180, 56}});
  // Added after the children, so they are in place whenever Awake looks them up.
  panel.AddComponent<UIPanelWin>();
  panel.SetActive(false);
  return &panel;
}

}  // namespace

void RegisterUIPanelWinTemplate() {
  // The list names each sprite the builder uses. A sprite added to the builder belongs here too.
  vt::Templates::Register(UIPanelWin::kTemplate, BuildUIPanelWin,
                          {"ui_panel", "ui_panel_header", "weather_sunny", "icon_share", "ui_button_primary",
                           "ui_button_primary_pressed", "ui_button_secondary", "ui_button_secondary_pressed"});
}

// ---------------------------------------------------------------------------
// [behaviour]
// ---------------------------------------------------------------------------

void UIPanelWin::Awake() {
  // Paths are relative to the panel. The buttons are under tran_root, while img_mask is looked up
  // directly on the panel.
  btn_share = Bind<vt::Button>("tran_root/btn_share");
  btn_restart = Bind<vt::Button>("tran_root/btn_restart");
  img_mask = Bind<vt::Image>("img_mask");
  tran_root = vt::ObjectRef(gameObject().Find("tran_root"));
}

void UIPanelWin::OnShow(const vt::Args&) {
  BindClick(*btn_restart, [this] {
    // Without a GameManager the restart is skipped, but the panel still hides, so the button can't
    // leave the player stuck on it.
    if (GameManager* flow = GameManager::Instance()) flow->GameRestart();
    Hide();
  });
  // Sharing doesn't hide the panel, so the player can still restart afterwards. The handler
  // captures nothing because it uses only globals.
  BindClick(*btn_share, [] {
    SDKManager::Instance().Share("");
    // The explicit std::string matters: std::any keeps the exact type it is given, and a bare
    // literal would be stored as a const char*.
    SDKManager::Instance().LogEvent({std::any(std::string("Win Share"))});
    vt::log::info("town", "Win Share");
  });
  // The sound is optional: with no SoundManager the panel still shows, silently.
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(SfxType::Win);
}
