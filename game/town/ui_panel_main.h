// UIPanelMain: the town's heads-up display. Day and hour, health and
// satiety, the day's weather, money, the shard counter, the bag and settings
// buttons and the information card (MainInfoPanel) with its detail button.
// A full-screen panel without pop-in: shown with the town map, hidden while
// the player is inside a trash bin.
//
// While shown it follows the bus: HourPass, Damaged, SatietyLose, ItemUsed,
// GoodsGot and Heal refresh the status; MoneyChanged the money;
// WeekDayRewardShardShow plays the shard counter; TutorialComplete shows the
// settings button (hidden while the profile's tutorial is not complete).
//
// Low health or satiety (below a third of its ceiling) shows its value in
// the warning red on a dark plate (the red reads 4.6:1 there), and since
// colour alone does not reach everyone a warning mark beside it pulses
// (it stands still when the player asked for reduced motion).
//
// The shard counter: shard_root fades in (0.2 s); 1.6 s later its scale is
// punched (unless the player reduced motion) and lbl_shard shows the new
// total; 1 s after that it fades out (0.3 s) and hides. Those delays are not
// bound to the panel's object, since a deactivated owner would drop them and
// leave the old total on screen after the player comes back from a bin; they
// are dropped when the panel object is destroyed. shard_root stays where the
// layout puts it: the day indicator flies its shard effect there.
//
// ShowLayoutOverPanel lends the money block to a panel drawn on top (the
// grocery, the library): the main panel is drawn at order 100 and the money
// moves to the top-right corner; the settings button, the information card
// and the bag button step aside meanwhile, so nothing of the HUD covers the
// borrowing panel or takes its taps. CancelOverLayout gives it all back.
//
// Depends on: game/ui (UIPanelBase, UIManager), main_info_panel.h,
// main_panel_texts.h, game/survival (records, day rewards), engine/tween.
#pragma once

#include <cstdint>

#include "engine/time/routines.h"
#include "engine/ui/bind.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/ui/ui_panel_base.h"

class MainInfoPanel;

class UIPanelMain : public UIPanelBase {
 public:
  static constexpr const char* kTemplate = "UIPanelMain";
  static constexpr int kLentSortingOrder = 100;
  // Where the money block sits: its own place, and lent to a panel on top.
  static constexpr vt::Vec2 kMoneyPos{168, -132};
  static constexpr vt::Vec2 kMoneyLentPos{-290, -224};
  static constexpr float kShardInSeconds = 0.2f;
  static constexpr float kShardPunchDelay = 1.6f;
  static constexpr float kShardPunchSeconds = 0.2f;
  // Ten swings within the punch; the tween counts swings per second.
  static constexpr int kShardPunchSwings = 50;
  static constexpr float kShardOutDelay = 1.0f;
  static constexpr float kShardOutSeconds = 0.3f;

  UIPanelMain() : UIPanelBase({.popup = false, .backCloses = false}) {}

  vt::ui::Ref<vt::Button> btn_detail;
  vt::ui::Ref<MainInfoPanel> mainInfoPanel;
  vt::ui::Ref<vt::Button> btn_setting;
  vt::ui::Ref<vt::Button> btn_bagpack;
  vt::ui::Ref<vt::Label> lbl_time;
  vt::ui::Ref<vt::Label> lbl_hp;
  vt::ui::Ref<vt::Label> lbl_satiety;
  vt::ui::Ref<vt::Image> img_weather;
  vt::ui::Ref<vt::Label> lbl_money;
  vt::ui::Ref<vt::RectTransform> tran_money;
  vt::ui::Ref<vt::CanvasGroup> shard_root;
  vt::ui::Ref<vt::Label> lbl_shard;
  // The low-value marks beside health and satiety.
  vt::ui::Ref<vt::RectTransform> img_hp_low;
  vt::ui::Ref<vt::RectTransform> img_satiety_low;
  int32_t origin_sorting_order = 0;

  void Awake() override;
  void OnDestroy() override;

  void ShowLayoutOverPanel();
  void CancelOverLayout();

  void RefreshStatus();
  void RefreshMoney();
  // The counter animation of a week-day shard reward.
  void ShowShardReward();
  // The shard counter's pending delays (the punch, then the fade-out); an
  // empty handle when that step is not waiting.
  vt::RoutineHandle shardPunchDelay() const { return shard_punch_; }
  vt::RoutineHandle shardOutDelay() const { return shard_out_; }
  // Whether the money block is lent now.
  bool lent() const { return lent_; }

 protected:
  void OnShow(const vt::Args& args) override;
  void OnHide() override;
  void OnLanguageChanged() override;

 private:
  void SetData();
  void RefreshSettingButton();
  void MarkLow(vt::RectTransform& mark, bool low);
  void StopShardDelays();
  void SetDetailArrow();

  vt::RoutineHandle shard_punch_;
  vt::RoutineHandle shard_out_;
  bool lent_ = false;
};

// Registers the "UIPanelMain" template.
void RegisterUIPanelMainTemplate();
