// The bench. See ui_panel_chair.h.
//
// Index:
//   [layout]     the "UIPanelChair" template
//   [texts]      the nap button and the heal rate with the weather
//   [sleep]      asking, warning and sleeping
#include "game/services/ui_panel_chair.h"

#include <any>
#include <functional>
#include <optional>

#include "engine/core/log.h"
#include "engine/scene/templates.h"
#include "engine/ui/build.h"
#include "game/config/config_tables.h"
#include "game/core/const.h"
#include "game/core/event_manager.h"
#include "game/core/game_types.h"
#include "game/core/i18n_data_manager.h"
#include "game/services/library_data_manager.h"
#include "game/survival/config_tables.h"
#include "game/survival/day_indicate_data_manager.h"
#include "game/survival/game_data_manager.h"
#include "game/survival/save_data.h"
#include "game/survival/save_data_manager.h"
#include "game/survival/world_time_manager.h"
#include "game/ui/button_effect.h"
#include "game/ui/dialog_layout.h"
#include "game/ui/ui_manager.h"

// ---------------------------------------------------------------------------
// [layout]
// ---------------------------------------------------------------------------

namespace {

// Builds the bench panel, writes its two computed texts and carries out the sleep. A button calls
// RequestSleep, which measures the danger of the hours asked for and either goes straight to
// PerformSleep or hands it to the warning panel as a callback. PerformSleep applies health, then
// satiety, then the clock, and only afterwards looks at whether the run was won or lost. The run
// record in SaveDataManager is the state shared by these steps, and a handler of the events they
// post may change it in between.
const vt::Color kChairNight = vt::Color::hex(0x120d0d);  // the plate under the rate and weather text
const vt::Color kChairPaper = vt::Color::hex(0xfbf3e4);

// Creates the tree under tran_root, adds the component last so that Awake can find the children by
// path, and hands the panel back inactive. The label on the plate and the caption on btn_sleep get
// no text key here, because FillTexts writes them.
vt::GameObject* BuildUIPanelChair(vt::GameObject* parent) {
  vt::GameObject& panel = dialog::BuildUnder(parent, [](vt::GameObject& host) -> vt::GameObject& {
    return vt::ui::AddPanel(host, {.name = UIPanelChair::kTemplate, .sprite = "ui_panel", .box = {780, 900}});
  });
  vt::GameObject& root = *panel.Find("tran_root");
  vt::ui::AddImage(root, {.name = "img_header", .sprite = "ui_panel_header", .raycast = false,
                          .anchor = vt::ui::kStretchTop, .box = {-48, 104}, .pos = {0, -24}});
  dialog::AddTextLabel(root, "ui.chair.01", {.name = "lbl_title", .size = 48, .color = dialog::Ink(),
                                             .anchor = vt::ui::kTopCenter, .box = {520, 80}, .pos = {0, -36}});
  vt::ui::AddButton(root, {.name = "btn_close", .sprite = "icon_close", .type = vt::Image::Type::Simple,
                           .anchor = vt::ui::kTopRight, .box = {88, 88}, .pos = {-14, -14}});
  vt::ui::AddImage(root, {.name = "img_sleep", .sprite = "icon_sleep", .type = vt::Image::Type::Simple,
                          .raycast = false, .preserveAspect = true, .anchor = vt::ui::kTopCenter, .box = {150, 150},
                          .pos = {0, -150}});
  vt::GameObject& plate = vt::ui::AddImage(root, {.name = "img_sub_title_bg", .color = kChairNight, .raycast = false,
                                                  .anchor = vt::ui::kTopCenter, .box = {680, 220}, .pos = {0, -316}})
                              .gameObject();
  vt::ui::AddLabel(plate, {.name = "lbl_sub_title", .size = 34, .color = kChairPaper, .wrap = true, .box = {-32, -24}});
  vt::Button& sleep = vt::ui::AddButton(root, {.name = "btn_sleep", .sprite = "ui_button_primary",
                                               .pressedSprite = "ui_button_primary_pressed",
                                               .anchor = vt::ui::kBottomCenter, .box = {560, 116}, .pos = {0, 196}});
  // The caption lies over the button, so it takes no raycasts and the tap reaches the button
  // itself.
  vt::ui::AddLabel(sleep.gameObject(), {.name = "lbl_sleep", .size = 38, .color = dialog::OnPrimary(),
                                        .box = {-24, -8}})
      .setRaycastTarget(false);
  sleep.gameObject().AddComponent<ButtonEffect>();  // its caption is filled in code, so it is built here
  // Both buttons are 116 high and their offsets differ by 140 (196 and 56), which leaves 24
  // between them.
  dialog::AddTextButton(root, "ui.chair.04", {.name = "btn_tmr", .sprite = "ui_button_secondary",
                                              .pressedSprite = "ui_button_secondary_pressed", .textSize = 38,
                                              .textColor = dialog::Ink(), .anchor = vt::ui::kBottomCenter,
                                              .box = {560, 116}, .pos = {0, 56}});
  panel.AddComponent<UIPanelChair>();
  panel.SetActive(false);
  return &panel;
}

}  // namespace

