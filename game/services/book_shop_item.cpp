// One offer slot of the library book shop (see book_shop_item.h).
//
// Index:
//   [layout]     the card
//   [view]       the redraw, the pin marks, the attribute lines
//   [actions]    buying and pinning
#include "game/services/book_shop_item.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/build.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/list.h"
#include "engine/ui/selectable.h"
#include "game/config/config_tables.h"
#include "game/core/const.h"
#include "game/core/event_manager.h"
#include "game/core/i18n_data_manager.h"
#include "game/core/sound_manager.h"
#include "game/services/services_look.h"
#include "game/survival/game_data_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/ui/button_effect.h"
#include "game/ui/dialog_layout.h"

// ---------------------------------------------------------------------------
// [layout]
// ---------------------------------------------------------------------------

namespace {

using namespace vt::ui;

// Builds and runs one card of the library shop, which shows one slot of the run record's
// library_data. SetData copies a slot into the widgets and wires the two buttons to its index,
// while Buy and TogglePin change the record itself and save it. An id of -1 marks an empty slot,
// and a card without a valid offer is made invisible. Pinning refreshes the card's own lock marks;
// Buy touches no widget and announces the change through events, so a card shows a sale only after
// SetData runs again.
constexpr float kTextLeft = 196;
constexpr float kRightColumn = 232;
constexpr float kDescHeight = 78;
constexpr float kAttrLine = 26;

// Both marks are built on top of each other, and RefreshLock later shows just one. They ignore
// raycasts so that a tap reaches the button beneath them.
void AddLockMarks(vt::GameObject& card) {
  vt::GameObject& lock = AddButton(card, {.name = "btn_lock", .sprite = "ui_button_plain",
                                          .pressedSprite = "ui_button_plain_pressed", .anchor = kTopRight,
                                          .box = {80, 80}, .pos = {-14, -10}})
                             .gameObject();
  lock.AddComponent<ButtonEffect>();
  for (const char* mark : {"obj_lock", "obj_unlock"}) {
    // The std::string makes this compare the text; two const char pointers would be compared by
    // address.
    AddImage(lock, {.name = mark, .sprite = mark == std::string("obj_lock") ? "icon_lock" : "icon_unlock",
                    .type = vt::Image::Type::Simple, .raycast = false, .preserveAspect = true, .box = {-20, -20}});
  }
}

}  // namespace

