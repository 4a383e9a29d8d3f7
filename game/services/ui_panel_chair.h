// UIPanelChair: the bench, where the player sleeps for free: a nap of
// kNapHours or until the next 06:00. lbl_sub_title tells how much health an
// hour of sleep restores and, on a day whose weather costs health, how much
// it costs ("ui.chair.02" with the rate as "0.0" and the weather line).
//
// A sleep request first asks the rules whether it would kill the player
// (GameDataManager::DangerDetect with the hours and the sleep flag); when it
// would, the danger warning asks first (UIPanelWarning with the code,
// WarningDetectAction::Sleep and the sleep to run), with the bench left open
// behind it. The sleep itself, in this order:
//   1. health: the sleep heal plus the weather change for the hours; Heal
//      when above 0, else DealHealthInfect (which may end the run);
//   2. satiety: DealSatietyLose for the hours (which may end the run);
//   3. posts Heal;
//   4. the clock: PassTime(kNapHours), or PassDay for the night's sleep;
//   5. won and alive: posts Win and leaves everything else to the flow (the
//      bench stays open, the record is not written here);
//   6. otherwise: redraws the library offers, writes the run record, closes
//      the bench and, unless the player died, runs the day indicator check.
// The night's length is read again when the sleep runs, so a sleep confirmed
// later still ends at 06:00.
//
// Closing (btn_close, the dimmed background, the back key, or after a sleep)
// posts TutorEnterCheck with TutorialProgress::FocusBoard.
//
// The heal-rate and weather texts sit on a dark plate: the weather line is in
// the game's warning red, which does not read on the light paper.
//
// Depends on: game/ui/ui_panel_base.h, game/survival (rules, clock, records,
// day indicator), game/services (warning, library offers), game/config.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/label.h"
#include "engine/ui/selectable.h"
#include "game/ui/ui_panel_base.h"

class UIPanelChair : public UIPanelBase {
 public:
  static constexpr const char* kTemplate = "UIPanelChair";
  static constexpr int32_t kNapHours = 6;

  vt::ui::Ref<vt::Button> btn_close;
  vt::ui::Ref<vt::Button> btn_mask;
  vt::ui::Ref<vt::Button> btn_sleep;
  vt::ui::Ref<vt::Button> btn_tmr;
  vt::ui::Ref<vt::Label> lbl_sleep;
  vt::ui::Ref<vt::Label> lbl_sub_title;

  void Awake() override;

  // The heal rate and weather text, as lbl_sub_title shows it.
  static std::string SubTitleText();
  // Asks for a sleep: at once when safe, through the warning otherwise.
  void RequestSleep(bool untilTomorrow);
  // Sleeps (see above). Without a run record it only logs.
  void PerformSleep(bool untilTomorrow);

 protected:
  void OnShow(const vt::Args& args) override;
  void OnHide() override;
  void OnLanguageChanged() override;

 private:
  void FillTexts();
};

// Registers the "UIPanelChair" template.
void RegisterUIPanelChairTemplate();
