// The lobby's shop page (see menu_page_shop.h).
//
// Index:
//   [layout]        the four cards: daily reward, capacity, common and advanced draws
//   [refresh]       prices, offers and what each button does now
//   [transactions]  the daily reward, capacity by ad or shards, the draws
#include "game/lobby/menu_page_shop.h"

#include <any>
#include <functional>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/tween/tween.h"
#include "engine/ui/build.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/i18n_data_manager.h"
#include "game/lobby/lobby_data_manager.h"
#include "game/lobby/lobby_look.h"
#include "game/services/reward_request.h"
#include "game/survival/game_data_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/ui/button_effect.h"
#include "game/ui/dialog_layout.h"
#include "game/ui/ui_hooks.h"

namespace {

using namespace vt::ui;
using LobbyLook::kInk;
using LobbyLook::kOnButton;

// The note lasts 0.2 + 1.6 + 0.3 = 2.1 seconds from tap to gone, with 1.6 of them at full
// strength. ShowTips chains the three in this order.
constexpr float kTipsInSeconds = 0.2f;
constexpr float kTipsStaySeconds = 1.6f;
constexpr float kTipsOutSeconds = 0.3f;

// Reads the balance afresh on each call, so a check made at tap time sees the shards held then and
// not those of the last redraw.
int32_t Shards() { return SaveDataManager::Instance().globalSaveData.shards; }
i18nDataManager& ShopTexts() { return i18nDataManager::Instance(); }

// ---------------------------------------------------------------------------
// [layout]
// ---------------------------------------------------------------------------

vt::GameObject& AddCard(vt::GameObject& page, const char* name, vt::ui::Anchors anchor, vt::Vec2 pivot, vt::Vec2 box,
                        vt::Vec2 pos) {
  return AddImage(page, {.name = name,
                         .sprite = "ui_panel",
                         .type = vt::Image::Type::Sliced,
                         .raycast = false,
                         .anchor = anchor,
                         .pivot = pivot,
                         .box = box,
                         .pos = pos})
      .gameObject();
}

// A shard icon with the amount beside it, centred on pos.
void AddPriceRow(vt::GameObject& parent, const char* labelName, vt::ui::Anchors anchor, vt::Vec2 pos) {
  // The row's name is derived from its label's, so "lbl_capacity_price" ends up at
  // "row_lbl_capacity_price/lbl_capacity_price" under the card. Awake looks the label up by that
  // two-step path; a change to the prefix has to be made in both places.
  vt::GameObject& row =
      AddElement(parent, {.name = std::string("row_") + labelName, .anchor = anchor, .box = {200, 56}, .pos = pos});
  AddImage(row, {.name = "img_shard",
                 .sprite = "icon_shard",
                 .type = vt::Image::Type::Simple,
                 .raycast = false,
                 .preserveAspect = true,
                 .anchor = kMidLeft,
                 .box = {52, 52},
                 .pos = {30, 0}});
  // Created without text: RefreshDaily, RefreshCapacity and RefreshDraws write the amount and, for
  // what the player pays, its colour.
  AddLabel(row, {.name = labelName,
                 .size = 34,
                 .color = kInk,
                 .halign = vt::HAlign::Left,
                 .anchor = kMidLeft,
                 .box = {120, 52},
                 .pos = {88, 0}});
}

vt::Button& AddCardButton(vt::GameObject& parent, const char* name, const char* sprite, vt::ui::Anchors anchor,
                          vt::Vec2 box, vt::Vec2 pos) {
  // The pressed sprite's key is built from the normal one: "ui_button_primary" gives
  // "ui_button_primary_pressed". A new sprite passed here therefore needs both keys in
  // ShopPageAssets. No listener is attached yet; the refresh methods do that.
  vt::Button& button = AddButton(parent, {.name = name,
                                          .sprite = sprite,
                                          .pressedSprite = std::string(sprite) + "_pressed",
                                          .disabledSprite = "ui_button_disabled",
                                          .anchor = anchor,
                                          .box = box,
                                          .pos = pos});
  button.gameObject().AddComponent<ButtonEffect>();
  return button;
}

// A stamp over a card's buttons saying the offer is gone for now; it lets
// taps through to the (unbound) buttons below.
void AddStamp(vt::GameObject& card, const char* name, const char* key, vt::Vec2 box, vt::Vec2 pos) {
  vt::GameObject& stamp = AddImage(card, {.name = name,
                                          .sprite = "ui_pill",
                                          .type = vt::Image::Type::Sliced,
                                          .raycast = false,
                                          .anchor = kBottomCenter,
                                          .box = box,
                                          .pos = pos})
                              .gameObject();
  // The negative box is relative to the plate: a stamp of 330 x 96 leaves 306 x 88 for its text.
  dialog::AddTextLabel(stamp, key, {.name = "lbl", .size = 32, .color = kOnButton, .box = {-24, -8}});
}

// A small card's title and its picture under it.
void AddCardHeader(vt::GameObject& card, const char* titleKey, const char* icon) {
  dialog::AddTextLabel(
      card, titleKey,
      {.name = "lbl_title", .size = 36, .color = kInk, .anchor = kTopCenter, .box = {370, 50}, .pos = {0, -22}});
  AddImage(card, {.name = "img_icon",
                  .sprite = icon,
                  .type = vt::Image::Type::Simple,
                  .raycast = false,
                  .preserveAspect = true,
                  .anchor = kTopCenter,
                  .box = {96, 96},
                  .pos = {0, -76}});
}

// The video mark at the left of a button that pays by a rewarded video.
void AddAdIcon(vt::Button& button, float side, float x) {
  AddImage(button.gameObject(), {.name = "img_ad",
                                 .sprite = "icon_ad",
                                 .type = vt::Image::Type::Simple,
                                 .raycast = false,
                                 .preserveAspect = true,
                                 .anchor = kMidLeft,
                                 .box = {side, side},
                                 .pos = {x, 0}});
}

void BuildDailyCard(vt::GameObject& page) {
  // The names given to the card and its children are the paths Awake binds, such as
  // "card_daily/btn_daily_rw". Renaming one here leaves that field empty, and then bound() stops
  // the whole page from refreshing.
  vt::GameObject& card = AddCard(page, "card_daily", kTopLeft, {0, 1}, {410, 380}, {30, -24});
  AddCardHeader(card, "ui.menu.shop.01", "icon_gift");
  AddPriceRow(card, "lbl_daily_rw_price", kTopCenter, {0, -190});
  vt::Button& claim = AddCardButton(card, "btn_daily_rw", "ui_button_secondary", kBottomCenter, {330, 96}, {0, 26});
  AddAdIcon(claim, 60, 20);
  dialog::AddTextLabel(claim.gameObject(), "ui.menu.shop.09",
                       {.name = "lbl", .size = 32, .color = kOnButton, .box = {-100, -8}, .pos = {34, 0}});
  // Same box and position as the claim button, so the stamp covers it exactly. It is added after
  // the button so that it is drawn over it. RefreshDaily decides whether it shows.
  AddStamp(card, "rect_daily_soldout", "ui.menu.shop.02", {330, 96}, {0, 26});
}

void BuildCapacityCard(vt::GameObject& page) {
  vt::GameObject& card = AddCard(page, "card_capacity", kTopRight, {1, 1}, {410, 380}, {-30, -24});
  AddCardHeader(card, "ui.menu.shop.03", "icon_capacity");
  AddPriceRow(card, "lbl_capacity_price", kTopCenter, {0, -190});
  // Two buttons 170 wide, centred at -88 and 88, span -173 to -3 and 3 to 173, which leaves a gap
  // of 6 between them.
  vt::Button& buy = AddCardButton(card, "btn_capacity_buy", "ui_button_primary", kBottomCenter, {170, 96}, {-88, 26});
  dialog::AddTextLabel(buy.gameObject(), "ui.menu.shop.08",
                       {.name = "lbl", .size = 32, .color = kOnButton, .box = {-16, -8}});
  vt::Button& ad = AddCardButton(card, "btn_capacity_ad", "ui_button_secondary", kBottomCenter, {170, 96}, {88, 26});
  AddAdIcon(ad, 52, 14);
  dialog::AddTextLabel(ad.gameObject(), "ui.menu.shop.11",
                       {.name = "lbl", .size = 30, .color = kOnButton, .box = {-76, -8}, .pos = {30, 0}});
  // 346 wide to cover both buttons and their gap, from -173 to 173. Move or resize the buttons and
  // this width has to follow.
  AddStamp(card, "rect_capacity_max", "ui.menu.shop.04", {346, 96}, {0, 26});
}

// One draw card: its chest, and one button and price per count.
void BuildDrawCard(vt::GameObject& page, const char* kind, const char* titleKey, const char* chest, const char* button,
                   float y) {
  // The kind is spliced into each bound name: "common" gives "card_common", "btn_common_buy10" and
  // "lbl_common_rd_equipment_price10". Awake composes the same strings from its own "common" and
  // "advanced", so the two spellings must agree.
  const std::string k = kind;
  vt::GameObject& card = AddCard(page, ("card_" + k).c_str(), kTopCenter, {0.5f, 1}, {840, 330}, {0, y});
  dialog::AddTextLabel(
      card, titleKey,
      {.name = "lbl_title", .size = 40, .color = kInk, .anchor = kTopCenter, .box = {780, 56}, .pos = {0, -22}});
  AddImage(card, {.name = "img_chest",
                  .sprite = chest,
                  .type = vt::Image::Type::Simple,
                  .raycast = false,
                  .preserveAspect = true,
                  .anchor = kMidLeft,
                  .box = {170, 170},
                  .pos = {40, -20}});
  // The count is text because it becomes the suffix of the names. The buttons are 240 wide and
  // centred at -30 and 240, so they span -150 to 90 and 120 to 360: 30 apart, right of the chest
  // and inside the card's half width of 420.
  for (const char* count : {"1", "10"}) {
    const float x = std::string(count) == "1" ? -30 : 240;
    vt::Button& buy = AddCardButton(card, ("btn_" + k + "_buy" + count).c_str(), button, kCenter, {240, 100}, {x, 0});
    // Left blank here; RefreshDraws composes the title from the count.
    AddLabel(buy.gameObject(),
             {.name = "lbl_" + k + "_rd_equipment_title" + count, .size = 34, .color = kOnButton, .box = {-20, -8}});
    AddPriceRow(card, ("lbl_" + k + "_rd_equipment_price" + count).c_str(), kCenter, {x, -100});
  }
}

void BuildShopTips(vt::GameObject& page) {
  // The plate must not swallow taps meant for the cards while it is up or fading, so both its
  // image and its canvas group let them through. It starts inactive and ShowTips wakes it.
  vt::GameObject& plate = AddImage(page, {.name = "rect_shop_tips",
                                          .sprite = "ui_pill",
                                          .type = vt::Image::Type::Sliced,
                                          .raycast = false,
                                          .anchor = kTopCenter,
                                          .box = {600, 80},
                                          .pos = {0, -1130}})
                              .gameObject();
  plate.AddComponent<vt::CanvasGroup>().setBlocksRaycasts(false);
  AddLabel(plate, {.name = "lbl_shop_tips", .size = 32, .color = kOnButton, .box = {-32, -8}});
  plate.SetActive(false);
}

}  // namespace

