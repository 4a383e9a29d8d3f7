// BookShopItem: one offer slot of the library book shop (UIPanelLibrary).
//
// SetData(idx) draws slot idx of the run record's library_data: an empty slot
// (its offer bought, id -1) hides the whole view through canvasGroup; an
// offer shows its rarity tint (img_bg), icon, name, description, attribute
// lines, price and pin state.
//
// Attribute lines: a Default item gets one line per effect, "Luck +3", the
// value floored, a value of 0 or less written plainly and in red; any other
// item gets its one special line. The game's red and green do not read on
// the card's light paper (about 4:1 and 3.6:1), so the red is the darker
// B3261E and the special line's green the darker 3F6A2E.
//
// btn_self buys the offer: the money is spent (nothing at all happens when
// it falls short), the item enters the bag and its effects apply, the slot
// empties and loses its pin, the run record is written, LibraryGoodsBought
// and GoodsGot are posted and the coin sound plays. btn_lock pins or unpins
// the slot and writes the record; pinning is free. Both act on the slot as
// the record holds it at the press, so a stale view never buys the wrong
// offer or an empty slot.
//
// Depends on: engine/ui, game/config (bag items, effects), game/survival
// (records, rules), services_look.h.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/bind.h"

namespace vt {
class Image;
class Label;
class Button;
class CanvasGroup;
}  // namespace vt

class BagItemCfg;

class BookShopItem : public vt::Component {
 public:
  vt::ui::Ref<vt::Image> img_bg;
  vt::ui::Ref<vt::Image> img_icon;
  vt::ui::Ref<vt::Button> btn_self;
  vt::ui::Ref<vt::Label> lbl_name;
  vt::ui::Ref<vt::Label> lbl_desc;
  vt::ObjectRef attr_root;
  vt::ui::Ref<vt::Button> btn_lock;
  vt::ObjectRef obj_lock;
  vt::ObjectRef obj_unlock;
  vt::ui::Ref<vt::Label> lbl_price;
  vt::ui::Ref<vt::CanvasGroup> canvasGroup;

  int32_t m_idx = -1;
  const BagItemCfg* cfg = nullptr;
  bool isLock = false;

  void Awake() override;
  // Fills the view from slot idx of the run record.
  void SetData(int idx);
  // Shows or hides the whole view: opacity, interaction and touches.
  void SetVisible(bool visible);
  void RefreshLock();
  // The attribute lines of cfg under attr_root.
  void HandleAttr();

  // Buys the offer of slot idx; false (and nothing changed) when the slot is
  // empty, missing, or the money falls short.
  static bool Buy(int idx);
  // Flips the pin of slot idx and writes the record; false when it holds no offer.
  static bool TogglePin(int idx);
  // An effect line as it reads: "Luck +3", "Health 0", "Defence -1".
  static std::string AttrLine(int32_t effect_id, float value);
  // The special line of a bag item, its green made readable on the card.
  static std::string SpecialLine(int32_t bag_item_id);

 private:
  void OnLockPressed();
};

// One slot's card of the given size under parent, named name.
vt::GameObject& BuildBookShopItem(vt::GameObject& parent, const char* name, vt::Vec2 box);