void RegisterUIPanelChairTemplate() {
  // These are the sprite names used in the builder. A sprite added there should be added here too.
  vt::Templates::Register(UIPanelChair::kTemplate, BuildUIPanelChair,
                          {"ui_panel", "ui_panel_header", "icon_close", "icon_sleep", "ui_button_primary",
                           "ui_button_primary_pressed", "ui_button_secondary", "ui_button_secondary_pressed"});
}

// ---------------------------------------------------------------------------
// [texts]
// ---------------------------------------------------------------------------

namespace {

// The weather's health per hour today (WeekCfg effect 11), if it has one.
std::optional<float> WeatherHpPerHour() {
  const std::optional<SaveData>& run = SaveDataManager::Instance().data;
  // With no run in progress the row for day 0 is used, so the text can still be built.
  const WeekCfg* week = WeekCfgMgr::Instance().GetDataByindex(run ? run->day_idx : 0);
  // A missing row gives no value rather than 0, and SubTitleText then leaves the weather line out.
  if (!week) return std::nullopt;
  return SurvivalCfg::FindEffect(week->effect, static_cast<int32_t>(SaveData::PlayerStatusType::HpPerH));
}

}  // namespace

// Formats from the inside out: the weather line and the rate become finished strings first, and
// both are then passed into the outer text.
std::string UIPanelChair::SubTitleText() {
  const i18nDataManager& texts = i18nDataManager::Instance();
  std::string weather;
  // Tests whether the effect is present, not its value, so an effect of 0 would still produce a
  // line.
  if (std::optional<float> v = WeatherHpPerHour()) {
    // The line break belongs to the weather string, so a day without the effect adds no blank line
    // under the rate.
    weather = "\n" + texts.GetText("sleep.weather.tips", {Const::ToHex(Const::UNI_RED), *v});
  }
  const float rate = GameDataManager::Instance().GetSleepHealFactor();
  // The rate is formatted with one decimal before it goes in, so 2.5 reads "2.5" and 3 reads
  // "3.0". If formatting yields no value, the rate is left empty.
  const std::string rateText = i18nDataManager::Format("{0:0.0}", {rate}).value_or("");
  return texts.GetText("ui.chair.02", {rateText, weather});
}

// Rebuilds both texts from current values. It is called on opening and on a language change, since
// neither label has a text key set in the builder.
void UIPanelChair::FillTexts() {
  lbl_sleep->setText(i18nDataManager::Instance().GetText("ui.chair.03", {kNapHours}));
  lbl_sub_title->setText(SubTitleText());
}

void UIPanelChair::Awake() {
  btn_close = Bind<vt::Button>("tran_root/btn_close");
  btn_mask = Bind<vt::Button>("img_mask");
  btn_sleep = Bind<vt::Button>("tran_root/btn_sleep");
  btn_tmr = Bind<vt::Button>("tran_root/btn_tmr");
  lbl_sleep = Bind<vt::Label>("tran_root/btn_sleep/lbl_sleep");
  lbl_sub_title = Bind<vt::Label>("tran_root/img_sub_title_bg/lbl_sub_title");
}

void UIPanelChair::OnShow(const vt::Args&) {
  BindClick(*btn_close, [this] { Hide(); });
  BindClick(*btn_mask, [this] { Hide(); });
  // Both sleep buttons go through RequestSleep, and the flag only chooses the length, so neither
  // can skip the danger check.
  BindClick(*btn_sleep, [this] { RequestSleep(false); });
  BindClick(*btn_tmr, [this] { RequestSleep(true); });
  FillTexts();
}

void UIPanelChair::OnLanguageChanged() { FillTexts(); }

