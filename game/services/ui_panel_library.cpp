// The library book shop (see ui_panel_library.h).
//
// Index:
//   [layout]     the "UIPanelLibrary" template with its four slots
//   [behaviour]  opening, closing, the back key, the redraws, the paid refresh
#include "game/services/ui_panel_library.h"

#include <any>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/templates.h"
#include "engine/ui/build.h"
#include "engine/ui/layout.h"
#include "game/core/game_types.h"
#include "game/services/library_data_manager.h"
#include "game/services/main_layout_loan.h"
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

// Four cards of 218 with three gaps of 8 make a shelf 896 high. It starts 200 below the top and
// ends at 1096, clear of the refresh button, whose top is at 1190 in the 1300 high panel. A taller
// card or a fifth slot has to fit into that space.
constexpr vt::Vec2 kLibraryCard{776, 218};
constexpr float kLibraryCardGap = 8;

// Adds the refresh button with its icon, caption and price plate. Awake reaches the price through
// btn_refresh/img_price_bg, so the nesting matters as well as the names.
void BuildRefreshButton(vt::GameObject& root) {
  vt::GameObject& btn = dialog::AddTextButton(root, "ui.library.02",
                                              {.name = "btn_refresh", .sprite = "ui_button_secondary",
                                               .pressedSprite = "ui_button_secondary_pressed", .textSize = 36,
                                               .textColor = ServicesLook::kInk, .anchor = kBottomCenter,
                                               .box = {520, 96}, .pos = {0, 14}})
                            .gameObject();
  btn.AddComponent<ButtonEffect>();
  // The caption starts at 96, just past the icon, which ends at 88.
  Place(*btn.Find("lbl"), kMidLeft, kPivotAtAnchor, {240, 60}, {96, 0});
  AddImage(btn, {.name = "img_refresh", .sprite = "icon_refresh", .type = vt::Image::Type::Simple, .raycast = false,
                 .preserveAspect = true, .anchor = kMidLeft, .box = {56, 56}, .pos = {32, 0}});
  // The price on a paper plate: the red of a price out of reach does not
  // read on the button's blue.
  vt::GameObject& plate = AddImage(btn, {.name = "img_price_bg", .sprite = "ui_button_plain",
                                         .raycast = false, .anchor = kMidRight, .box = {176, 68}, .pos = {-14, 0}})
                              .gameObject();
  AddImage(plate, {.name = "img_coin", .sprite = "icon_coin", .type = vt::Image::Type::Simple, .raycast = false,
                   .preserveAspect = true, .anchor = kMidLeft, .box = {48, 48}, .pos = {12, 0}});
  AddLabel(plate, {.name = "lbl_refresh_price", .size = 38, .color = ServicesLook::kInk, .halign = vt::HAlign::Left,
                   .anchor = kMidLeft, .box = {104, 56}, .pos = {66, 0}})
      .setRaycastTarget(false);
}

vt::GameObject* BuildUIPanelLibrary(vt::GameObject* parent) {
  // The main panel is drawn over this one while it is open (it lends the
  // money display): its status card hangs over the top-left corner and its
  // bag button over the bottom-right one. The header keeps to the right of
  // the card, the slots start below it and end above the bag button.
  vt::GameObject& panel = dialog::BuildUnder(parent, [](vt::GameObject& host) -> vt::GameObject& {
    return AddPanel(host, {.name = UIPanelLibrary::kTemplate, .sprite = "ui_panel", .box = {840, 1300},
                           .pos = {0, -140}});
  });
  vt::GameObject& root = *panel.Find("tran_root");
  // The right edge stays 108 in from the corner because the close button takes up the first 96.
  dialog::AddTextLabel(root, "ui.library.01", {.name = "lbl_title", .size = 44, .color = ServicesLook::kInk,
                                               .halign = vt::HAlign::Right, .anchor = kTopRight,
                                               .box = {300, 64}, .pos = {-108, -24}});
  AddButton(root, {.name = "btn_back", .sprite = "icon_close", .type = vt::Image::Type::Simple, .anchor = kTopRight,
                   .box = {80, 80}, .pos = {-16, -16}});
  dialog::AddTextLabel(root, "ui.library.06", {.name = "lbl_hint", .size = 22, .color = ServicesLook::kInk,
                                               .halign = vt::HAlign::Right, .wrap = true, .anchor = kTopRight,
                                               .box = {360, 64}, .pos = {-32, -104}});
  vt::GameObject& shelf = AddElement(root, {.name = "bookShopItems", .anchor = kTopCenter,
                                            .box = {kLibraryCard.x, UIPanelLibrary::kSlots * kLibraryCard.y +
                                                                 (UIPanelLibrary::kSlots - 1) * kLibraryCardGap},
                                            .pos = {0, -200}});
  auto& column = shelf.AddComponent<vt::VerticalLayoutGroup>();
  column.spacing = kLibraryCardGap;
  // The slots are named "0" to "3". Awake binds them by these names, and the same index later
  // tells each view which offer slot it draws.
  for (int i = 0; i < UIPanelLibrary::kSlots; ++i) BuildBookShopItem(shelf, std::to_string(i).c_str(), kLibraryCard);
  BuildRefreshButton(root);
  panel.AddComponent<UIPanelLibrary>();
  panel.SetActive(false);
  return &panel;
}

}  // namespace