vt::GameObject& BuildMenuPageShop(vt::GameObject& strip) {
  // The height of 0 is on the stretched axis and means "as tall as the strip"; only the width of
  // 900 is fixed.
  vt::GameObject& page =
      AddElement(strip, {.name = "menuPageShop", .anchor = kStretchLeft, .pivot = {0, 0.5f}, .box = {900, 0}});
  BuildDailyCard(page);
  BuildCapacityCard(page);
  // The cards are stacked by hand from the page's top: the upper pair ends at 24 + 380 = 404, the
  // common card runs from 430 to 760 and the advanced one from 780 to 1110. The tips plate is
  // placed below that, at 1130. A change to one card's height means moving what follows it.
  BuildDrawCard(page, "common", "ui.menu.shop.05", "icon_chest_common", "ui_button_secondary", -430);
  BuildDrawCard(page, "advanced", "ui.menu.shop.06", "icon_chest_advanced", "ui_button_primary", -780);
  BuildShopTips(page);
  // Awake finds its fields by path among the children, so the component goes on only after they
  // have been built.
  page.AddComponent<MenuPageShop>();
  return page;
}

const std::vector<std::string>& ShopPageAssets() {
  // Built on the first call and kept, so the returned reference stays valid and later calls cost
  // nothing. "ui_tooltip", "ui_divider", "ui_item_bg" and "icon_close" are not drawn by the cards
  // above; the list also serves the draw result.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k = {"ui_panel",
                                  "ui_pill",
                                  "ui_tooltip",
                                  "ui_divider",
                                  "ui_item_bg",
                                  "ui_button_primary",
                                  "ui_button_primary_pressed",
                                  "ui_button_secondary",
                                  "ui_button_secondary_pressed",
                                  "ui_button_disabled",
                                  "icon_shard",
                                  "icon_gift",
                                  "icon_capacity",
                                  "icon_ad",
                                  "icon_chest_common",
                                  "icon_chest_advanced",
                                  "icon_close"};
    return k;
  }();
  return keys;
}

