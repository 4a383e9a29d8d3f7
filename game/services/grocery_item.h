// GroceryItem: one good of the grocery. It is not bought but earned, once per
// run, by the way its reward row (IA_id, a row of IARewardCfg) names: a
// rewarded video, confirmed first through UIPanelAdEnsure, or a share.
//
// The grant adds one item `id` to the bag, appends `id` to the run record's
// grocery_sold_out_item, writes the record and posts GoodsGot. The sold-out
// list lives in the run record, so a taken good stays sold out across saving
// and continuing, and a new run offers every good again.
//
// A grant is tied to the run it was asked in and runs at most once per good:
// a video that rewards after the run was replaced, or a second reward for a
// good already taken (two taps on a share), adds nothing.
//
// The view: btn_self (the whole card) asks for the good; img_bg tinted by
// rarity, img_icon, lbl_name, lbl_desc; attr_root with one line per effect
// ("Satiety +20"; a value of 0 or less in red); ad_share_root holding the
// ad_root or share_root mark; rect_sold_out once taken.
//
// Depends on: engine/ui, game/config (bag items, effects, rewards),
// game/survival (records), reward_offer.h, services_look.h.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/bind.h"

namespace vt {
class Image;
class Label;
class Button;
}  // namespace vt

class GroceryItem : public vt::Component {
 public:
  // Set when the view is built: the bag item given, the reward row.
  int32_t id = 0;
  int32_t IA_id = 0;

  vt::ui::Ref<vt::Image> img_bg;
  vt::ui::Ref<vt::Image> img_icon;
  vt::ui::Ref<vt::Button> btn_self;
  vt::ui::Ref<vt::Label> lbl_name;
  vt::ui::Ref<vt::Label> lbl_desc;
  vt::ObjectRef attr_root;
  vt::ObjectRef rect_sold_out;
  vt::ObjectRef ad_share_root;
  vt::ObjectRef ad_root;
  vt::ObjectRef share_root;

  bool sold_out = false;

  void Awake() override;
  // Redraws the view from the tables and the run record, and binds btn_self.
  void SetData();
  // One line per effect of the item.
  void HandleAttr();

  // The grant of good `item_id` for the run of generation `run`.
  static void Grant(int32_t item_id, uint64_t run);
  // An effect line as it reads: "Satiety +20", "Health -2".
  static std::string AttrLine(int32_t effect_id, float value);

 private:
  void RequestGoods();
};

// One good's card (see above) of the given size under parent, named name.
vt::GameObject& BuildGroceryItem(vt::GameObject& parent, const char* name, int32_t id, int32_t ia_id, vt::Vec2 box);
