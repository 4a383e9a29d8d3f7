// The inn (see ui_panel_inn.h).
//
// Index:
//   [layout]     the "UIPanelInn" template
//   [behaviour]  opening, the two states, the request
//   [rest]       the night itself, in its order
#include "game/services/ui_panel_inn.h"

#include "engine/core/log.h"
#include "engine/scene/templates.h"
#include "engine/ui/build.h"
#include "game/core/event_manager.h"
#include "game/core/i18n_data_manager.h"
#include "game/core/sound_manager.h"
#include "game/services/library_data_manager.h"
#include "game/services/reward_offer.h"
#include "game/services/services_look.h"
#include "game/survival/day_indicate_data_manager.h"
#include "game/survival/game_data_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/survival/world_time_manager.h"
#include "game/ui/dialog_layout.h"

// ---------------------------------------------------------------------------
// [layout]
// ---------------------------------------------------------------------------

namespace {

using namespace vt::ui;

// Builds the panel switched off. Awake finds the controls by the names given here, so names and
// nesting must match its paths.
vt::GameObject* BuildUIPanelInn(vt::GameObject* parent) {
  vt::GameObject& panel = dialog::BuildUnder(parent, [](vt::GameObject& host) -> vt::GameObject& {
    return AddPanel(host, {.name = UIPanelInn::kTemplate, .sprite = "ui_panel", .box = {760, 860}});
  });
  vt::GameObject& root = *panel.Find("tran_root");
  dialog::AddTextLabel(root, "ui.panel.inn.01", {.name = "lbl_title", .size = 48, .color = ServicesLook::kInk,
                                                 .anchor = kTopCenter, .box = {480, 72}, .pos = {0, -36}});
  AddButton(root, {.name = "btn_close", .sprite = "icon_close", .type = vt::Image::Type::Simple, .anchor = kTopRight,
                   .box = {88, 88}, .pos = {-20, -20}});
  AddImage(root, {.name = "img_building", .sprite = "map_inn", .type = vt::Image::Type::Simple, .raycast = false,
                  .preserveAspect = true, .anchor = kTopCenter, .box = {300, 240}, .pos = {0, -120}});
  AddLabel(root, {.name = "lbl_desc", .size = 32, .color = ServicesLook::kInk, .wrap = true, .anchor = kTopCenter,
                  .box = {660, 230}, .pos = {0, -380}});
  vt::GameObject& sleep = dialog::AddTextButton(root, "ui.panel.inn.03",
                                                {.name = "btn_sleep", .sprite = "ui_button_primary",
                                                 .pressedSprite = "ui_button_primary_pressed", .textSize = 36,
                                                 .textColor = dialog::OnPrimary(), .anchor = kBottomCenter,
                                                 .box = {480, 120}, .pos = {0, 48}})
                              .gameObject();
  // Moves the caption right to make room for the reward mark. In the 480 wide button it spans 116
  // to 456, while the mark takes 28 to 100.
  Place(*sleep.Find("lbl"), kMidRight, kPivotAtAnchor, {340, 100}, {-24, 0});
  AddImage(sleep, {.name = "ad_root", .sprite = "icon_ad", .type = vt::Image::Type::Simple, .raycast = false,
                   .preserveAspect = true, .anchor = kMidLeft, .box = {72, 72}, .pos = {28, 0}});
  // Stands on the same spot as ad_root. Fill switches on at most one of the two, so they do not
  // overlap on screen.
  AddImage(sleep, {.name = "share_root", .sprite = "icon_share", .type = vt::Image::Type::Simple, .raycast = false,
                   .preserveAspect = true, .anchor = kMidLeft, .box = {72, 72}, .pos = {28, 0}});
  panel.AddComponent<UIPanelInn>();
  panel.SetActive(false);
  return &panel;
}

}  // namespace

// The list names the sprites the builder uses; a sprite added there belongs here too.
void RegisterUIPanelInnTemplate() {
  vt::Templates::Register(UIPanelInn::kTemplate, BuildUIPanelInn,
                          {"ui_panel", "icon_close", "map_inn", "icon_ad", "icon_share", "ui_button_primary",
                           "ui_button_primary_pressed"});
}

// ---------------------------------------------------------------------------
// [behaviour]
// ---------------------------------------------------------------------------

void UIPanelInn::Awake() {
  btn_mask = Bind<vt::Button>("img_mask");
  btn_close = Bind<vt::Button>("tran_root/btn_close");
  btn_sleep = Bind<vt::Button>("tran_root/btn_sleep");
  lbl_desc = Bind<vt::Label>("tran_root/lbl_desc");
  // A mark that is not found leaves its reference unset, which is why Fill tests both before using
  // them.
  if (vt::GameObject* mark = vt::ui::BindObject(gameObject(), "tran_root/btn_sleep/ad_root")) ad_root = mark;
  if (vt::GameObject* mark = vt::ui::BindObject(gameObject(), "tran_root/btn_sleep/share_root")) share_root = mark;
}

