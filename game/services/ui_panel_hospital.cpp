// The hospital (see ui_panel_hospital.h).
//
// Index:
//   [layout]     the "UIPanelHospital" template
//   [behaviour]  opening, the two states, the heal
#include "game/services/ui_panel_hospital.h"

#include "engine/core/log.h"
#include "engine/scene/templates.h"
#include "engine/ui/build.h"
#include "game/core/event_manager.h"
#include "game/core/i18n_data_manager.h"
#include "game/core/sound_manager.h"
#include "game/services/services_look.h"
#include "game/survival/save_data_manager.h"
#include "game/ui/dialog_layout.h"

// ---------------------------------------------------------------------------
// [layout]
// ---------------------------------------------------------------------------

namespace {

using namespace vt::ui;

// Builds the panel under the given parent and returns it switched off. The object names given here
// are also the paths that Awake binds, so a control renamed or moved here needs the same change
// there.
vt::GameObject* BuildUIPanelHospital(vt::GameObject* parent) {
  vt::GameObject& panel = dialog::BuildUnder(parent, [](vt::GameObject& host) -> vt::GameObject& {
    return AddPanel(host, {.name = UIPanelHospital::kTemplate, .sprite = "ui_panel", .box = {760, 820}});
  });
  vt::GameObject& root = *panel.Find("tran_root");
  dialog::AddTextLabel(root, "ui.panel.hospital.01", {.name = "lbl_title", .size = 48, .color = ServicesLook::kInk,
                                                      .anchor = kTopCenter, .box = {480, 72}, .pos = {0, -36}});
  AddButton(root, {.name = "btn_close", .sprite = "icon_close", .type = vt::Image::Type::Simple, .anchor = kTopRight,
                   .box = {88, 88}, .pos = {-20, -20}});
  AddImage(root, {.name = "img_building", .sprite = "map_hospital", .type = vt::Image::Type::Simple, .raycast = false,
                  .preserveAspect = true, .anchor = kTopCenter, .box = {300, 240}, .pos = {0, -120}});
  AddLabel(root, {.name = "lbl_desc", .size = 34, .color = ServicesLook::kInk, .wrap = true, .anchor = kTopCenter,
                  .box = {660, 190}, .pos = {0, -384}});
  // The button's caption child comes as "lbl"; it is renamed below because Awake looks it up as
  // "lbl_btn_txt".
  vt::Button& proceed = dialog::AddTextButton(root, "ui.panel.hospital.04",
                                              {.name = "btn_proceed", .sprite = "ui_button_primary",
                                               .pressedSprite = "ui_button_primary_pressed", .textSize = 36,
                                               .textColor = dialog::OnPrimary(), .anchor = kBottomCenter,
                                               .box = {440, 120}, .pos = {0, 48}});
  // The caption is set by Refresh, as the panel's own field.
  proceed.gameObject().Find("lbl")->setName("lbl_btn_txt");
  // Added once the children exist, since Awake finds them by path.
  panel.AddComponent<UIPanelHospital>();
  panel.SetActive(false);
  return &panel;
}

}  // namespace

void RegisterUIPanelHospitalTemplate() {
  vt::Templates::Register(UIPanelHospital::kTemplate, BuildUIPanelHospital,
                          {"ui_panel", "icon_close", "map_hospital", "ui_button_primary", "ui_button_primary_pressed"});
}

// ---------------------------------------------------------------------------
// [behaviour]
// ---------------------------------------------------------------------------

void UIPanelHospital::Awake() {
  // The background sits beside tran_root, not under it, and is the one bound control that the
  // builder above does not add itself.
  btn_mask = Bind<vt::Button>("img_mask");
  btn_close = Bind<vt::Button>("tran_root/btn_close");
  btn_proceed = Bind<vt::Button>("tran_root/btn_proceed");
  lbl_btn_txt = Bind<vt::Label>("tran_root/btn_proceed/lbl_btn_txt");
  lbl_desc = Bind<vt::Label>("tran_root/lbl_desc");
}

void UIPanelHospital::OnShow(const vt::Args&) {
  BindClick(*btn_mask, [this] { Hide(); });
  BindClick(*btn_close, [this] { Hide(); });
  Refresh();
}

// Chooses between the offer and the used state from the run record alone. It runs on each opening
// and again on a language change, so it must stay repeatable.
void UIPanelHospital::Refresh() {
  const i18nDataManager& texts = i18nDataManager::Instance();
  const auto& run = SaveDataManager::Instance().data;
  // Having no run counts as a used visit, so the button never stands there with nobody to heal.
  if (!run || run->hospital_used) {
    lbl_desc->setText(texts.GetText("ui.panel.hospital.05"));
    btn_proceed->gameObject().SetActive(false);
    return;
  }
  lbl_btn_txt->setText(texts.GetText("ui.panel.hospital.04"));
  lbl_desc->setText(texts.GetText("ui.panel.hospital.03"));
  // An earlier call may have hidden the button, so this branch has to switch it back on.
  btn_proceed->gameObject().SetActive(true);
  BindClick(*btn_proceed, [this] { Proceed(); });
}

void UIPanelHospital::Proceed() {
  SaveDataManager& saves = SaveDataManager::Instance();
  // A second tap while the panel shrinks away must not heal again.
  if (!shown() || !saves.data || saves.data->hospital_used) return;
  // This reference points into the run record. It is not used after the event below, whose
  // listeners may drop that record; later lines go through saves.data again.
  auto& status = saves.data->playerStatus;
  status.hp = status.max_hp;
  // Posted after hp is written, so a listener that reads the record finds the full value.
  EventManager::Instance().PostEvent(GameEventType::Heal);
  // A Heal listener may have ended the run.
  if (!saves.data) return;
  saves.data->hospital_used = true;
  // One write covers both changes. Saved before the flag was set, the record would hold full
  // health and still offer the visit.
  saves.Save();
  vt::log::info("services", "hospital: healed to " + std::to_string(saves.data->playerStatus.hp));
  // The sound manager may be absent; the heal then completes silently.
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(SfxType::Heal);
  // The used state is not drawn here, because the next opening calls Refresh.
  Hide();
}