// The object names given here are the paths Awake binds, so rename both together. The text column
// takes what the fixed margins leave: a box 800 wide gives 800 - 196 - 232 = 372.
vt::GameObject& BuildBookShopItem(vt::GameObject& parent, const char* name, vt::Vec2 box) {
  vt::GameObject& card = AddElement(parent, {.name = name, .anchor = kTopLeft, .box = box});
  // SetVisible works through this group, so it has to sit on the card's root object.
  card.AddComponent<vt::CanvasGroup>();
  AddImage(card, {.name = "img_card", .sprite = "ui_list_item", .raycast = false, .anchor = kStretch});
  vt::GameObject& bg = AddImage(card, {.name = "img_bg", .sprite = "ui_item_bg", .raycast = false,
                                       .anchor = kMidLeft, .box = {150, 150}, .pos = {24, 0}})
                           .gameObject();
  AddImage(bg, {.name = "img_icon", .type = vt::Image::Type::Simple, .raycast = false, .preserveAspect = true,
                .box = {-28, -28}});
  // Name, description and attribute lines in a column left of the price,
  // the lock and the buy button.
  const float textWidth = box.x - kTextLeft - kRightColumn;
  AddLabel(card, {.name = "lbl_name", .size = 28, .color = ServicesLook::kInk, .halign = vt::HAlign::Left,
                  .anchor = kTopLeft, .box = {textWidth, 36}, .pos = {kTextLeft, -10}})
      .setRaycastTarget(false);
  AddLabel(card, {.name = "lbl_desc", .size = 22, .color = ServicesLook::kInk, .halign = vt::HAlign::Left,
                  .valign = vt::VAlign::Top, .wrap = true, .anchor = kTopLeft, .box = {textWidth, kDescHeight},
                  .pos = {kTextLeft, -48}})
      .setRaycastTarget(false);
  // Room for three effect lines, or the special line on up to three rows.
  vt::GameObject& attrs = AddElement(card, {.name = "attr_root", .anchor = kBottomLeft,
                                            .box = {textWidth, 3 * kAttrLine}, .pos = {kTextLeft, 8}});
  // The column sets the width of the lines, while HandleAttr sets their heights.
  auto& column = attrs.AddComponent<vt::VerticalLayoutGroup>();
  column.controlChildWidth = true;
  column.childAlignment = vt::Alignment::UpperLeft;
  AddLockMarks(card);
  // The price on the paper beside the lock, so its red stays readable.
  AddImage(card, {.name = "img_coin", .sprite = "icon_coin", .type = vt::Image::Type::Simple, .raycast = false,
                  .preserveAspect = true, .anchor = kTopRight, .box = {40, 40}, .pos = {-194, -30}});
  AddLabel(card, {.name = "lbl_price", .size = 34, .color = ServicesLook::kInk, .halign = vt::HAlign::Left,
                  .anchor = kTopRight, .box = {90, 44}, .pos = {-100, -28}})
      .setRaycastTarget(false);
  vt::GameObject& buy = dialog::AddTextButton(card, "ui.library.05",
                                              {.name = "btn_self", .sprite = "ui_button_primary",
                                               .pressedSprite = "ui_button_primary_pressed", .textSize = 34,
                                               .textColor = dialog::OnPrimary(), .anchor = kBottomRight,
                                               .box = {204, 80}, .pos = {-14, 10}})
                            .gameObject();
  buy.AddComponent<ButtonEffect>();
  card.AddComponent<BookShopItem>();
  return card;
}

// ---------------------------------------------------------------------------
// [view]
// ---------------------------------------------------------------------------

namespace {

// Slot idx of the run record, or null when there is none.
SaveData::LibraryItem* Slot(int idx) {
  // The result points into the run record and is good only while that record stays as it is, so
  // fetch it again after calls that may change the slots.
  auto& run = SaveDataManager::Instance().data;
  if (!run || idx < 0 || idx >= static_cast<int>(run->library_data.size())) return nullptr;
  return &run->library_data[idx];
}

// With no run loaded the money counts as 0, so any price above 0 is drawn as too dear.
int32_t Money() {
  const auto& run = SaveDataManager::Instance().data;
  return run ? run->money : 0;
}

// Having exactly the price is enough: with 50 coins a price of 50 is drawn in ink and 51 in red.
vt::Color PriceColor(int32_t price) { return Money() < price ? ServicesLook::kShortRed : ServicesLook::kInk; }

}  // namespace

void BookShopItem::Awake() {
  vt::GameObject& self = gameObject();
  img_bg = vt::ui::Bind<vt::Image>(self, "img_bg");
  img_icon = vt::ui::Bind<vt::Image>(self, "img_bg/img_icon");
  btn_self = vt::ui::Bind<vt::Button>(self, "btn_self");
  lbl_name = vt::ui::Bind<vt::Label>(self, "lbl_name");
  lbl_desc = vt::ui::Bind<vt::Label>(self, "lbl_desc");
  vt::ui::BindObject(attr_root, self, "attr_root");
  btn_lock = vt::ui::Bind<vt::Button>(self, "btn_lock");
  vt::ui::BindObject(obj_lock, self, "btn_lock/obj_lock");
  vt::ui::BindObject(obj_unlock, self, "btn_lock/obj_unlock");
  lbl_price = vt::ui::Bind<vt::Label>(self, "lbl_price");
  // The empty path binds the component on the card itself instead of on a child.
  canvasGroup = vt::ui::Bind<vt::CanvasGroup>(self, "");
}

// Hides the card by alpha and not by deactivating it, so the object stays active. Since an
// invisible card could still take taps, interaction and raycasts are switched off along with it.
void BookShopItem::SetVisible(bool visible) {
  if (!canvasGroup) return;
  canvasGroup->setAlpha(visible ? 1.0f : 0.0f);
  canvasGroup->setInteractable(visible);
  canvasGroup->setBlocksRaycasts(visible);
}

