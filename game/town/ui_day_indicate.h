// UIDayIndicate: the day banner. It drops in from the top of the screen when
// a day begins and when the town is first shown in a run
// (DayIndicateDataManager::CheckShow), shows the run's seven days as tiles
// (past days open, today's lock fading away, later days locked), moves the
// player's character marker from yesterday's tile to today's, sends the
// day's shards flying to the main panel's counter when the day brought some,
// and leaves by itself kLifeSeconds after it was shown.
//
// With the player's reduced motion the banner and the marker do not move:
// the banner fades in and out where it stays, the marker stands on today's
// tile once the banner is in; the timings are the same.
//
// Not a pop-up: it takes no taps and the back key passes it by. Show(args)
// ignores its arguments. Leave() is the animated way out the banner takes
// itself; Hide() (the panel manager's HideAll) takes it away at once.
//
// The shard flight (on WeekDayRewardShardShow while shown, kShardDelay
// later) goes from today's tile to the object named "shard_root" under the
// main panel (UIPanelMain), in the panel manager's fx_root. Without a main
// panel or its shard_root the flight is skipped with a log line.
//
// Depends on: game/ui (UIPanelBase, UIManager), game/town/item_day_indicator.h,
// game/town/fx_shard_reward.h, game/survival (run record), game/config
// (CharacterCfg), engine/ui, engine/tween, engine/time.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/time/routines.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/core/event_manager.h"
#include "game/town/item_day_indicator.h"
#include "game/ui/ui_panel_base.h"

class UIDayIndicate : public UIPanelBase {
 public:
  static constexpr const char* kTemplate = "UIDayIndicate";
  static constexpr int kDays = 7;
  static constexpr float kDropY = -425;
  static constexpr float kMoveSeconds = 0.3f;
  static constexpr double kLifeSeconds = 2.0;
  static constexpr double kShardDelay = 0.6;

  UIDayIndicate() : UIPanelBase({.popup = false, .backCloses = false}) {}

  vt::ui::Ref<vt::RectTransform> root;
  vt::ui::Ref<vt::CanvasGroup> cg_root;
  vt::ui::Ref<vt::RectTransform> rect_profile;
  vt::ui::Ref<vt::Image> img_profile_icon;
  std::vector<vt::ui::Ref<ItemDayIndicator>> itemDayIndicators;
  const char* pfb_shard_reward_fx = "FXShardReward";

  void Awake() override;
  // The banner's own way out: fade and rise, then Hide.
  void Leave();

  // The marker's anchored x over tile idx (idx clamped to the tiles).
  float TileX(int32_t idx) const;

 protected:
  void OnShow(const vt::Args& args) override;
  void OnHide() override;

 private:
  void OnDropped(int32_t day);
  void PlayShardFx();
  // The world position of the main panel's shard counter, if there is one.
  static std::optional<vt::Vec2> ShardCounterPosition();

  bool leaving_ = false;
  vt::RoutineHandle life_;
  EventManager::Subscription shard_show_;
};

// Registers the "UIDayIndicate" and "FXShardReward" templates, and connects
// the day indicator check to this panel.
void RegisterUIDayIndicateTemplate();