void UIPanelInn::OnShow(const vt::Args&) {
  BindClick(*btn_mask, [this] { Hide(); });
  BindClick(*btn_close, [this] { Hide(); });
  Fill();
}

// Draws either the offer or the used state from the run record. It also serves language changes,
// so it sets texts, marks and button afresh each time.
void UIPanelInn::Fill() {
  const i18nDataManager& texts = i18nDataManager::Instance();
  const auto& run = SaveDataManager::Instance().data;
  // With no run loaded the night is shown as taken and cannot be requested.
  if (!run || run->inn_used) {
    lbl_desc->setText(texts.GetText("ui.panel.inn.04"));
    btn_sleep->gameObject().SetActive(false);
    return;
  }
  lbl_desc->setText(texts.GetText("ui.panel.inn.02"));
  const GetRewardWay way = IARewardWay(IA_ID);
  // Both marks are set on each call, so one left on by an earlier call goes off if the reward row
  // now asks for the other way.
  if (vt::GameObject* mark = ad_root.get()) mark->SetActive(way == GetRewardWay::RewardAd);
  if (vt::GameObject* mark = share_root.get()) mark->SetActive(way == GetRewardWay::Share);
  btn_sleep->gameObject().SetActive(true);
  BindClick(*btn_sleep, [this] { RequestRest(); });
}

// The reward can arrive after the panel or the run is gone. The callback therefore carries the
// run's generation number and a checked reference instead of a bare pointer to the panel.
void UIPanelInn::RequestRest() {
  const uint64_t run = SaveDataManager::Instance().runGeneration();
  vt::ComponentRef<UIPanelInn> self(this);
  // Nothing in the record changes here. The night is marked as used in Rest, so an offer that is
  // not completed leaves it available.
  OfferIAReward(IA_ID, [run, self] { Rest(run, self); });
}

// ---------------------------------------------------------------------------
// [rest]
// ---------------------------------------------------------------------------

namespace {

// An empty reference, the default of Rest's last parameter, or one whose panel is gone gives null,
// and then there is nothing to close.
void ClosePanel(const vt::ComponentRef<UIPanelInn>& panel) {
  if (UIPanelInn* inn = panel.get()) inn->Hide();
}

}  // namespace

// Static, so the earned night takes effect even when the panel no longer exists. The run is
// checked on entry and again after the steps that can end it.
void UIPanelInn::Rest(uint64_t run, vt::ComponentRef<UIPanelInn> panel) {
  SaveDataManager& saves = SaveDataManager::Instance();
  // A night offered in generation 3 and earned in generation 4 stops here, so a new run does not
  // receive the old run's rest.
  if (!saves.data || saves.runGeneration() != run) {
    vt::log::warning("services", "the inn's night was earned for a run that has ended; nothing happens");
    return;
  }
  // Stops the second of two offers that were both earned in the same run.
  if (saves.data->inn_used) {
    vt::log::warning("services", "the inn's night was already taken in this run; nothing more happens");
    return;
  }
  // Set before the first event goes out, so a rest started again from a listener meets the check
  // above.
  saves.data->inn_used = true;
  saves.data->playerStatus.hp = saves.data->playerStatus.max_hp;
  // The loss may end the run and take the record with it, so nothing reads saves.data again until
  // the check below.
  saves.DealSatietyLose(GameDataManager::Instance().GetSatietyLoseByTimePass(kRestHours));
  EventManager::Instance().PostEvent(GameEventType::Heal);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(SfxType::Heal);
  // A GameOver or Heal listener may have dropped or replaced the run.
  if (!saves.data || saves.runGeneration() != run) return;
  // PassTime reports a win through this variable.
  bool win = false;
  WorldTimeManager::Instance().PassTime(kRestHours, win);
  // Checked again after the clock has moved, because the rest of the method reads and saves this
  // run's record.
  if (!saves.data || saves.runGeneration() != run) return;
  // The flow marks the death when it handles GameOver; the satiety tells it
  // here as well, whoever listens.
  const bool dead = saves.data->dead || saves.data->playerStatus.satiety < 0;
  vt::log::info("services", std::string("inn: rested") + (dead ? ", and starved" : "") + (win ? ", and won" : ""));
  // A win counts only for a living player. With satiety at 0 the player is still alive and wins;
  // at -1 the night ends by the ordinary path below, win or not.
  if (win && !dead) {
    EventManager::Instance().PostEvent(GameEventType::Win);
    return;
  }
  // New offers are drawn before the save, so the written record already holds them along with the
  // health, the satiety and the used night.
  LibraryDataManager::Instace().RefreshLibraryGoods();
  saves.Save();
  ClosePanel(panel);
  // Comes after the save and the closing of the panel, and is skipped for a run that has just
  // ended in death.
  if (!dead) DayIndicateDataManager::Instance().CheckShow();
}