// Redraws the whole card from slot idx and must be called again whenever the slot or the money
// changes, because price colour and pin mark are only copied here. An index out of range or an
// empty slot hides the card quietly; an id the item table lacks hides it too, but is logged.
void BookShopItem::SetData(int idx) {
  m_idx = idx;
  const SaveData::LibraryItem* slot = Slot(idx);
  cfg = slot && slot->id != -1 ? BagItemCfgMgr::Instance().GetDataByID(slot->id) : nullptr;
  if (slot && slot->id != -1 && !cfg)
    vt::log::error("services", "library slot " + std::to_string(idx) + " offers bag item " +
                                   std::to_string(slot->id) + ", which BagItemCfg does not have; the slot is hidden");
  // A non-null cfg implies a non-null slot, so the code after this check reads slot without
  // testing it again.
  if (!cfg) {
    SetVisible(false);
    return;
  }
  SetVisible(true);
  isLock = slot->locked;
  RefreshLock();
  if (img_bg) img_bg->setColor(ServicesLook::RarityColor(cfg->rarity));
  if (img_icon) vt::ui::LoadSprite(*img_icon, cfg->asset_path, vt::Image::Type::Simple);
  const i18nDataManager& texts = i18nDataManager::Instance();
  // text key from BagItemCfg.name
  if (lbl_name) lbl_name->setText(texts.GetText(cfg->name));
  // text key from BagItemCfg.desc
  if (lbl_desc) lbl_desc->setText(texts.GetText(cfg->desc));
  if (lbl_price) {
    lbl_price->setText(std::to_string(slot->price));
    lbl_price->setColor(PriceColor(slot->price));
  }
  // The buy listener holds only the index and works on the record, whereas the pin listener needs
  // this card because it also redraws the marks.
  if (btn_self) btn_self->onClick.SetListener([idx] { Buy(idx); });
  if (btn_lock) btn_lock->onClick.SetListener([this] { OnLockPressed(); });
  HandleAttr();
}

void BookShopItem::RefreshLock() {
  vt::ui::SetShown(obj_lock, isLock);
  vt::ui::SetShown(obj_unlock, !isLock);
}

// The value is rounded down before the sign is chosen: 2.7 gives "+2", 0.4 gives "0" without a
// sign, and -0.5 gives "-1". An effect id missing from the table leaves the name empty and still
// prints the number.
std::string BookShopItem::AttrLine(int32_t effect_id, float value) {
  const EffectCfg* effect = EffectCfgMgr::Instance().GetDataByID(effect_id);
  // text key from EffectCfg.name
  const std::string name = effect ? i18nDataManager::Instance().GetText(effect->name) : std::string();
  const int32_t a = Rules32::FloorToInt(value);
  return name + " " + (a > 0 ? "+" : "") + std::to_string(a);
}

// Swaps the bright green colour code in the special text for a darker one that reads on the card.
// The text is returned unchanged when that code does not occur in it.
std::string BookShopItem::SpecialLine(int32_t bag_item_id) {
  std::string line = GameDataManager::Instance().GetSpecialAttrString(bag_item_id);
  const std::string bright = Const::ToHex(Const::UNI_DARK_GREEN);
  const std::string readable = Const::ToHex(vt::Color::hex(0x3f6a2e));
  // The search goes on behind the inserted code, so replaced text is never scanned again.
  for (size_t at = line.find(bright); at != std::string::npos; at = line.find(bright, at + readable.size()))
    line.replace(at, bright.size(), readable);
  return line;
}

