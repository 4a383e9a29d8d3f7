// UIPanelTrashBin: the full-screen panel over the bin during a visit. No
// buttons (the screen belongs to the hand) and no back key. It shows the
// seconds left, an in-game clock running through the visit's six hours, the
// visit's health and satiety (a low one red and shaking), one marker per
// found bag, the hand-buff slots and floating texts; and it applies the
// visit's hourly effects.
//
// Show with one argument, the duration d in seconds (int32_t):
//   left_sec ← d; the clock at "<time_hour>:00"; no bag markers; the visit
//   takes its health and satiety (TrashBinDataManager::SetStatus); then the
//   countdown and the clock start, in that order, as periodic 1 s calls for d
//   seconds bound to the panel: ticks at 1 … d−1 (the countdown's first in
//   each second), and at d only the two end actions, before the scene's
//   time-up (scheduled after them). Then the seven handlers are registered.
// Clock tick: m = round-half-even(360/d × seconds passed), h = m / 60; a new h
//   applies one hour (OnHourPass); the label shows "<time_hour + h>:<mm>". The
//   end action shows the end time "HH:00" and applies the sixth hour. Hours
//   shown wrap at 24.
// OnHourPass: the weather's health effect and the hourly satiety loss on the
//   visit's copies (with floating numbers), TrashsingHourPass, a refresh.
// Hide: handlers off, timers stopped, shakes completed, labels back home,
//   floating texts gone, the panel deactivated.
//
// Layout (in ui_panel_trash_bin_layout.cpp): tran_top/{lbl_left_sec, lbl_time,
// hp/lbl_hp, satiety/lbl_satiety}, bag_indicators/0…4, buffIndicators/0…2.
//
// Depends on: game/ui/ui_panel_base.h, game/trash (visit data, the view's
// hand, BuffIndicator, DamagerEffect), game/survival (records, rules),
// engine/camera (the hand's screen point), engine/time/routines.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/time/routines.h"
#include "engine/tween/tween.h"
#include "engine/ui/bind.h"
#include "game/ui/ui_panel_base.h"

namespace vt {
class Label;
}  // namespace vt

class BuffIndicator;
class DamagerEffect;

class UIPanelTrashBin : public UIPanelBase {
 public:
  static constexpr const char* kTemplate = "UIPanelTrashBin";
  static constexpr int kBagMarkers = 5;
  static constexpr int kBuffSlots = 3;

  UIPanelTrashBin() : UIPanelBase({.popup = false, .backCloses = false}) {}

  void Awake() override;

  void RefreshStatusShow();
  void RefreshBagIndicators();
  void RefreshBuffShow();
  void OnHourPass();
  void ShowDamageFxText(int32_t val, bool isHp);
  void ShowRecFxText(int32_t val, bool isHp);
  void ShowFxText(const std::string& text, vt::Color color, vt::Vec2 worldPos);

  // The clock's text at `seconds` of a visit of d seconds from time_hour:
  // "6:18" during the ticks, "12:00" at d.
  static std::string ClockText(int32_t time_hour, int32_t d, int32_t seconds);
  // Whole in-game hours passed after `seconds` of a visit of d seconds.
  static int32_t HoursPassed(int32_t d, int32_t seconds);

  int32_t left_sec = 0;
  int32_t bag_cnt = 0;
  vt::RoutineHandle counting_cor;
  vt::RoutineHandle world_timer_cor;

 protected:
  void OnShow(const vt::Args& args) override;
  void OnHide() override;
  bool OnBack() override { return false; }

 private:
  void StartTimers();
  void OnClockTick();
  void OnClockEnd();
  // The floating text's template made under the panel at a canvas-local point.
  DamagerEffect* MakeFx(vt::Vec2 localPos);
  vt::Vec2 LocalOf(vt::Label& label);
  vt::Vec2 BelowStatus(bool isHp);
  vt::Vec2 HandLocal();
  void StopShakes();

  void OnClaimPreserveItem(const vt::Args& args);
  void OnGetBag(const vt::Args& args);
  void OnBreakBottlePicked(const vt::Args& args);
  void OnCollidEnemy(const vt::Args& args);
  void OnMushromGet(const vt::Args& args);
  void OnHandBackEnd(const vt::Args& args);
  void OnBigHandActivate(const vt::Args& args);
  // The floating text "<health> -v" at the hand, with the number at lbl_hp.
  void ShowHurt(int32_t v);

  vt::ui::Ref<vt::Label> lbl_left_sec;
  vt::ui::Ref<vt::Label> lbl_time;
  vt::ui::Ref<vt::Label> lbl_hp;
  vt::ui::Ref<vt::Label> lbl_satiety;
  std::vector<vt::ObjectRef> bag_indicators;
  std::vector<vt::ComponentRef<BuffIndicator>> buffIndicators;
  // Colours of the floating text (the template's DamagerEffect defaults).
  vt::Color clr_hp_{}, clr_rec_{};

  // The clock between its ticks.
  int32_t d_ = 0;
  float min_per_dur_ = 0;
  int32_t last_h_past_ = 0;
  int32_t time_hour_ = 6;

  vt::Tween shake_hp_, shake_satiety_;
  std::vector<vt::ObjectRef> fx_;
};

// Registers the "UIPanelTrashBin" and "DamagerEffect" templates.
void RegisterUIPanelTrashBinTemplate();
