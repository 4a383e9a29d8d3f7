// The reward confirmation (see ui_panel_ad_ensure.h).
//
// Index:
//   [layout]     the "UIPanelAdEnsure" template
//   [behaviour]  the buttons
#include "game/services/ui_panel_ad_ensure.h"

#include <any>

#include "engine/scene/templates.h"
#include "engine/ui/build.h"
#include "game/ui/dialog_layout.h"

// ---------------------------------------------------------------------------
// [layout]
// ---------------------------------------------------------------------------

namespace {

// Builds, registers and drives the dialog that stands between an offer and its video. The builder
// creates the tree and leaves it inactive, and Awake later finds the buttons by their path in that
// tree. OnShow stores the caller's action in confirm_ and wires the buttons, and "yes" is the one
// button that runs it. The object names in the builder and the paths in Awake must therefore
// change together.
vt::GameObject* BuildUIPanelAdEnsure(vt::GameObject* parent) {
  vt::GameObject& panel = dialog::BuildUnder(parent, [](vt::GameObject& host) -> vt::GameObject& {
    return vt::ui::AddPanel(host, {.name = UIPanelAdEnsure::kTemplate, .sprite = "ui_panel", .box = {760, 620}});
  });
  vt::GameObject& root = *panel.Find("tran_root");
  vt::ui::AddImage(root, {.name = "img_icon", .sprite = "icon_ad", .type = vt::Image::Type::Simple, .raycast = false,
                          .preserveAspect = true, .anchor = vt::ui::kTopCenter, .box = {128, 128}, .pos = {0, -40}});
  dialog::AddTextLabel(root, "ui.panel.adensure.01", {.name = "lbl_desc", .size = 36, .color = dialog::Ink(),
                                                      .wrap = true, .anchor = vt::ui::kTopCenter, .box = {640, 200},
                                                      .pos = {0, -190}});
  // The two buttons are 320 wide with centres 350 apart (-175 and 175), which leaves a gap of 30
  // between them.
  dialog::AddTextButton(root, "ui.panel.adensure.03", {.name = "btn_no", .sprite = "ui_button_plain",
                                                       .pressedSprite = "ui_button_plain_pressed", .textSize = 36,
                                                       .textColor = dialog::Ink(), .anchor = vt::ui::kBottomCenter,
                                                       .box = {320, 112}, .pos = {-175, 56}});
  dialog::AddTextButton(root, "ui.panel.adensure.02", {.name = "btn_yes", .sprite = "ui_button_primary",
                                                       .pressedSprite = "ui_button_primary_pressed", .textSize = 36,
                                                       .textColor = dialog::OnPrimary(), .anchor = vt::ui::kBottomCenter,
                                                       .box = {320, 112}, .pos = {175, 56}});
  // The component goes on last, when the children that Awake binds by path already exist.
  panel.AddComponent<UIPanelAdEnsure>();
  panel.SetActive(false);
  return &panel;
}

}  // namespace

void RegisterUIPanelAdEnsureTemplate() {
  // The list repeats the sprite names used in the builder above, so a sprite added there belongs
  // here too.
  vt::Templates::Register(UIPanelAdEnsure::kTemplate, BuildUIPanelAdEnsure,
                          {"ui_panel", "icon_ad", "ui_button_plain", "ui_button_plain_pressed", "ui_button_primary",
                           "ui_button_primary_pressed"});
}

// ---------------------------------------------------------------------------
// [behaviour]
// ---------------------------------------------------------------------------

void UIPanelAdEnsure::Awake() {
  btn_yes = Bind<vt::Button>("tran_root/btn_yes");
  btn_no = Bind<vt::Button>("tran_root/btn_no");
  // The mask is a direct child of the panel, outside tran_root, so its path has no prefix.
  btn_mask = Bind<vt::Button>("img_mask");
}

void UIPanelAdEnsure::OnShow(const vt::Args& args) {
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a wrong
  // argument is treated like a missing one.
  const auto* action = args.empty() ? nullptr : std::any_cast<std::function<void()>>(&args[0]);
  // Assigned on both paths, so an action left from an earlier opening cannot run in this one.
  confirm_ = action ? *action : nullptr;
  BindClick(*btn_mask, [this] { Hide(); });
  BindClick(*btn_no, [this] { Hide(); });
  BindClick(*btn_yes, [this] {
    // A second tap while the dialog shrinks away must not run it again.
    if (!shown()) return;
    // The copy keeps the running function alive even if the action reopens this dialog and OnShow
    // replaces confirm_.
    std::function<void()> confirm = confirm_;
    // Calling an empty std::function throws, so an opening without an action skips straight to
    // Hide.
    if (confirm) confirm();
    Hide();
  });
}
