// DamagerEffect: the floating text of the trash-bin panel ("-3" in the
// health colour, "+5" in the recovery colour, a tip at the hand). It rises
// and fades over its one second; the panel destroys it after that second.
//
// Depends on: engine/ui.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/ui/bind.h"

namespace vt {
class Label;
}  // namespace vt

// The template's three colours, light enough to read on the text's dark
// plate; the health colour is the game's warning red.
inline const vt::Color kDamageHpColor = vt::Color::hex(0xf41c1c);
inline const vt::Color kDamageSatietyColor = vt::Color::hex(0xf2b84b);
inline const vt::Color kRecoveryColor = vt::Color::hex(0xa7c28a);

class DamagerEffect : public vt::Component {
 public:
  static constexpr const char* kTemplate = "DamagerEffect";
  // Seconds a floating text lives.
  static constexpr double kLife = 1.0;

  void Awake() override;
  // "-{val}" in clr_hp (isHp) or clr_satiety.
  void SetData(int32_t val, bool isHp);
  // "+{val}" in clr_rec.
  void SetDataRec(int32_t val, bool isHp);
  // Any text in any colour (the tips at the hand).
  void SetText(const std::string& text, vt::Color color);

  vt::ui::Ref<vt::Label> lbl_val;
  vt::Color clr_hp = kDamageHpColor;
  vt::Color clr_satiety = kDamageSatietyColor;
  vt::Color clr_rec = kRecoveryColor;

 private:
  void Float();
  bool floating_ = false;
};

// Registers the "DamagerEffect" template (a label on a dark plate).
void RegisterDamagerEffectTemplate();
