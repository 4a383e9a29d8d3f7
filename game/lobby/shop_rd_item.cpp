// One drawn item on the draw result (see shop_rd_item.h).
#include "game/lobby/shop_rd_item.h"

#include <any>

#include "engine/ui/build.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/config/config_tables.h"
#include "game/core/event_manager.h"
#include "game/lobby/lobby_look.h"

vt::GameObject& BuildShopRdItem(vt::GameObject& parent, const char* name, vt::Vec2 box) {
  using namespace vt::ui;
  vt::GameObject& tile = AddElement(parent, {.name = name, .anchor = kTopLeft, .box = box});
  // The tile's tinted picture is its button, so a tap anywhere on it counts
  // and the press shows on the tile itself.
  AddButton(tile, {.name = "btn", .sprite = "ui_item_bg", .anchor = kStretch});
  AddImage(tile, {.name = "img_icon",
                  .type = vt::Image::Type::Simple,
                  .raycast = false,
                  .preserveAspect = true,
                  .box = {-24, -24}});
  tile.AddComponent<ShopRdItem>();
  return tile;
}

void ShopRdItem::Awake() {
  img_bg = vt::ui::Bind<vt::Image>(gameObject(), "btn");
  img_icon = vt::ui::Bind<vt::Image>(gameObject(), "img_icon");
  btn = vt::ui::Bind<vt::Button>(gameObject(), "btn");
}

void ShopRdItem::SetData(int32_t id) {
  id_ = id;
  const BagItemCfg* item = BagItemCfgMgr::Instance().GetDataByID(id);
  if (img_bg) img_bg->setColor(LobbyLook::RarityColor(item ? item->rarity : 0));
  if (img_icon && item) vt::ui::LoadSprite(*img_icon, item->asset_path, vt::Image::Type::Simple);
  if (!btn) return;
  btn->onClick.SetListener([this] {
    EventManager::Instance().PostEvent(GameEventType::ShopRdItemClick, {std::any(id_), std::any(this)});
  });
}
