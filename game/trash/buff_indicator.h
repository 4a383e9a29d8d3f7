// BuffIndicator: one slot of the trash-bin panel's hand-buff row. It shows a
// queued buff's icon (the hand buff table's asset_path), how many throws come
// before it (lbl_cnt, on the cover), and a cover over every slot that is not
// the next throw's. The newest buff (the queue's tail) pops in.
//
// Depends on: engine/ui, game/config (HandBuffCfg), game/core/game_types.h.
#pragma once

#include <cstdint>

#include "engine/scene/game_object.h"
#include "engine/ui/bind.h"
#include "game/core/game_types.h"

namespace vt {
class Image;
class Label;
}  // namespace vt

class BuffIndicator : public vt::Component {
 public:
  void Awake() override;
  // left_cnt: the buff's position in the queue (0: the next throw's).
  void SetData(int32_t left_cnt, HandBuff handBuff);

  vt::ObjectRef cover_root;
  vt::ui::Ref<vt::Label> lbl_cnt;
  vt::ui::Ref<vt::Image> icon;
};

// Builds one slot (icon, cover_root, cover_root/lbl_cnt) under parent.
vt::GameObject& BuildBuffIndicator(vt::GameObject& parent, const char* name);