// ---------------------------------------------------------------------------
// [refresh]
// ---------------------------------------------------------------------------

void MenuPageShop::Awake() {
  vt::GameObject& self = gameObject();
  // Each path repeats the names the Build functions gave. Price labels sit one level deeper than
  // buttons because AddPriceRow wraps them in a row.
  lbl_daily_rw_price = Bind<vt::Label>(self, "card_daily/row_lbl_daily_rw_price/lbl_daily_rw_price");
  btn_daily_rw = Bind<vt::Button>(self, "card_daily/btn_daily_rw");
  rect_daily_soldout = BindObject(self, "card_daily/rect_daily_soldout");
  lbl_capacity_price = Bind<vt::Label>(self, "card_capacity/row_lbl_capacity_price/lbl_capacity_price");
  btn_capacity_buy = Bind<vt::Button>(self, "card_capacity/btn_capacity_buy");
  btn_capacity_ad = Bind<vt::Button>(self, "card_capacity/btn_capacity_ad");
  rect_capacity_max = BindObject(self, "card_capacity/rect_capacity_max");
  // Two kinds times two counts, with three fields each, fill the twelve draw fields. Row hands out
  // pointers to the members, so assigning through them sets the page's own fields and not copies.
  for (bool isAdvanced : {false, true}) {
    const std::string k = isAdvanced ? "advanced" : "common";
    const DrawRow row = Row(isAdvanced);
    for (const std::string count : {"1", "10"}) {
      const bool one = count == "1";
      const std::string button = "card_" + k + "/btn_" + k + "_buy" + count;
      const std::string price = "lbl_" + k + "_rd_equipment_price" + count;
      *(one ? row.price1 : row.price10) = Bind<vt::Label>(self, "card_" + k + "/row_" + price + "/" + price);
      *(one ? row.title1 : row.title10) = Bind<vt::Label>(self, button + "/lbl_" + k + "_rd_equipment_title" + count);
      *(one ? row.buy1 : row.buy10) = Bind<vt::Button>(self, button);
    }
  }
  rect_shop_tips = Bind<vt::CanvasGroup>(self, "rect_shop_tips");
  lbl_shop_tips = Bind<vt::Label>(self, "rect_shop_tips/lbl_shop_tips");
}

