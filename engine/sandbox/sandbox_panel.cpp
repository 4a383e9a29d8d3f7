// The sandbox's panel page and its sample pop-up (see sandbox_panel.h).
//
// Index:
//   [texts]    the few words of the sample in both languages, and its goods
//   [dialog]   the sample pop-up: its layout, then its behaviour
//   [page]     the page with the button that opens it
//
// Depends on: engine/ui (build.h, bind.h, list.h, panel.h), engine/scene/templates.h,
// engine/platform/platform.h (the preferred language).
#include "engine/sandbox/sandbox_panel.h"

#include <array>
#include <string>

#include "engine/platform/platform.h"
#include "engine/scene/templates.h"
#include "engine/ui/bind.h"
#include "engine/ui/build.h"
#include "engine/ui/label.h"
#include "engine/ui/list.h"
#include "engine/ui/panel.h"
#include "engine/ui/selectable.h"

namespace vt::sandbox {
namespace {

// ---------------------------------------------------------------------------
// [texts]
// ---------------------------------------------------------------------------

const Color kPanelInk = Color::hex(0x3b2f2f);
// A darker red than the game's warning red: it must read on the light paper.
const Color kShort = Color::hex(0xb3261e);
// The budget each opening starts with. At 40 coins every entry in kGoods is within reach at first
// (the dearest costs 35), but their total of 95 is not, so buying soon turns some prices red.
constexpr int kStartCoins = 40;

// The loop returns on its first pass, so the top preference alone decides: {"en-US", "zh-CN"}
// gives false although Chinese is listed. With an empty list the loop is skipped and the texts are
// English.
bool Chinese() {
  for (const std::string& locale : Platform::Instance().PreferredLocales()) return locale.starts_with("zh");
  return false;
}
// Chooses at the moment of the call. Texts set while building keep that language, whereas those
// written by Refresh and Fill are chosen again on every refresh.
std::string Tr(const char* zh, const char* en) { return Chinese() ? zh : en; }

struct Goods {
  const char* sprite;
  const char* zh;
  const char* en;
  int price;
};
// Fill keeps references into this table inside click handlers, which works because the array has
// static storage. The sprite keys are repeated in the asset list of RegisterPanelTemplates, so a
// new item needs an entry in both.
constexpr std::array<Goods, 6> kGoods = {{{"item_bread_crust", "面包边", "Bread crust", 5},
                                          {"item_biscuits", "饼干", "Biscuits", 8},
                                          {"item_bean_can", "豆子罐头", "Can of beans", 12},
                                          {"item_bubble_tea", "奶茶", "Bubble tea", 15},
                                          {"item_herbal_tea", "凉茶", "Herbal tea", 20},
                                          {"item_cake_slice", "蛋糕", "Cake slice", 35}}};

// ---------------------------------------------------------------------------
// [dialog]
// ---------------------------------------------------------------------------

// The layout: the pop-up frame, then its fields by the game's prefixes.
GameObject& BuildDialog(GameObject* screen) {
  // Sorts above the widget page's Dialog, whose canvas uses order 10.
  GameObject& dlg = ui::AddPanel(*screen, {.name = "SampleDialog", .sortingOrder = 20, .sprite = "ui_panel",
                                           .box = {780, 1030}});
  // AddPanel supplies the tran_root child. The fields go inside it because Awake and OnShow look
  // them up under that path.
  GameObject& root = *dlg.Find("tran_root");
  ui::AddLabel(root, {.name = "lbl_title", .text = Tr("小卖部", "Corner shop"), .size = 46, .color = kPanelInk,
                      .anchor = ui::kTopCenter, .box = {560, 70}, .pos = {0, -44}});
  // Starts without a text: Refresh writes the balance on each opening.
  ui::AddLabel(root, {.name = "lbl_coins", .size = 34, .color = kPanelInk, .anchor = ui::kTopCenter, .box = {560, 56},
                      .pos = {0, -130}});
  ui::AddScrollList(root, {.name = "goods", .box = {-80, -240}, .pos = {0, -60}});
  ui::AddButton(root, {.name = "btn_close", .sprite = "icon_close", .type = Image::Type::Simple,
                       .anchor = ui::kTopRight, .box = {88, 88}, .pos = {-20, -20}});
  return dlg;
}

// One entry of the goods list; the list makes as many as it needs, once.
GameObject& MakeEntry(GameObject& content) {
  // Gives a row its fields without any goods data. The child names are the contract with Fill,
  // which finds each field by name, so a rename has to be made in both.
  GameObject& e = ui::AddImage(content, {.sprite = "ui_list_item", .anchor = ui::kTopLeft, .box = {0, 120}}).gameObject();
  ui::AddImage(e, {.name = "img_icon", .type = Image::Type::Simple, .raycast = false, .preserveAspect = true,
                   .anchor = ui::kMidLeft, .box = {92, 92}, .pos = {20, 0}});
  ui::AddLabel(e, {.name = "lbl_name", .size = 32, .color = kPanelInk, .halign = HAlign::Left, .anchor = ui::kMidLeft,
                   .box = {250, 60}, .pos = {128, 0}});
  ui::AddLabel(e, {.name = "lbl_price", .size = 32, .halign = HAlign::Right, .anchor = ui::kMidRight,
                   .box = {110, 60}, .pos = {-190, 0}});
  ui::AddButton(e, {.name = "btn_buy", .sprite = "ui_button_primary", .disabledSprite = "ui_button_disabled",
                    .text = Tr("购买", "Buy"), .anchor = ui::kMidRight, .box = {160, 88}, .pos = {-16, 0}});
  return e;
}

// The behaviour: fields bound once, buttons and the list filled on each opening.
class SampleDialog : public ui::Panel {
 public:
  // The paths start at the object that holds this component, and the template builds those
  // children before adding it.
  void Awake() override {
    lbl_coins = Bind<Label>("tran_root/lbl_coins");
    goods = Bind<RectTransform>("tran_root/goods/viewport/content");
  }

