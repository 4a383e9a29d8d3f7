// MenuPageStart: the lobby's start page. It lists the characters as
// portraits, describes the selected one (or how to unlock it), starts a new
// run with it, and offers to continue the saved run with a summary of where
// that run stands.
//
// The portrait at position i (from 0) shows character id i + 1.
//
// SetData: the first portrait is selected; every portrait is filled; the
// selection grows (SelectAnim); then RefreshSelect and RefreshContinue.
//
// RefreshSelect writes lbl_desc as a title line and a body:
//   locked      "???:", then the unlock goal: Win1Rnd "char.unlock.tips.02";
//               AttrGoal "char.unlock.tips.01" with the goal attribute's name
//               and the goal; Default nothing
//   unlocked    the name and ":", then desc, a line break, and attr_desc
//               filled with attr_param, each value in UNI_DARK_GREEN
// and binds the new-run button only for an unlocked character; a locked
// selection leaves the button without effect (and drawn disabled).
//
// New run, in this order: a fresh run record for the selected character (any
// saved run is replaced), the character's item and the worn equipment
// (LobbyDataManager.HandleNewRoundCharAndEquipment), the run record written,
// then the flow leaves the lobby (GameManager.OnEnterGame) and starts loading
// the run (StartGameCor, not waited for).
//
// Continue: offered when a run record exists and it is not both dead and
// revived (a run that ended in death can still take its one revive). It
// shows the saved character's portrait and name and "<day name> HH:00"; a
// press leaves the lobby the same way, with the saved run unchanged.
//
// Layout (BuildMenuPageStart, one page of the lobby's strip):
//   lbl_title, chars/0 … chars/3, desc/lbl_desc, btn_new_round,
//   btn_contine (icon_contine, lbl_continue_name, lbl_time, lbl_caption)
//
// Depends on: profile_character_item.h, game/survival/save_data_manager.h,
// game/lobby/lobby_data_manager.h, game/core/i18n_data_manager.h,
// game/flow/game_manager.h, engine/ui.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/bind.h"
#include "game/config/config_tables.h"
#include "game/survival/save_data.h"

namespace vt {
class Image;
class Button;
class Label;
}  // namespace vt

class ProfileCharacterItem;

class MenuPageStart : public vt::Component {
 public:
  static constexpr int kPortraitCount = 4;

  vt::ui::Ref<vt::Button> btn_contine;
  vt::ui::Ref<vt::Image> icon_contine;
  vt::ui::Ref<vt::Label> lbl_time;
  vt::ui::Ref<vt::Label> lbl_continue_name;
  vt::ui::Ref<vt::Button> btn_new_round;
  vt::ui::Ref<vt::Label> lbl_desc;
  std::vector<vt::ui::Ref<ProfileCharacterItem>> chars;

  // The selected portrait, or nullptr.
  ProfileCharacterItem* cur_select() const;

  void SetData();
  void Clear() {}
  void OnSelectChar(ProfileCharacterItem& charItem);
  void RefreshSelect();
  void RefreshContinue();

  // What leaving the lobby does: GameManager.OnEnterGame, then StartGameCor
  // started. Tests put their own here; empty: the live GameManager.
  static inline std::function<void()> enterGame;

  // The description of a character as RefreshSelect writes it.
  static std::string DescText(const CharacterCfg& c, bool locked);
  // Whether the saved run (if any) can be continued.
  static bool CanContinue(const std::optional<SaveData>& run);
  // "<day name> HH:00" of a saved run.
  static std::string TimeText(const SaveData& run);

  void Awake() override;

 private:
  void StartNewRound();
  static void EnterGame();

  vt::ObjectRef cur_select_;
};

vt::GameObject& BuildMenuPageStart(vt::GameObject& strip);
