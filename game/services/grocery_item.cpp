// One good of the grocery (see grocery_item.h).
//
// Index:
//   [layout]     the card
//   [behaviour]  the redraw, the effect lines, the request and the grant
#include "game/services/grocery_item.h"

#include <algorithm>
#include <any>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/build.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/list.h"
#include "engine/ui/selectable.h"
#include "game/config/config_tables.h"
#include "game/core/event_manager.h"
#include "game/core/i18n_data_manager.h"
#include "game/services/reward_offer.h"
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

// A mark of how the good is earned: its icon on a dark plate with its words.
void AddMark(vt::GameObject& parent, const char* name, const char* icon, const char* key) {
  // Neither the plate, its icon nor its words take raycasts, so a press on the mark reaches the
  // card's button beneath it.
  vt::GameObject& mark = AddImage(parent, {.name = name, .sprite = "ui_pill", .color = ServicesLook::kPlate,
                                           .raycast = false})
                             .gameObject();
  AddImage(mark, {.name = "img_icon", .sprite = icon, .type = vt::Image::Type::Simple, .raycast = false,
                  .preserveAspect = true, .anchor = kMidLeft, .box = {48, 48}, .pos = {10, 0}});
  dialog::AddTextLabel(mark, key, {.name = "lbl", .size = 26, .color = ServicesLook::kOnButton, .anchor = kMidRight,
                                   .box = {154, 56}, .pos = {-6, 0}})
      .setRaycastTarget(false);
}

}  // namespace

// The children are built before the component is added, and Awake finds them by their paths from
// the card, so a name or nesting changed here must change there too. The card comes back without
// its good's texts, icon or effect lines; those appear once SetData is called.
vt::GameObject& BuildGroceryItem(vt::GameObject& parent, const char* name, int32_t id, int32_t ia_id, vt::Vec2 box) {
  vt::GameObject& card = AddElement(parent, {.name = name, .anchor = kTopLeft, .box = box});
  vt::GameObject& btn = AddButton(card, {.name = "btn_self", .sprite = "ui_list_item", .anchor = kStretch}).gameObject();
  btn.AddComponent<ButtonEffect>();
  vt::GameObject& bg = AddImage(btn, {.name = "img_bg", .sprite = "ui_item_bg", .raycast = false, .anchor = kMidLeft,
                                      .box = {140, 140}, .pos = {20, 0}})
                           .gameObject();
  AddImage(bg, {.name = "img_icon", .type = vt::Image::Type::Simple, .raycast = false, .preserveAspect = true,
                .box = {-32, -32}});
  AddLabel(btn, {.name = "lbl_name", .size = 34, .color = ServicesLook::kInk, .halign = vt::HAlign::Left,
                 .anchor = kTopLeft, .box = {360, 46}, .pos = {180, -12}})
      .setRaycastTarget(false);
  // The text starts 180 from the left and is 200 narrower than the card, which leaves 20 free on
  // the right: on a card 600 wide it is 400 wide and ends at 580.
  AddLabel(btn, {.name = "lbl_desc", .size = 24, .color = ServicesLook::kInk, .halign = vt::HAlign::Left,
                 .valign = vt::VAlign::Top, .wrap = true, .anchor = kTopLeft, .box = {box.x - 200, 58},
                 .pos = {180, -58}})
      .setRaycastTarget(false);
  // Room for three effect lines between the description and the card's foot.
  vt::GameObject& attrs = AddElement(btn, {.name = "attr_root", .anchor = kBottomLeft, .box = {300, 102},
                                           .pos = {180, 8}});
  // Each line is 34 high, so three fill the 102 of attr_root exactly. With fewer lines the lower
  // alignment keeps them at the foot, and the gap opens under the description.
  auto& column = attrs.AddComponent<vt::VerticalLayoutGroup>();
  column.controlChildWidth = true;
  column.childAlignment = vt::Alignment::LowerLeft;
  vt::GameObject& marks = AddElement(btn, {.name = "ad_share_root", .anchor = kBottomRight, .box = {224, 68},
                                           .pos = {-16, 14}});
  AddMark(marks, "ad_root", "icon_ad", "ui.grocery.03");
  AddMark(marks, "share_root", "icon_share", "ui.grocery.04");
  // The stamp has the same corner, size and offset as ad_share_root. They can share the place
  // because SetData shows one exactly when it hides the other.
  vt::GameObject& stamp = AddImage(btn, {.name = "rect_sold_out", .sprite = "ui_pill", .color = ServicesLook::kPlate,
                                         .raycast = false, .anchor = kBottomRight, .box = {224, 68}, .pos = {-16, 14}})
                              .gameObject();
  AddImage(stamp, {.name = "img_check", .sprite = "icon_check", .type = vt::Image::Type::Simple, .raycast = false,
                   .preserveAspect = true, .anchor = kMidLeft, .box = {48, 48}, .pos = {14, 0}});
  dialog::AddTextLabel(stamp, "ui.grocery.05", {.name = "lbl", .size = 28, .color = ServicesLook::kOnButton,
                                                .anchor = kMidRight, .box = {154, 56}, .pos = {-6, 0}})
      .setRaycastTarget(false);
  // id and IA_id are filled in only after the component exists, so Awake must not read them;
  // SetData is the first to need them.
  GroceryItem& item = card.AddComponent<GroceryItem>();
  item.id = id;
  item.IA_id = ia_id;
  return card;
}