 protected:
  // Puts the coins back before Refresh reads them, so purchases last for one opening.
  void OnShow(const Args&) override {
    coins_ = kStartCoins;
    for (const char* path : {"img_mask", "tran_root/btn_close"}) BindClick(path, [this] { Hide(); });
    Refresh();
  }

 private:
  // Rewrites every row, not just the bought one, since a single purchase can put several other
  // goods out of reach.
  void Refresh() {
    lbl_coins->setText(Tr("金币：", "Coins: ") + std::to_string(coins_));
    ui::ListOf(goods->gameObject()).SetCount(kGoods.size(), MakeEntry, [this](GameObject& e, int i) { Fill(e, i); });
  }
  // Rows are reused between refreshes, so each field is set on each call, with colour and button
  // state written for both outcomes.
  void Fill(GameObject& entry, int i) {
    const Goods& g = kGoods[static_cast<size_t>(i)];
    ui::LoadSprite(*ui::Bind<Image>(entry, "img_icon"), g.sprite, Image::Type::Simple);
    ui::Bind<Label>(entry, "lbl_name")->setText(Tr(g.zh, g.en));
    Label& price = *ui::Bind<Label>(entry, "lbl_price");
    price.setText(std::to_string(g.price));
    price.setColor(g.price <= coins_ ? kPanelInk : kShort);  // what the coins cannot pay for shows in red
    Button& buy = *ui::Bind<Button>(entry, "btn_buy");
    // This keeps coins_ from going below zero, as the click handler subtracts without a test of
    // its own. After the cake slice, 40 - 35 leaves 5: the bread crust at 5 can still be bought,
    // the biscuits at 8 cannot, and buying the crust leaves 0 with every button off.
    buy.setInteractable(g.price <= coins_);
    // Bound again on every refresh, so it counts on BindClick replacing the row's previous
    // handler: with stacked handlers one tap would subtract the price several times.
    BindClick(buy, [this, &g] { coins_ -= g.price; Refresh(); });
  }

  ui::Ref<Label> lbl_coins;
  ui::Ref<RectTransform> goods;
  int coins_ = kStartCoins;
};

}  // namespace

// ---------------------------------------------------------------------------
// [page]
// ---------------------------------------------------------------------------

void RegisterPanelTemplates() {
  // The factory makes the layout first and adds the behaviour second, then hands the dialog over
  // inactive, so it stays hidden until Show.
  Templates::Register(
      "SampleDialog",
      [](GameObject* screen) {
        GameObject& dlg = BuildDialog(screen);
        dlg.AddComponent<SampleDialog>();
        dlg.SetActive(false);
        return &dlg;
      },
      {"ui_panel", "icon_close", "ui_button_secondary", "ui_list_item", "ui_button_primary", "ui_button_disabled",
       "item_bread_crust", "item_biscuits", "item_bean_can", "item_bubble_tea", "item_herbal_tea", "item_cake_slice"});
}

// RegisterPanelTemplates has to run first, since the dialog is instantiated here by its template
// name.
void BuildPanelPage(GameObject& pages, GameObject& screen) {
  // Build looks this page up by the name "panel" to switch it with the tabs.
  GameObject& page = ui::AddImage(pages, {.name = "panel", .color = Color::hex(0xfbf3e4)}).gameObject();
  ui::AddLabel(page, {.name = "lbl_title",
                      .text = "Panels · 面板",
                      .size = 44,
                      .color = kPanelInk,
                      .anchor = ui::kTopCenter,
                      .box = {860, 70},
                      .pos = {0, -50}});
  ui::AddLabel(page,
               {.name = "lbl_desc",
                .text = Tr("一个用面板层搭起来的弹窗：列表、价格、按钮，返回键关闭。",
                           "A pop-up built with the panel layer: a list, prices and buttons; the back key closes it."),
                .size = 30,
                .color = kPanelInk,
                .wrap = true,
                .anchor = ui::kTopCenter,
                .box = {760, 120},
                .pos = {0, -160}});
  GameObject* dialog = GameObject::Instantiate("SampleDialog", &screen);
  Button& open = ui::AddButton(page, {.name = "btn_open",
                                      .sprite = "ui_button_primary",
                                      .pressedSprite = "ui_button_primary_pressed",
                                      .text = Tr("打开商店", "Open the shop"),
                                      .box = {360, 110},
                                      .pos = {0, 100}});
  // The handler holds a checked reference instead of a raw pointer: once the dialog is gone, get()
  // gives null and the tap does nothing. Asking for the base class ui::Panel keeps the page
  // independent of SampleDialog's type.
  ObjectRef target(dialog);
  open.onClick.AddListener([target] {
    if (GameObject* d = target.get()) d->GetComponent<ui::Panel>()->Show();
  });
}

}  // namespace vt::sandbox