// The order of the addresses must match the order of DrawRow's members. Both prices and both
// titles share one type, so a swapped pair would still compile and would show the single draw's
// price on the ten-draw button.
MenuPageShop::DrawRow MenuPageShop::Row(bool isAdvanced) {
  if (isAdvanced)
    return {&lbl_advanced_rd_equipment_price1,
            &lbl_advanced_rd_equipment_price10,
            &lbl_advanced_rd_equipment_title1,
            &lbl_advanced_rd_equipment_title10,
            &btn_advanced_buy1,
            &btn_advanced_buy10};
  return {&lbl_common_rd_equipment_price1,
          &lbl_common_rd_equipment_price10,
          &lbl_common_rd_equipment_title1,
          &lbl_common_rd_equipment_title10,
          &btn_common_buy1,
          &btn_common_buy10};
}

bool MenuPageShop::bound() const {
  // Covers each bound field the header declares. The refresh methods and ShowTips dereference them
  // without further checks, so a newly added field belongs in this list too.
  return lbl_daily_rw_price && btn_daily_rw && rect_daily_soldout.get() && lbl_capacity_price && btn_capacity_buy &&
         btn_capacity_ad && rect_capacity_max.get() && lbl_common_rd_equipment_price1 &&
         lbl_common_rd_equipment_price10 && lbl_common_rd_equipment_title1 && lbl_common_rd_equipment_title10 &&
         btn_common_buy1 && btn_common_buy10 && lbl_advanced_rd_equipment_price1 && lbl_advanced_rd_equipment_price10 &&
         lbl_advanced_rd_equipment_title1 && lbl_advanced_rd_equipment_title10 && btn_advanced_buy1 &&
         btn_advanced_buy10 && rect_shop_tips && lbl_shop_tips;
}

void MenuPageShop::Refresh() {
  // A page whose layout lost a field was logged when it was bound; it shows
  // what it has and binds nothing rather than reach through an empty field.
  if (!bound()) return;
  // Read once and handed on, so the capacity price and the four draw prices are coloured against
  // the same balance.
  const int32_t shards = Shards();
  RefreshDaily(vt::Platform::Instance().Today());
  RefreshCapacity(shards);
  RefreshDraws(Row(false), LobbyDataManager::GlobalInt("common_rd_equipment"), false, shards);
  RefreshDraws(Row(true), LobbyDataManager::GlobalInt("advanced_rd_equipment"), true, shards);
}

