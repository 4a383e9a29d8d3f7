// One tile of the visit's totals (see summay_total_item.h).
#include "game/trash/summay_total_item.h"

#include <any>
#include <memory>

#include "engine/ui/build.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "game/config/config_tables.h"
#include "game/core/i18n_data_manager.h"
#include "game/flow/game_data_ref.h"

namespace {

const vt::Color kTotalItemOnPill = vt::Color::hex(0xfbf3e4);

}  // namespace

vt::GameObject& BuildSummayTotalItem(vt::GameObject& parent) {
  using namespace vt::ui;
  vt::GameObject& tile = AddElement(parent, {.name = "SummayTotalItem", .anchor = kTopLeft,
                                             .box = SummayTotalItem::kSize});
  // The tile's parts hang on a centred body, so the pop-in grows them from
  // the middle while the list places the tile by its corner.
  vt::GameObject& body = AddElement(tile, {.name = "tran_pop", .pivot = {0.5f, 0.5f}});
  AddImage(body, {.name = "img_bg", .sprite = "ui_item_bg", .raycast = false});
  AddImage(body, {.name = "img_icon", .type = vt::Image::Type::Simple, .raycast = false, .preserveAspect = true,
                  .box = {-40, -40}, .pos = {0, 8}});
  // The count sits on the dark pill: the rarity tints behind it vary too much
  // for one text colour to read on all of them.
  vt::GameObject& pill = AddImage(body, {.name = "img_cnt", .sprite = "ui_pill", .raycast = false,
                                         .anchor = kBottomRight, .box = {88, 48}, .pos = {-6, 6}})
                             .gameObject();
  AddLabel(pill, {.name = "lbl_cnt", .size = 28, .color = kTotalItemOnPill, .box = {-12, -4}});
  AddImage(body, {.name = "img_sparkle", .sprite = "fx_sparkle", .color = vt::Color::white().with_alpha(0),
                  .type = vt::Image::Type::Simple, .raycast = false, .preserveAspect = true, .anchor = kTopRight,
                  .box = {64, 64}, .pos = {10, 10}});
  tile.AddComponent<SummayTotalItem>();
  return tile;
}

void SummayTotalItem::Awake() {
  img_bg = vt::ui::Bind<vt::Image>(gameObject(), "tran_pop/img_bg");
  img_icon = vt::ui::Bind<vt::Image>(gameObject(), "tran_pop/img_icon");
  lbl_cnt = vt::ui::Bind<vt::Label>(gameObject(), "tran_pop/img_cnt/lbl_cnt");
}

void SummayTotalItem::SetData(int32_t id, int32_t cnt) {
  id_ = id;
  const BagItemCfg* item = BagItemCfgMgr::Instance().GetDataByID(id);
  const GameDataRef* look = GameDataRef::Instance();
  if (img_bg) img_bg->setColor(look && item ? look->RarityColor(item->rarity) : vt::Color::white());
  if (img_icon) {
    if (item) vt::ui::LoadSprite(*img_icon, item->asset_path, vt::Image::Type::Simple);
    else img_icon->setSprite(std::shared_ptr<const vt::Sprite>());
  }
  if (lbl_cnt) lbl_cnt->setText(i18nDataManager::Instance().GetText("ui.summary.total.03", {std::any(cnt)}));
}
