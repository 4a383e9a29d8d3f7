// ProfileCharacterItem: one character's portrait on the lobby's start page.
// It shows whether the character is locked (a black silhouette with a lock
// mark) and lets the player select it; locked characters can be selected too,
// so the page can tell how to unlock them.
//
// SetData(id, page):
//   1. remembers the page; locked = the id is not in the profile's unlocked
//      list; the lock mark shows only when locked;
//   2. cfg = the character row; the portrait sprite is requested by its icon;
//   3. the portrait is tinted black when locked, white (no tint) otherwise;
//   4. a tap tells the page (OnSelectChar), plays the click, then SelectAnim;
//   5. any running scale animation stops and the scale is set to 1.
// SelectAnim / UnSelectAnim stop the scale animation and scale to 1.1 / 1
// over 0.2 s; the selection ring shows while selected.
//
// Layout (BuildProfileCharacterItem, a 200 × 250 card):
//   btn            the card, the tap area
//   btn/img_icon   the portrait
//   btn/img_selected  the ring round the selected card
//   btn/lock_root  the lock mark
//
// Depends on: game/lobby/character_unlock_data_manager.h, game/config
// (CharacterCfg), game/core/sound_manager.h, engine/ui, engine/tween.
#pragma once

#include <cstdint>

#include "engine/scene/game_object.h"
#include "engine/ui/bind.h"
#include "game/config/config_tables.h"

namespace vt {
class Image;
class Button;
}  // namespace vt

class MenuPageStart;

class ProfileCharacterItem : public vt::Component {
 public:
  static constexpr float kSelectedScale = 1.1f;
  static constexpr float kScaleSeconds = 0.2f;

  vt::ui::Ref<vt::Image> img_icon;
  vt::ui::Ref<vt::Button> btn;
  vt::ObjectRef lock_root;
  vt::ObjectRef img_selected;

  // The character row shown (a default row before SetData).
  const CharacterCfg& cfg() const { return cfg_; }
  bool locked() const { return locked_; }

  void SetData(int32_t id, MenuPageStart& menuPageStart);
  void SelectAnim();
  void UnSelectAnim();

  void Awake() override;

 private:
  void ScaleTo(float scale);
  void OnTap();

  CharacterCfg cfg_;
  bool locked_ = false;
  vt::ObjectRef m_menuPageStart;
};

// Builds one portrait card under parent, named name, with its component.
vt::GameObject& BuildProfileCharacterItem(vt::GameObject& parent, const std::string& name);