// Items of the default sub type get one line per effect; the others get a single special line. An
// item with no effects yields an empty list, which clears lines left from an earlier item.
void BookShopItem::HandleAttr() {
  vt::GameObject* root = attr_root.get();
  if (!root || !cfg) return;
  struct Line {
    std::string text;
    vt::Color color;
    // Height of the entry in units of kAttrLine. The special line takes 3, so 3 * 26 = 78, the
    // full height of attr_root.
    int rows = 1;
  };
  std::vector<Line> lines;
  if (cfg->sub_type == static_cast<int32_t>(BagItemSubType::Default)) {
    for (const auto& [effect_id, value] : cfg->effect) {
      const float v = static_cast<float>(value);
      // The colour test floors the value just as AttrLine does, so number and colour agree: 0.4 is
      // printed as "0" and drawn red like a loss.
      lines.push_back({AttrLine(effect_id, v), Rules32::FloorToInt(v) <= 0 ? ServicesLook::kShortRed
                                                                          : ServicesLook::kInk});
    }
  } else {
    lines.push_back({SpecialLine(cfg->ID), ServicesLook::kInk, 3});
  }
  vt::ui::ListOf(*root).SetCount(
      lines.size(),
      [](vt::GameObject& parent) -> vt::GameObject& {
        return vt::ui::AddLabel(parent, {.name = "lbl_attr", .size = 22, .halign = vt::HAlign::Left,
                                         .valign = vt::VAlign::Top, .wrap = true, .anchor = vt::ui::kTopLeft,
                                         .box = {300, kAttrLine}})
            .gameObject();
      },
      [&lines](vt::GameObject& entry, int i) {
        vt::Label* label = entry.GetComponent<vt::Label>();
        label->setText(lines[i].text);
        label->setColor(lines[i].color);
        label->setRaycastTarget(false);
        // Height is set on each fill because it depends on the line, not on the entry: 26 for an
        // effect, 78 for the special text. The width is passed through untouched, as it belongs to
        // the column layout.
        vt::ui::RectOf(entry).setSizeDelta({vt::ui::RectOf(entry).sizeDelta().x, lines[i].rows * kAttrLine});
      });
}

// ---------------------------------------------------------------------------
// [actions]
// ---------------------------------------------------------------------------

bool BookShopItem::Buy(int idx) {
  SaveDataManager& saves = SaveDataManager::Instance();
  SaveData::LibraryItem* slot = Slot(idx);
  if (!slot || slot->id == -1) return false;
  // Copied out because the slot's id is overwritten with -1 below, while the log line still needs
  // the item bought.
  const int32_t id = slot->id;
  // Payment comes before the item and its effect, so a refusal leaves nothing to take back.
  if (!saves.TrySpendMoney(slot->price)) return false;
  saves.AddItem(id);
  saves.ApplyEffect(id);
  // The record may have been touched by the unlock check; find the slot again.
  if ((slot = Slot(idx))) {
    // Clearing the pin along with the id keeps an empty slot from staying pinned; TogglePin
    // refuses empty slots, so the player could not release it.
    slot->id = -1;
    slot->locked = false;
  }
  // Saved once the money, the item, its effect and the emptied slot are all in the record, so no
  // half-finished sale is written here. The events follow, and their listeners read the finished
  // state.
  saves.Save();
  vt::log::info("services", "library good " + std::to_string(id) + " bought from slot " + std::to_string(idx));
  EventManager::Instance().PostEvent(GameEventType::LibraryGoodsBought);
  EventManager::Instance().PostEvent(GameEventType::GoodsGot);
  // The sound manager may not exist, and the purchase counts without it.
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(SfxType::Coin);
  return true;
}

// Flips the pin in the record and saves at once. It returns false for a missing or empty slot, and
// the caller then leaves its marks alone.
bool BookShopItem::TogglePin(int idx) {
  SaveData::LibraryItem* slot = Slot(idx);
  if (!slot || slot->id == -1) return false;
  slot->locked = !slot->locked;
  SaveDataManager::Instance().Save();
  return true;
}

void BookShopItem::OnLockPressed() {
  if (!TogglePin(m_idx)) return;
  // A true result from TogglePin means the slot exists, so it is read here without a null check.
  // Taking the flag from the record instead of flipping isLock keeps the card in step with what
  // was saved.
  isLock = Slot(m_idx)->locked;
  RefreshLock();
}
