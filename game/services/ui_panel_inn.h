// UIPanelInn: once per run, a night's rest earned with a rewarded video or a
// share (the reward row IA_ID of IARewardCfg says which; ad_root or
// share_root marks it on btn_sleep).
//
// While inn_used is false lbl_desc reads "ui.panel.inn.02" and btn_sleep asks
// for the reward (reward_offer.h); once used, lbl_desc reads "ui.panel.inn.04"
// and the button is hidden until the next run.
//
// The rest, run when the reward is earned, in this order:
//   1. inn_used = true;
//   2. hp = max_hp (set directly, as at the hospital);
//   3. DealSatietyLose with six hours' loss (may end the run: Starving; the
//      inn never warns);
//   4. Heal is posted;
//   5. WorldTimeManager::PassTime(6) — no weather damage, no danger check;
//   6. not won, or dead: LibraryDataManager::RefreshLibraryGoods(), the run
//      record written, the panel closes; then, alive and not won,
//      DayIndicateDataManager::CheckShow();
//   7. won and alive: Win is posted and the panel stays open (the win
//      handling takes over; the record is not written here).
// A rest earned for a run that has since been replaced, or for a night
// already taken, does nothing.
//
// btn_mask, btn_close and the back key close it.
//
// Depends on: game/ui/ui_panel_base.h, reward_offer.h, game/survival
// (records, rules, clock, day indicator), library_data_manager.h.
#pragma once

#include <cstdint>

#include "engine/ui/label.h"
#include "engine/ui/selectable.h"
#include "game/ui/ui_panel_base.h"

class UIPanelInn : public UIPanelBase {
 public:
  static constexpr const char* kTemplate = "UIPanelInn";
  // The reward row of the night.
  static constexpr int32_t IA_ID = 4;
  static constexpr int32_t kRestHours = 6;

  vt::ui::Ref<vt::Button> btn_mask;
  vt::ui::Ref<vt::Button> btn_close;
  vt::ui::Ref<vt::Button> btn_sleep;
  vt::ObjectRef ad_root;
  vt::ObjectRef share_root;
  vt::ui::Ref<vt::Label> lbl_desc;

  void Awake() override;

  // The rest itself, for the run of generation `run` (see above). The panel
  // closes through `panel` when it is given and still there.
  static void Rest(uint64_t run, vt::ComponentRef<UIPanelInn> panel = {});

 protected:
  void OnShow(const vt::Args& args) override;
  void OnLanguageChanged() override { Fill(); }

 private:
  void Fill();
  void RequestRest();
};

// Registers the "UIPanelInn" template.
void RegisterUIPanelInnTemplate();
