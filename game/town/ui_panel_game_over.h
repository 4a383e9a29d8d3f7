// UIPanelGameOver: the end of a run that ran out of health or satiety. It
// names the cause and the day, and offers one revive per run.
//
// Show(args), one element: the DeathReason (or its int32_t). lbl_desc reads
// "ui.gameover.02" filled with the reason's name (DeathReasonCfg) and the
// day's name (WeekCfg of the run's day_idx), each in the game's warning red;
// the body is the dark danger panel, so the red reads. A day that passes
// while the panel is up (the sleep that starved the player turns the clock
// after the death) renames the day. img_profile_icon shows
// the run's character. The lose sound plays.
//
// The back key does not close it. btn_restart: GameManager::GameRestart (drops the run, back to the lobby).
// btn_revive, only while the run record's revived is false: its caption
// "ui.gameover.05" names the revive money (GameDataManager::
// GetReviveMoneyReward); how the revive is paid comes from the reward way
// with index IA_ID (IARewardCfg): RewardAd shows ad_root and asks through
// UIPanelAdEnsure for a rewarded video, Share shows share_root and sends the
// share. Any other way leaves the button doing nothing.
//
// The revive itself (Revive): revived true, dead false; health to max_hp
// unless disable_hp_rec, satiety to max_satiety; AddMoney with the revive
// money; post Heal, Revive, MoneyChanged; write the run record; hide; the day
// indicator check. A reward that arrives when there is no run, or for a run
// that has revived already, revives nothing.
//
// Depends on: game/ui/ui_panel_base.h, game/ads/sdk_manager.h,
// game/flow/game_manager.h, game/survival (records, rules, day indicator),
// game/config (tables), game/core (texts, sound, bus, Const).
#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/bind.h"
#include "game/core/game_types.h"
#include "game/ui/ui_panel_base.h"

namespace vt {
class Image;
class Label;
class Button;
}  // namespace vt

class UIPanelGameOver : public UIPanelBase {
 public:
  static constexpr const char* kTemplate = "UIPanelGameOver";
  // The reward way (IARewardCfg index) that pays for the revive.
  static constexpr int32_t IA_ID = 3;

  // The back key leaves it up: a dead run has no way on but these buttons.
  UIPanelGameOver() : UIPanelBase({.popup = true, .backCloses = false}) {}

  vt::ui::Ref<vt::Button> btn_restart;
  vt::ui::Ref<vt::Button> btn_revive;
  vt::ui::Ref<vt::Image> img_mask;
  vt::ObjectRef tran_root;
  vt::ui::Ref<vt::Label> lbl_desc;
  vt::ObjectRef ad_root;
  vt::ObjectRef share_root;
  vt::ui::Ref<vt::Label> lbl_revive_reward;
  vt::ui::Ref<vt::Image> img_profile_icon;

  // How the revive is paid in this opening (GetRewardWay of the record IA_ID).
  GetRewardWay reward_way = GetRewardWay::None;

  void Awake() override;

  // The whole message of lbl_desc for a reason on the run's current day.
  static std::string DeathText(DeathReason reason);
  // Brings a dead run back (see above). False when there was nothing to revive.
  bool Revive();

 protected:
  void OnShow(const vt::Args& args) override;
  void OnLanguageChanged() override;

 private:
  void SetRevive();
  void OnReviveClick();

  DeathReason reason_ = DeathReason::None;
};

// Registers the "UIPanelGameOver" template.
void RegisterUIPanelGameOverTemplate();
