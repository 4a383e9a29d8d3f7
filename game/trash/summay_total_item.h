// SummayTotalItem: one tile of the visit's totals: the item on its rarity's
// colour and the count it came in ("x3").
//
// Depends on: engine/ui, game/config (bag items), game/flow/game_data_ref.h.
#pragma once

#include <cstdint>

#include "engine/scene/game_object.h"
#include "engine/ui/bind.h"

namespace vt {
class Image;
class Label;
}  // namespace vt

class SummayTotalItem : public vt::Component {
 public:
  static constexpr vt::Vec2 kSize{148, 148};

  vt::ui::Ref<vt::Image> img_bg;
  vt::ui::Ref<vt::Image> img_icon;
  vt::ui::Ref<vt::Label> lbl_cnt;

  void Awake() override;
  void SetData(int32_t id, int32_t cnt);
  int32_t id() const { return id_; }

 private:
  int32_t id_ = 0;
};

// Builds one tile under parent (the total panel's list makes them).
vt::GameObject& BuildSummayTotalItem(vt::GameObject& parent);
