// One hand-buff slot. See buff_indicator.h.
#include "game/trash/buff_indicator.h"

#include <string>

#include "engine/tween/tween.h"
#include "engine/ui/build.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/config/config_tables.h"
#include "game/trash/trash_bin_data_manager.h"

namespace {
// Builds one slot of the buff row and fills it for a queued buff. The builder creates the icon,
// cover and count label, and the component finds them again by name, so the names in both places
// must match. SetData then sets cover, scale, count and icon from the queue position and the buff.
constexpr float kSlot = 96;
const vt::Color kBuffCover = vt::Color::hex(0x120d0d).with_alpha(0.72f);
const vt::Color kOnCover = vt::Color::hex(0xfbf3e4);
}  // namespace

vt::GameObject& BuildBuffIndicator(vt::GameObject& parent, const char* name) {
  vt::GameObject& slot = vt::ui::AddImage(parent, {.name = name, .sprite = "ui_slot_empty", .raycast = false,
                                                   .anchor = vt::ui::kCenter, .box = {kSlot, kSlot}})
                             .gameObject();
  vt::ui::AddImage(slot, {.name = "icon", .type = vt::Image::Type::Simple, .raycast = false,
                          .preserveAspect = true, .box = {-12, -12}});
  vt::GameObject& cover =
      vt::ui::AddImage(slot, {.name = "cover_root", .color = kBuffCover, .raycast = false}).gameObject();
  vt::ui::AddLabel(cover, {.name = "lbl_cnt", .size = 44, .color = kOnCover});
  // Added after the children, so they already exist whenever Awake looks them up.
  slot.AddComponent<BuffIndicator>();
  return slot;
}

void BuffIndicator::Awake() {
  cover_root = gameObject().Find("cover_root");
  lbl_cnt = vt::ui::Bind<vt::Label>(gameObject(), "cover_root/lbl_cnt");
  icon = vt::ui::Bind<vt::Image>(gameObject(), "icon");
}

void BuffIndicator::SetData(int32_t left_cnt, HandBuff handBuff) {
  if (vt::GameObject* cover = cover_root.get()) cover->SetActive(left_cnt > 0);
  vt::Transform& t = gameObject().transform();
  vt::Tweens::Kill(&gameObject());
  // Positions count from 0: with a pregenerated count of 3, left_cnt 2 is the tail and grows from
  // nothing, while 0 and 1 go straight to full size.
  if (left_cnt + 1 == TrashBinDataManager::buff_pregen_cnt) {
    t.setLocalScale({0, 0});
    vt::DOScale(t, 1.0f, 0.2f).SetEase(vt::Ease::OutBack);
  } else {
    t.setLocalScale({1, 1});
  }
  if (lbl_cnt) lbl_cnt->setText(std::to_string(left_cnt));
  // A buff with no row in the table leaves the slot's icon as it was.
  const HandBuffCfg* cfg = HandBuffCfgMgr::Instance().GetDataByID(static_cast<int32_t>(handBuff));
  if (icon && cfg) vt::ui::LoadSprite(*icon, cfg->asset_path);
}