// The list goes beyond the sprites named in this builder, with icon_lock for one, because
// BuildBookShopItem makes the cards.
void RegisterUIPanelLibraryTemplate() {
  vt::Templates::Register(UIPanelLibrary::kTemplate, BuildUIPanelLibrary,
                          {"ui_panel", "ui_list_item", "ui_item_bg", "icon_close", "icon_coin", "icon_lock",
                           "icon_unlock", "icon_refresh", "ui_button_plain", "ui_button_plain_pressed",
                           "ui_button_primary", "ui_button_primary_pressed", "ui_button_secondary",
                           "ui_button_secondary_pressed"});
}

// ---------------------------------------------------------------------------
// [behaviour]
// ---------------------------------------------------------------------------

namespace {

// The step travels as a std::any, so a listener must cast it back to exactly TutorialProgress; a
// cast to int would fail.
void PostTutorCheck(TutorialProgress progress) {
  EventManager::Instance().PostEvent(GameEventType::TutorEnterCheck, {std::any(progress)});
}

}  // namespace

void UIPanelLibrary::Awake() {
  btn_refresh = Bind<vt::Button>("tran_root/btn_refresh");
  lbl_refresh_price = Bind<vt::Label>("tran_root/btn_refresh/img_price_bg/lbl_refresh_price");
  btn_back = Bind<vt::Button>("tran_root/btn_back");
  // Emptied first so that positions in the list stay equal to slot numbers even if Awake runs
  // again.
  bookShopItems.clear();
  for (int i = 0; i < kSlots; ++i)
    bookShopItems.push_back(Bind<BookShopItem>("tran_root/bookShopItems/" + std::to_string(i)));
}

void UIPanelLibrary::OnShow(const vt::Args&) {
  // Reset at each opening, and before TutorEnterCheck is posted at the end. Set after that event,
  // it would undo a hold placed by a listener.
  esc_hide = true;
  BindClick(*btn_back, [this] { Hide(); });
  // Paired with GiveBack in OnHide; the two must stay balanced.
  MainLayoutLoan::Borrow();
  // Fixes the price before the press is bound, so PaidRefresh cannot charge a figure left from an
  // earlier opening.
  RefreshRefreshBtn({});
  BindClick(*btn_refresh, [this] { PaidRefresh(); });
  // A purchase changes the slots as well as the money and the refresh price, so views and button
  // each get their own redraw.
  Subscribe(GameEventType::LibraryGoodsBought, [this](const vt::Args& a) { RefreshBookShopItems(a); });
  Subscribe(GameEventType::LibraryGoodsBought, [this](const vt::Args& a) { RefreshRefreshBtn(a); });
  RefreshBookShopItems({});
  // Posted last, when the panel is fully drawn and its clicks are bound.
  PostTutorCheck(TutorialProgress::ExpandAttr);
}

void UIPanelLibrary::OnHide() {
  MainLayoutLoan::GiveBack();
  PostTutorCheck(TutorialProgress::FocusChair);
}

// Only the back key respects esc_hide; btn_back calls Hide directly.
bool UIPanelLibrary::OnBack() {
  // Held by the tutorial: the key is taken, and the panel stays.
  if (esc_hide) Hide();
  return true;
}

// Hands each view its slot number and lets it draw itself. Views that failed to bind are skipped.
void UIPanelLibrary::RefreshBookShopItems(const vt::Args&) {
  for (int i = 0; i < static_cast<int>(bookShopItems.size()); ++i) {
    if (bookShopItems[i]) bookShopItems[i]->SetData(i);
  }
}

// Stores the price it shows, and PaidRefresh charges that stored figure, so the player pays what
// the label says.
void UIPanelLibrary::RefreshRefreshBtn(const vt::Args&) {
  const auto& run = SaveDataManager::Instance().data;
  refresh_price_ = run ? GameDataManager::Instance().GetRefreshPrice() : 0;
  lbl_refresh_price->setText(std::to_string(refresh_price_));
  // Offers worth 250 in all ask 12. A player with 12 can pay and sees the normal ink, one with 11
  // sees red, and without a run the label is a red 0.
  const bool short_of_money = !run || run->money < refresh_price_;
  lbl_refresh_price->setColor(short_of_money ? ServicesLook::kShortRed : ServicesLook::kInk);
}

void UIPanelLibrary::PaidRefresh() {
  SaveDataManager& saves = SaveDataManager::Instance();
  // The money goes first; if it cannot be spent, the offers and the record stay untouched.
  if (!saves.data || !saves.TrySpendMoney(refresh_price_)) return;
  LibraryDataManager::Instace().RefreshLibraryGoods();
  // Saved after both the payment and the new offers, so the record never holds one without the
  // other.
  saves.Save();
  // Logged before the button is redrawn, while refresh_price_ is still the amount paid.
  vt::log::info("services", "library offers refreshed for " + std::to_string(refresh_price_));
  RefreshBookShopItems({});
  // The new offers have a new sum, so the next press needs a new price; the money left also
  // decides its colour again.
  RefreshRefreshBtn({});
}
