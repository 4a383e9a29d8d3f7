// ItemDayIndicator: one day's tile of the day banner: the day's name, its
// weather icon, the shards the day brings (root_reward, hidden when none) and
// the lock cover of a day not begun yet.
//
// The lock cover carries its own fading group, so the cover and the padlock
// on it fade together: locked is opacity 0.6 and shown, unlocked opacity 0
// and hidden. Unlock fades over kUnlockSeconds and then applies the unlocked
// state; a SetLock or SetData before the fade ends stops it.
//
// Depends on: engine/ui, game/config (WeekCfg), game/core/i18n_data_manager.h.
#pragma once

#include <cstdint>

#include "engine/scene/game_object.h"
#include "engine/ui/bind.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"

class ItemDayIndicator : public vt::Component {
 public:
  static constexpr float kLockedAlpha = 0.6f;
  static constexpr float kUnlockSeconds = 0.3f;

  vt::ui::Ref<vt::Label> lbl_txt;
  vt::ui::Ref<vt::Image> icon;
  vt::ui::Ref<vt::CanvasGroup> img_lock;
  vt::ObjectRef root_reward;
  vt::ui::Ref<vt::Label> lbl_reward;

  void Awake() override;

  // Fills the tile from the week record with index idx (an unknown index
  // leaves the texts empty and the badge hidden, logged).
  void SetData(int32_t idx);
  void SetLock(bool isLock);
  void Unlock();
  bool locked() const { return locked_; }

 private:
  bool locked_ = false;
};

// Builds one tile (named name) under parent; the banner's template uses it.
vt::GameObject& BuildItemDayIndicator(vt::GameObject& parent, const std::string& name, vt::Vec2 pos);