// ---------------------------------------------------------------------------
// [behaviour]
// ---------------------------------------------------------------------------

namespace {

const vt::Color kDimmed = vt::Color::white().with_alpha(0.45f);

}  // namespace

void GroceryItem::Awake() {
  vt::GameObject& self = gameObject();
  img_bg = vt::ui::Bind<vt::Image>(self, "btn_self/img_bg");
  img_icon = vt::ui::Bind<vt::Image>(self, "btn_self/img_bg/img_icon");
  btn_self = vt::ui::Bind<vt::Button>(self, "btn_self");
  lbl_name = vt::ui::Bind<vt::Label>(self, "btn_self/lbl_name");
  lbl_desc = vt::ui::Bind<vt::Label>(self, "btn_self/lbl_desc");
  vt::ui::BindObject(attr_root, self, "btn_self/attr_root");
  vt::ui::BindObject(rect_sold_out, self, "btn_self/rect_sold_out");
  vt::ui::BindObject(ad_share_root, self, "btn_self/ad_share_root");
  vt::ui::BindObject(ad_root, self, "btn_self/ad_share_root/ad_root");
  vt::ui::BindObject(share_root, self, "btn_self/ad_share_root/share_root");
}

// The marks and the stamp are set before the item is looked up, so they follow the run record even
// when the table has no such id. In that case the texts, icon, effect lines and button listener
// stay as they were.
void GroceryItem::SetData() {
  const GetRewardWay way = IARewardWay(IA_id);
  // The two marks are tested separately, so a way that is neither a video nor a share leaves both
  // hidden.
  vt::ui::SetShown(ad_root, way == GetRewardWay::RewardAd);
  vt::ui::SetShown(share_root, way == GetRewardWay::Share);
  const auto& run = SaveDataManager::Instance().data;
  // The state is worked out afresh on each redraw and not carried over: with 12 and 30 in the
  // list, good 30 is sold out and good 7 is not. Without a run record nothing counts as sold out.
  sold_out = run && std::ranges::find(run->grocery_sold_out_item, id) != run->grocery_sold_out_item.end();
  vt::ui::SetShown(rect_sold_out, sold_out);
  vt::ui::SetShown(ad_share_root, !sold_out);
  const BagItemCfg* cfg = BagItemCfgMgr::Instance().GetDataByID(id);
  if (!cfg) {
    vt::log::error("services", "GroceryItem: BagItemCfg has no item " + std::to_string(id));
    return;
  }
  if (img_bg) img_bg->setColor(ServicesLook::RarityColor(cfg->rarity));
  if (img_icon) {
    vt::ui::LoadSprite(*img_icon, cfg->asset_path, vt::Image::Type::Simple);
    // White is set explicitly for a good on offer, so a card that was dimmed in one run recovers
    // when it is redrawn for the next.
    img_icon->setColor(sold_out ? kDimmed : vt::Color::white());
  }
  const i18nDataManager& texts = i18nDataManager::Instance();
  // text key from BagItemCfg.name
  if (lbl_name) lbl_name->setText(texts.GetText(cfg->name));
  // text key from BagItemCfg.desc
  if (lbl_desc) lbl_desc->setText(texts.GetText(cfg->desc));
  if (btn_self) btn_self->onClick.SetListener([this] { RequestGoods(); });
  HandleAttr();
}