// Also runs after an ordinary sleep, through the Hide at the end of PerformSleep. A winning sleep
// returns before that call, so it does not post this event.
void UIPanelChair::OnHide() {
  EventManager::Instance().PostEvent(GameEventType::TutorEnterCheck, {TutorialProgress::FocusBoard});
}

// ---------------------------------------------------------------------------
// [sleep]
// ---------------------------------------------------------------------------

void UIPanelChair::RequestSleep(bool untilTomorrow) {
  // A second tap while the bench shrinks away after a sleep must not sleep again.
  if (!shown()) return;
  // These hours serve the danger check only. PerformSleep works out its own when it runs.
  const int32_t hours = untilTomorrow ? WorldTimeManager::Instance().HourTillTommorrow() : kNapHours;
  // A result of -1 means no danger was found. Any other value is a code that is passed on to the
  // warning panel.
  const int32_t danger = GameDataManager::Instance().DangerDetect(hours, true);
  if (danger == -1) {
    PerformSleep(untilTomorrow);
    return;
  }
  // Without a manager the question cannot be asked, so the dangerous sleep is refused rather than
  // carried out unannounced.
  UIManager* ui = UIManager::Instance();
  if (!ui) {
    vt::log::error("ui", "UIPanelChair: the sleep is dangerous, but there is no panel manager to ask through");
    return;
  }
  // The callback may run after the bench object is gone, so it holds a reference it can test. A
  // captured this would dangle in that case.
  vt::ObjectRef self(&gameObject());
  std::function<void()> sleep = [self, untilTomorrow] {
    vt::GameObject* obj = self.get();
    // Calls PerformSleep and not RequestSleep, because asking again would find the same danger and
    // reopen the warning. If the object or its component is gone, nothing happens.
    if (UIPanelChair* chair = obj ? obj->GetComponent<UIPanelChair>() : nullptr) chair->PerformSleep(untilTomorrow);
  };
  ui->ShowUI(UIPanelType::UIPanelWarning, {danger, WarningDetectAction::Sleep, sleep});
}

// Reached either directly from RequestSleep or later from the warning's callback, so it makes no
// assumption about how long ago the request was made and checks the run record for itself.
void UIPanelChair::PerformSleep(bool untilTomorrow) {
  SaveDataManager& saves = SaveDataManager::Instance();
  if (!saves.data) {
    vt::log::warning("ui", "UIPanelChair: no run to sleep in");
    return;
  }
  const GameDataManager& rules = GameDataManager::Instance();
  WorldTimeManager& clock = WorldTimeManager::Instance();
  const int32_t hours = untilTomorrow ? clock.HourTillTommorrow() : kNapHours;
  // Heal and weather are added up before either is applied, so the player gets one net change. For
  // example, 12 from sleep and -6 from weather give a single Heal(6), while 12 and -18 give
  // DealHealthInfect(-6).
  const int32_t change = rules.GetSleepHeal(hours) + rules.GetHealthInfectByTimePass(hours);
  // A net change of exactly 0 takes this branch too, so Heal is only called with a positive
  // amount.
  if (change <= 0) {
    saves.DealHealthInfect(change);
  } else {
    saves.Heal(change);
  }
  saves.DealSatietyLose(rules.GetSatietyLoseByTimePass(hours));
  // Posted whichever branch ran above, so listeners must not take it as proof that health went up.
  EventManager::Instance().PostEvent(GameEventType::Heal);
  // Handed to the clock call below, which reports through it whether this sleep finished the run.
  bool win = false;
  if (untilTomorrow) {
    clock.PassDay(win);
  } else {
    clock.PassTime(kNapHours, win);
  }
  // The game-over handling marks the record while the fatal post runs.
  const bool dead = saves.data && saves.data->dead;
  vt::log::info("ui", "UIPanelChair: slept " + std::to_string(hours) + " hours" + (dead ? ", and died" : ""));
  // Both conditions count: a player who dies during the winning sleep gets no Win event and
  // continues to the ordinary ending below.
  if (win && !dead) {
    vt::log::info("ui", "UIPanelChair: the seventh day is over: Win");
    EventManager::Instance().PostEvent(GameEventType::Win);
    return;
  }
  LibraryDataManager::Instace().RefreshLibraryGoods();
  // Saved after the clock has moved and the library offers are refreshed, so the record is not
  // written from a half-finished sleep.
  saves.Save();
  Hide();
  // A win while alive has already returned above, so win can only be true here together with dead.
  // In practice the check runs when the player survived and the run goes on.
  if (!win && !dead) DayIndicateDataManager::Instance().CheckShow();
}
