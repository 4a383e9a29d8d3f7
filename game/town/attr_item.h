// AttrItem: one attribute row of the information panel: the attribute's
// name, its current value, and a tap that shows the attribute's tip.
//
// effect_id says which attribute the row shows; the layout sets it when it
// builds the row. SetData looks the effect record up and fills the row from
// the current run.
//
// Depends on: engine/ui, game/config (EffectCfg), game/survival (the run).
#pragma once

#include <cstdint>

#include "engine/ui/bind.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"

class EffectCfg;
class MainInfoPanel;

class AttrItem : public vt::Component {
 public:
  int32_t effect_id = 0;
  const EffectCfg* cfg = nullptr;
  vt::ui::Ref<vt::Label> lbl_name;
  vt::ui::Ref<vt::Label> lbl_val;
  vt::ui::Ref<vt::Button> btn;

  void Awake() override;
  // Fills the row; a tap on it asks `owner` to show its tip.
  void SetData(MainInfoPanel& owner);

 private:
  void BindFields();
  MainInfoPanel* mainInfoPanel_ = nullptr;
  bool told_missing_ = false;
};
