// The danger warning (see ui_panel_warning.h).
//
// Index:
//   [layout]     the "UIPanelWarning" template
//   [behaviour]  the text and the buttons
#include "game/services/ui_panel_warning.h"

#include <any>

#include "engine/core/log.h"
#include "engine/scene/templates.h"
#include "engine/ui/build.h"
#include "game/config/config_tables.h"
#include "game/core/const.h"
#include "game/core/i18n_data_manager.h"
#include "game/survival/save_data.h"
#include "game/ui/dialog_layout.h"

// ---------------------------------------------------------------------------
// [layout]
// ---------------------------------------------------------------------------

namespace {

// The danger panel's body (ui_panel_dark). The message sits on a plain plate
// of the same colour, so the check of the screen can measure the red on it.
const vt::Color kWarningNight = vt::Color::hex(0x120d0d);
const vt::Color kWarningTitle = vt::Color::hex(0xf2b84b);  // sun, the palette's warning light
const vt::Color kWarningBody = vt::Color::hex(0xfbf3e4);   // paper

// Builds the panel and its children under the given parent and returns the panel, still inactive.
// The child names are a contract with Awake, which finds the label and the buttons by path, so a
// rename or a move here has to be repeated there.
vt::GameObject* BuildUIPanelWarning(vt::GameObject* parent) {
  vt::GameObject& panel = dialog::BuildUnder(parent, [](vt::GameObject& host) -> vt::GameObject& {
    return vt::ui::AddPanel(host, {.name = UIPanelWarning::kTemplate, .sprite = "ui_panel_dark", .box = {780, 660}});
  });
  // The result of Find is dereferenced unchecked, so the panel must already contain "tran_root" at
  // this point.
  vt::GameObject& root = *panel.Find("tran_root");
  dialog::AddTextLabel(root, "ui.panel.warning.01", {.name = "lbl_title", .size = 48, .color = kWarningTitle,
                                                     .anchor = vt::ui::kTopCenter, .box = {600, 80}, .pos = {0, -40}});
  vt::GameObject& plate = vt::ui::AddImage(root, {.name = "img_desc_bg", .color = kWarningNight, .raycast = false,
                                                  .anchor = vt::ui::kTopCenter, .box = {680, 300}, .pos = {0, -136}})
                              .gameObject();
  vt::ui::AddLabel(plate, {.name = "lbl_desc", .size = 36, .color = kWarningBody, .wrap = true, .box = {-20, -20}});
  // The two buttons share one row: each is 330 wide and centred 180 from the middle, so cancel
  // spans -345 to -15 and yes 15 to 345, leaving a gap of 30.
  dialog::AddTextButton(root, "ui.panel.warning.04", {.name = "btn_cancel", .sprite = "ui_button_plain",
                                                      .pressedSprite = "ui_button_plain_pressed", .textSize = 36,
                                                      .textColor = dialog::Ink(), .anchor = vt::ui::kBottomCenter,
                                                      .box = {330, 112}, .pos = {-180, 56}});
  dialog::AddTextButton(root, "ui.panel.warning.03", {.name = "btn_yes", .sprite = "ui_button_primary",
                                                      .pressedSprite = "ui_button_primary_pressed", .textSize = 36,
                                                      .textColor = dialog::OnPrimary(), .anchor = vt::ui::kBottomCenter,
                                                      .box = {330, 112}, .pos = {180, 56}});
  // Added after the children, so that every path Awake binds exists by the time it runs.
  panel.AddComponent<UIPanelWarning>();
  panel.SetActive(false);
  return &panel;
}

}  // namespace

void RegisterUIPanelWarningTemplate() {
  // The list repeats the five sprites named in the builder; a sprite added or changed there
  // belongs here too.
  vt::Templates::Register(UIPanelWarning::kTemplate, BuildUIPanelWarning,
                          {"ui_panel_dark", "ui_button_plain", "ui_button_plain_pressed", "ui_button_primary",
                           "ui_button_primary_pressed"});
}

// ---------------------------------------------------------------------------
// [behaviour]
// ---------------------------------------------------------------------------