void MenuPageShop::RefreshDaily(int32_t today) {
  lbl_daily_rw_price->setText("x" + std::to_string(LobbyDataManager::GlobalInt("daily_rw_shard")));
  // One flag drives the stamp, the button's look and its listener, so the three cannot disagree.
  const bool available = LobbyDataManager::Instance().IsDailyRewardAvailable(today);
  rect_daily_soldout.get()->SetActive(!available);
  // Refresh runs each time the lobby is shown and after each transaction. Without this removal the
  // listeners would pile up and one tap would open several confirmations.
  btn_daily_rw->onClick.RemoveAllListeners();
  // A claimed reward's button does nothing until the day changes, so it looks
  // like it, under the "claimed today" stamp.
  btn_daily_rw->setInteractable(available);
  if (available) btn_daily_rw->onClick.AddListener([this] { ClickDailyRw(); });
}

void MenuPageShop::RefreshCapacity(int32_t shards) {
  // The offer closes on reaching the top level: if the maximum were 5, level 4 could still buy and
  // level 5 could not.
  const bool open = SaveDataManager::Instance().globalSaveData.capacity_lv <= LobbyDataManager::kMaxCapacityLv - 1;
  rect_capacity_max.get()->SetActive(!open);
  // A closed offer, or an open one for which no price is found, reads as 0.
  const int32_t price = open ? LobbyDataManager::Instance().GetCapacityPrice().value_or(0) : 0;
  lbl_capacity_price->setText(std::to_string(price));
  // Red needs an open offer and a real shortfall. With a price of 50, 49 shards show red and 50
  // show ink; at the top level the 0 stays in ink.
  lbl_capacity_price->setColor(open && shards < price ? LobbyLook::kShortRed : kInk);
  // Both buttons are emptied before the early return below, so a listener from an earlier refresh
  // cannot survive once the top level is reached.
  for (vt::Button* button : {btn_capacity_buy.get(), btn_capacity_ad.get()}) {
    button->onClick.RemoveAllListeners();
    button->setInteractable(open);
  }
  if (!open) return;
  btn_capacity_buy->onClick.AddListener([this] { BuyCapacity(); });
  btn_capacity_ad->onClick.AddListener([this] { CapacityAd(); });
}

void MenuPageShop::RefreshDraws(const DrawRow& row, int32_t price, bool isAdvanced, int32_t shards) {
  // The product is formed in 64 bits so that it cannot wrap before it is clamped: 300,000,000 x 10
  // is already above the 32-bit limit of 2,147,483,647. Ten draws cost ten times one, with no
  // discount.
  const int32_t price10 = Rules32::Clamp32(static_cast<int64_t>(price) * 10);
  struct Offer {
    vt::Label& price;
    vt::Label& title;
    vt::Button& buy;
    int32_t cost;
    int32_t cnt;
  };
  // The first star reaches the page's field and the second the widget it refers to. That is only
  // valid on a bound page, which Refresh has checked.
  for (const Offer& o : {Offer{**row.price1, **row.title1, **row.buy1, price, 1},
                         Offer{**row.price10, **row.title10, **row.buy10, price10, 10}}) {
    o.price.setText(std::to_string(o.cost));
    o.price.setColor(shards < o.cost ? LobbyLook::kShortRed : kInk);
    o.title.setText(ShopTexts().GetText("ui.menu.shop.buy", {std::any(o.cnt)}));
    // Copied into locals because the lambda outlives the Offer it is made from, which is gone when
    // the loop ends.
    const int32_t cost = o.cost, cnt = o.cnt;
    // Unlike the capacity buttons, a draw stays tappable when the shards fall short;
    // BuyRdEquipment then refuses and says why. The price charged is the one captured here, the
    // same as the label shows.
    o.buy.onClick.SetListener([this, cost, cnt, isAdvanced] { BuyRdEquipment(cost, cnt, isAdvanced); });
  }
}