std::string GroceryItem::AttrLine(int32_t effect_id, float value) {
  const EffectCfg* effect = EffectCfgMgr::Instance().GetDataByID(effect_id);
  // text key from EffectCfg.name
  const std::string name = effect ? i18nDataManager::Instance().GetText(effect->name) : std::string();
  const int32_t a = Rules32::FloorToInt(value);
  return name + " " + (a > 0 ? "+" : "") + std::to_string(a);
}

void GroceryItem::HandleAttr() {
  vt::GameObject* root = attr_root.get();
  const BagItemCfg* cfg = BagItemCfgMgr::Instance().GetDataByID(id);
  if (!root || !cfg) return;
  // The effects are copied into a vector because the fill below reaches them by index. It holds
  // the vector by reference, so it may run only while this method does.
  std::vector<std::pair<int32_t, float>> lines(cfg->effect.begin(), cfg->effect.end());
  vt::ui::ListOf(*root).SetCount(
      lines.size(),
      [](vt::GameObject& parent) -> vt::GameObject& {
        return vt::ui::AddLabel(parent, {.name = "lbl_attr", .size = 26, .halign = vt::HAlign::Left,
                                         .anchor = vt::ui::kTopLeft, .box = {300, 34}})
            .gameObject();
      },
      [&lines](vt::GameObject& entry, int i) {
        vt::Label* label = entry.GetComponent<vt::Label>();
        const auto& [effect_id, value] = lines[i];
        label->setText(AttrLine(effect_id, value));
        // The darker red: the game's bright one does not read on the card.
        label->setColor(Rules32::FloorToInt(value) <= 0 ? ServicesLook::kShortRed : ServicesLook::kInk);
        label->setRaycastTarget(false);
      });
}

// sold_out is what the last SetData saw, so this only stops a press on a card already drawn as
// taken. Grant checks the record itself when the reward arrives.
void GroceryItem::RequestGoods() {
  if (sold_out) return;
  const int32_t item_id = id;
  const uint64_t run = SaveDataManager::Instance().runGeneration();
  // The reward can arrive later, so the callback takes copies of the id and the run generation and
  // never touches the card. That is why Grant is static.
  OfferIAReward(IA_id, [item_id, run] { Grant(item_id, run); });
}

void GroceryItem::Grant(int32_t item_id, uint64_t run) {
  SaveDataManager& saves = SaveDataManager::Instance();
  // A request made in generation 7 that is rewarded in generation 8 stops here, before the new
  // run's bag or list is touched.
  if (!saves.data || saves.runGeneration() != run) {
    vt::log::warning("services", "a grocery good was earned for a run that has ended; nothing is given");
    return;
  }
  // This reference is used again after AddItem, so AddItem must not replace the run record.
  std::vector<int32_t>& sold = saves.data->grocery_sold_out_item;
  if (std::ranges::find(sold, item_id) != sold.end()) {
    vt::log::warning("services", "grocery good " + std::to_string(item_id) + " was already taken; nothing more is given");
    return;
  }
  saves.AddItem(item_id);
  sold.push_back(item_id);
  // Saving follows both changes, so the written record holds the item together with its sold-out
  // entry. Saved between them, a reload could offer the good again.
  saves.Save();
  vt::log::info("services", "grocery good " + std::to_string(item_id) + " taken");
  // Posted last, so listeners find the bag and the list already updated. Grant redraws nothing
  // itself; a card shows the stamp at its next SetData.
  EventManager::Instance().PostEvent(GameEventType::GoodsGot);
}