namespace {

// An integer argument, boxed as int32_t or as one of the enumerations that
// stand for one; 0 when it is neither.
template <class Enum>
int32_t WarningIntArg(const vt::Args& args, size_t i) {
  if (i >= args.size()) return 0;
  // any_cast matches the exact stored type, so a number boxed as int64_t or as an unrelated
  // enumeration falls through to 0.
  if (const auto* v = std::any_cast<int32_t>(&args[i])) return *v;
  if (const auto* v = std::any_cast<Enum>(&args[i])) return static_cast<int32_t>(*v);
  return 0;
}

// Returns the callback only if it was boxed as std::function<void()>. A bare lambda inside the
// std::any keeps its own closure type and yields an empty function, so callers must wrap it first.
std::function<void()> ActionArg(const vt::Args& args, size_t i) {
  if (i >= args.size()) return nullptr;
  if (const auto* fn = std::any_cast<std::function<void()>>(&args[i])) return *fn;
  return nullptr;
}

std::string WarningRed(const std::string& text) { return Const::Colored(Const::UNI_RED, text); }

std::string ActionText(WarningDetectAction action) {
  const i18nDataManager& texts = i18nDataManager::Instance();
  switch (action) {
    case WarningDetectAction::Sleep: return WarningRed(texts.GetText("ui.panel.warning.05"));
    case WarningDetectAction::TrashGame: return WarningRed(texts.GetText("ui.panel.warning.06"));
    case WarningDetectAction::Eat: return WarningRed(texts.GetText("ui.panel.warning.07"));
    // Returned without the red markup, so the message's second argument is truly empty.
    default: return "";
  }
}

}  // namespace

std::string UIPanelWarning::WarningText(int32_t attribute, WarningDetectAction action) {
  const i18nDataManager& texts = i18nDataManager::Instance();
  const EffectCfg* effect = EffectCfgMgr::Instance().GetDataByID(attribute);
  // text key from EffectCfg.name
  const std::string name = effect ? texts.GetText(effect->name) : std::string();
  // Argument order matters to the text: the attribute's name comes first, the action second. For
  // attribute 3 and Eat, that is the name of effect 3 and then "ui.panel.warning.07", both red.
  return texts.GetText("ui.panel.warning.02", {WarningRed(name), ActionText(action)});
}

void UIPanelWarning::Awake() {
  btn_mask = Bind<vt::Button>("img_mask");
  lbl_desc = Bind<vt::Label>("tran_root/img_desc_bg/lbl_desc");
  btn_yes = Bind<vt::Button>("tran_root/btn_yes");
  btn_cancel = Bind<vt::Button>("tran_root/btn_cancel");
}

void UIPanelWarning::OnShow(const vt::Args& args) { SetData(args); }

void UIPanelWarning::SetData(const vt::Args& args) {
  // A wrong count is only logged. The readers below check bounds, so a missing argument becomes 0
  // or an empty callback, and extra ones are ignored.
  if (args.size() != 3) vt::log::warning("ui", "UIPanelWarning takes 3 arguments, given " + std::to_string(args.size()));
  // Attribute and action are kept as members because OnLanguageChanged rebuilds the text from them
  // without the original arguments.
  attribute_ = WarningIntArg<SaveData::PlayerStatusType>(args, 0);
  action_ = static_cast<WarningDetectAction>(WarningIntArg<WarningDetectAction>(args, 1));
  confirm_ = ActionArg(args, 2);
  lbl_desc->setText(WarningText(attribute_, action_));
  BindClick(*btn_mask, [this] { Hide(); });
  BindClick(*btn_cancel, [this] { Hide(); });
  BindClick(*btn_yes, [this] {
    // A second tap while the dialog shrinks away must not run it again.
    if (!shown()) return;
    // Copied to a local because the action may open this dialog again, and SetData would then
    // overwrite confirm_ while it was still running.
    std::function<void()> confirm = confirm_;
    // Hiding comes before the action, so the shown() check already stops further taps while the
    // action runs.
    Hide();
    if (confirm) confirm();
  });
}

// Only the text is rebuilt; the pending action and the button bindings stay as SetData left them.
void UIPanelWarning::OnLanguageChanged() { lbl_desc->setText(WarningText(attribute_, action_)); }