void MenuPageShop::ShowTips(const std::string& text) {
  // Needs both tips fields. The buttons that lead here get their listeners only once bound() has
  // held.
  vt::GameObject& plate = rect_shop_tips->gameObject();
  // Stops the sequence of an earlier note. Otherwise, with a second tap one second after the
  // first, the old sequence would start fading the new note 0.8 seconds later and then switch the
  // plate off.
  vt::Tweens::Kill(&plate, false);
  lbl_shop_tips->setText(text);
  // A stopped sequence may leave the plate at any alpha, so it is reset before the plate shows
  // again.
  rect_shop_tips->setAlpha(0);
  plate.SetActive(true);
  // The closing callback runs about two seconds later, when the page may be gone, so it holds a
  // reference that can turn null and not a raw pointer.
  vt::ObjectRef ref(&plate);
  // The plate is set as the sequence's target at the end of the chain; that is how the Kill above
  // finds it on the next call.
  vt::Sequence::Create()
      .Append(vt::DOFade(*rect_shop_tips, 1, kTipsInSeconds))
      .AppendInterval(kTipsStaySeconds)
      .Append(vt::DOFade(*rect_shop_tips, 0, kTipsOutSeconds))
      .AppendCallback([ref] {
        if (vt::GameObject* p = ref.get()) p->SetActive(false);
      })
      .SetTarget(&plate);
}

// ---------------------------------------------------------------------------
// [transactions]
// ---------------------------------------------------------------------------

namespace {

// Runs on the page if it still exists when a video's reward arrives (the
// lobby may have closed meanwhile; the reward itself is kept all the same).
void RefreshPage(const vt::ObjectRef& page) {
  if (vt::GameObject* obj = page.get())
    if (auto* shop = obj->GetComponent<MenuPageShop>()) shop->Refresh();
}

}  // namespace

void MenuPageShop::ClickDailyRw() {
  // The callback waits for a video and may outlive this component, so it captures an ObjectRef and
  // not "this".
  vt::ObjectRef page(&gameObject());
  RequestRewardByWay(GetRewardWay::RewardAd, [page] {
    // The day is read when the reward arrives, not at the tap: a video that runs past midnight
    // claims the new day's reward.
    const int32_t today = vt::Platform::Instance().Today();
    // Two confirmations opened before either video ended would otherwise pay
    // the day's reward twice.
    if (!LobbyDataManager::Instance().IsDailyRewardAvailable(today)) return;
    // Claimed before the redraw, so that RefreshDaily already finds the reward taken and puts up
    // the stamp.
    LobbyDataManager::Instance().ClaimDailyReward(today);
    RefreshPage(page);
  });
}

void MenuPageShop::CapacityAd() {
  vt::ObjectRef page(&gameObject());
  // The level is paid for by the video, so no shards are checked and no shortage note is shown.
  // The profile changes first and the page, if still there, is redrawn from it.
  RequestRewardByWay(GetRewardWay::RewardAd, [page] {
    LobbyDataManager::Instance().AddCapacityByAd();
    RefreshPage(page);
  });
}

void MenuPageShop::BuyCapacity() {
  if (!LobbyDataManager::Instance().BuyCapacity()) {
    // A refused purchase is put down to missing shards only when there is a price to pay; with
    // none, the tap ends without a note.
    if (LobbyDataManager::Instance().GetCapacityPrice()) ShowTips(ShopTexts().GetText("ui.menu.shop.10"));
    return;
  }
  // A purchase alters more than its own card: the lower balance can turn the draw prices red as
  // well, so the whole page is redrawn.
  Refresh();
}

void MenuPageShop::BuyRdEquipment(int32_t price, int32_t cnt, bool isAdvanced) {
  // The price is the total for all cnt items, not for one. The balance is checked again here
  // because it may have changed since the listener captured the price; an exact match is enough.
  if (Shards() < price) {
    ShowTips(ShopTexts().GetText("ui.menu.shop.10"));
    return;
  }
  auto drawn = LobbyDataManager::Instance().BuyRdEquipment(price, cnt, isAdvanced);
  if (!drawn) return;  // the draw could give nothing; logged, no shards taken
  // Comes before the panel is looked for, so the page shows the new balance even when the result
  // cannot be displayed.
  Refresh();
  // The same way to the panel manager as the reward confirmation takes.
  if (!UIHooks::showUI) {
    vt::log::error("lobby", "the draw result cannot be shown: no panel manager is set (UIHooks::showUI)");
    return;
  }
  // The result is copied into the std::any, so the panel does not depend on this local. The panel
  // has to cast it back to exactly the type BuyRdEquipment's result holds.
  UIHooks::showUI(UIPanelType::UIPanelShopRdEquipmentGet, {std::any(*drawn)});
}
