// The "UIPanelMain" template: the HUD over the town (see ui_panel_main.h).
//
// Index:
//   [look]        colours and the attribute rows' pages
//   [top]         money, shards and the settings button
//   [card]        the information card: clock, weather, health, satiety
//   [attributes]  the attribute rows over pages, and the tip bubble
//   [template]    the panel and its registration
//
// Every number sits on a plain night-ink plate (#120d0d) inside its dark
// frame: the warning red reads 4.6:1 on it and on nothing lighter, and the
// screen check can measure text on a plain colour.
#include <string>
#include <vector>

#include "engine/scene/templates.h"
#include "engine/ui/build.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "game/town/attr_item.h"
#include "game/town/main_info_attr_pages.h"
#include "game/town/main_info_panel.h"
#include "game/town/ui_panel_main.h"
#include "game/ui/button_effect.h"
#include "game/ui/dialog_layout.h"

namespace {

using namespace vt::ui;

// ---------------------------------------------------------------------------
// [look]
// ---------------------------------------------------------------------------

const vt::Color kMainNight = vt::Color::hex(0x120d0d);  // the plates
const vt::Color kMainPaper = vt::Color::hex(0xfbf3e4);  // text on them
const vt::Color kMainSun = vt::Color::hex(0xf2b84b);    // attribute values

// The attribute rows, page by page. 11 (health per hour) is the weather's,
// not the player's, and 15 (hunger per hour) is told by the satiety tip.
const std::vector<std::vector<int32_t>>& AttrPages() {
  // Built on the first call and kept, so the returned reference stays valid. The numbers become
  // each row's effect_id and part of its name. With three rows a page ends at 12 + 2 * 90 + 84 =
  // 276; a fourth would reach 366 and needs room above the page buttons.
  static const std::vector<std::vector<int32_t>> pages = {{5, 6, 7}, {8, 9, 10}, {12, 13, 14}};
  return pages;
}

// Fits two status buttons of 232: the first spans 20 to 252, the second 268 to 500, which leaves
// 20 at both edges and 16 between them.
constexpr float kCardWidth = 520;
constexpr float kMainRowHeight = 84;
// From the top of one row to the top of the next: the row height of 84 and a gap of 6.
constexpr float kRowStep = 90;

// Has no sprite, so it is a flat colour, and takes no taps, so it can lie on a button or over the
// town without blocking either.
vt::Image& AddPlate(vt::GameObject& parent, const char* name, Anchors anchor, vt::Vec2 box, vt::Vec2 pos,
                    vt::Vec2 pivot = kPivotAtAnchor) {
  return AddImage(parent, {.name = name, .color = kMainNight, .raycast = false, .anchor = anchor, .pivot = pivot,
                           .box = box, .pos = pos});
}

// Takes no taps, so a press on an icon lands on the button beneath. Some of these pictures are
// replaced at run time: SetDetailArrow swaps img_arrow and RefreshStatus swaps img_weather.
vt::Image& AddIcon(vt::GameObject& parent, const char* name, const char* sprite, Anchors anchor, float side,
                   vt::Vec2 pos) {
  return AddImage(parent, {.name = name, .sprite = sprite, .type = vt::Image::Type::Simple, .raycast = false,
                           .preserveAspect = true, .anchor = anchor, .box = {side, side}, .pos = pos});
}

// A dark frame filled with a plain plate up to its outer rim, for a number
// over the town.
vt::GameObject& AddCounter(vt::GameObject& root, const char* name, const char* icon, const char* label, vt::Vec2 box,
                           vt::Vec2 pos) {
  // The pivot is the centre although the anchor is a corner, so pos is the counter's middle: the
  // money, 260 by 88 at (168, -132), covers 38 to 298 across and 88 to 176 down. The shard
  // counter's punch also scales about this centre.
  vt::GameObject& frame = AddImage(root, {.name = name, .sprite = "ui_panel_dark", .raycast = false,
                                          .anchor = kTopLeft, .pivot = {0.5f, 0.5f}, .box = box, .pos = pos})
                              .gameObject();
  vt::GameObject& plate = AddPlate(frame, "img_plate", kStretch, {-16, -16}, {0, 0}).gameObject();
  // The inset of 100 shifted by 38 gives 88 on the left and 12 on the right of the plate. The
  // plate starts 8 into the frame, so the text begins at 96, 20 past the icon's end at 76.
  AddLabel(plate, {.name = label, .size = 36, .color = kMainPaper, .halign = vt::HAlign::Left, .box = {-100, 0},
                   .pos = {38, 0}});
  // A child of the frame, added after the plate so that it is drawn over it. The label is one
  // level deeper, which is why Awake's paths go through img_plate.
  AddIcon(frame, "img_icon", icon, kMidLeft, 60, {16, 0});
  return frame;
}

// ---------------------------------------------------------------------------
// [top]
// ---------------------------------------------------------------------------

void BuildTop(vt::GameObject& root) {
  // CancelOverLayout returns the block to this same constant with top-left anchors, so moving the
  // money here moves its return place too.
  AddCounter(root, "tran_money", "icon_coin", "lbl_money", {260, 88}, UIPanelMain::kMoneyPos);
  vt::GameObject& shards = AddCounter(root, "shard_root", "icon_shard", "lbl_shard", {220, 88}, {430, -132});
  // ShowShardReward fades the counter through this group's alpha. With raycasts off, the counter
  // takes no taps even while it is visible.
  shards.AddComponent<vt::CanvasGroup>().setBlocksRaycasts(false);
  vt::Button& setting = AddButton(root, {.name = "btn_setting", .sprite = "ui_button_plain",
                                         .pressedSprite = "ui_button_plain_pressed", .anchor = kTopRight,
                                         .box = {100, 100}, .pos = {-28, -82}});
  AddIcon(setting.gameObject(), "img_icon", "icon_setting", kCenter, 68, {0, 2});
  setting.gameObject().AddComponent<ButtonEffect>();
  vt::Button& bag = AddButton(root, {.name = "btn_bagpack", .sprite = "ui_button_primary",
                                     .pressedSprite = "ui_button_primary_pressed", .anchor = kBottomRight,
                                     .box = {150, 150}, .pos = {-36, 56}});
  AddIcon(bag.gameObject(), "img_icon", "icon_bag", kCenter, 104, {0, 4});
  bag.gameObject().AddComponent<ButtonEffect>();
}

// ---------------------------------------------------------------------------
// [card]
// ---------------------------------------------------------------------------

// A status button: its icon with the low-value mark on its shoulder, and its
// value; the button's own picture is the plate.
void AddStatus(vt::GameObject& panel, const char* name, const char* icon, const char* label, const char* mark,
               float x) {
  vt::Button& button = AddButton(panel, {.name = name, .anchor = kTopLeft, .pivot = {0, 1}, .box = {232, kMainRowHeight},
                                         .pos = {x, -118}});
  // The button is built without a sprite, so tinting its own image gives the plate and the tap
  // area in one object.
  button.gameObject().GetComponent<vt::Image>()->setColor(kMainNight);
  AddIcon(button.gameObject(), "img_icon", icon, kMidLeft, 56, {10, 0});
  // The icon ends at 10 + 56 = 66 and the value runs from 82 to 224, which leaves 8 before the
  // edge of the 232-wide button.
  AddLabel(button.gameObject(), {.name = label, .size = 36, .color = kMainPaper, .halign = vt::HAlign::Left,
                                 .anchor = kMidLeft, .box = {142, 60}, .pos = {82, 0}});
  // Sits on the icon's upper right, from 42 to 78, and stops 4 short of the value. It comes last
  // to be drawn over the icon; MarkLow decides whether it shows.
  AddIcon(button.gameObject(), mark, "icon_warning", kMidLeft, 36, {42, 22});
}

void BuildStatusRows(vt::GameObject& panel) {
  AddIcon(panel, "img_clock", "icon_clock", kTopLeft, 56, {28, -30});
  // Ends at 94 + 300 = 394, and the weather button starts at 520 - 20 - 96 = 404, so widening the
  // clock by more than 10 runs into it.
  vt::GameObject& clock = AddPlate(panel, "img_time_plate", kTopLeft, {300, 64}, {94, -26}, {0, 1}).gameObject();
  AddLabel(clock, {.name = "lbl_time", .size = 34, .color = kMainPaper, .halign = vt::HAlign::Left, .box = {-16, 0}});
  vt::Button& weather = AddButton(panel, {.name = "btn_weather_root", .anchor = kTopRight, .pivot = {1, 1},
                                          .box = {96, 88}, .pos = {-20, -14}});
  weather.gameObject().GetComponent<vt::Image>()->setColor(kMainNight);
  // Only the starting picture: RefreshStatus loads the day's own icon, and keeps this one if the
  // day has no WeekCfg row.
  AddIcon(weather.gameObject(), "img_weather", "weather_sunny", kCenter, 76, {0, 0});
  AddStatus(panel, "btn_hp_root", "icon_hp", "lbl_hp", "img_hp_low", 20);
  // The object's name is spelled the same way in the paths UIPanelMain::Awake binds, so renaming
  // it here alone breaks lbl_satiety and img_satiety_low.
  AddStatus(panel, "btn_satienty_root", "icon_satiety", "lbl_satiety", "img_satiety_low", 268);
}

void BuildDetailButton(vt::GameObject& panel) {
  // Anchored to the card's bottom edge by its own top: it overlaps the card by 10 and hangs 74
  // below it. If the card's height changes, the button follows the edge.
  vt::Button& detail = AddButton(panel, {.name = "btn_detail", .sprite = "ui_button_plain",
                                         .pressedSprite = "ui_button_plain_pressed", .anchor = kBottomCenter,
                                         .pivot = {0.5f, 1}, .box = {140, 84}, .pos = {0, 10}});
  // Points down for the folded card the template starts with. SetDetailArrow finds it by this
  // name, directly under the button.
  AddIcon(detail.gameObject(), "img_arrow", "icon_arrow_down", kCenter, 56, {0, 2});
}

// ---------------------------------------------------------------------------
// [attributes]
// ---------------------------------------------------------------------------

void AddAttrRow(vt::GameObject& page, int32_t effect_id, int index) {
  // Rows hang from the page's top: index 0, 1 and 2 give y = -12, -102 and -192.
  vt::GameObject& row = AddElement(page, {.name = "attr_" + std::to_string(effect_id), .anchor = kStretchTop,
                                          .box = {-40, kMainRowHeight}, .pos = {0, -12 - kRowStep * index}});
  // Added before the labels so it lies under them, and both labels ignore taps, so the whole row
  // is one button.
  vt::Button& btn = AddButton(row, {.name = "btn", .anchor = kStretch});
  btn.gameObject().GetComponent<vt::Image>()->setColor(kMainNight);
  // The inset of 150 shifted by -55 leaves 20 on the left and 130 on the right. The value takes
  // exactly that right part, 110 wide and 20 from the edge, so the two meet without overlapping.
  AddLabel(row, {.name = "lbl_name", .size = 32, .color = kMainPaper, .halign = vt::HAlign::Left, .anchor = kStretch,
                 .box = {-150, -12}, .pos = {-55, 0}})
      .setRaycastTarget(false);
  AddLabel(row, {.name = "lbl_val", .size = 34, .color = kMainSun, .halign = vt::HAlign::Right, .anchor = kMidRight,
                 .box = {110, 60}, .pos = {-20, 0}})
      .setRaycastTarget(false);
  row.AddComponent<AttrItem>().effect_id = effect_id;
}

vt::Button& AddPageButton(vt::GameObject& parent, const char* name, const char* icon, Anchors anchor, vt::Vec2 pos) {
  vt::Button& button = AddButton(parent, {.name = name, .sprite = "ui_button_plain",
                                          .pressedSprite = "ui_button_plain_pressed", .anchor = anchor,
                                          .box = {96, 88}, .pos = pos});
  AddIcon(button.gameObject(), "img_icon", icon, kCenter, 56, {0, 2});
  return button;
}

void BuildAttributes(vt::GameObject& panel) {
  // The group starts 12 above the folded card's bottom edge and is as tall as the card's growth,
  // so it ends 12 above the expanded card's bottom: (FOLD_HEIGHT - 12) + (EXPAND_HEIGHT -
  // FOLD_HEIGHT) = EXPAND_HEIGHT - 12.
  const float height = MainInfoPanel::EXPAND_HEIGHT - MainInfoPanel::FOLD_HEIGHT;
  vt::GameObject& group = AddElement(panel, {.name = "cg_attributes", .anchor = kStretchTop, .box = {0, height},
                                             .pos = {0, -MainInfoPanel::FOLD_HEIGHT + 12}});
  group.AddComponent<vt::CanvasGroup>();
  AddImage(group, {.name = "img_rule", .sprite = "ui_divider", .raycast = false, .anchor = kStretchTop,
                   .box = {-48, 12}, .pos = {0, 0}});
  vt::GameObject& pagesRoot = AddElement(group, {.name = "mainInfoAttrPages"});
  // Holds only the pages, named page_0 to page_2 in AttrPages order. The arrows and the page label
  // are its siblings, so they belong to no single page.
  vt::GameObject& pages = AddElement(pagesRoot, {.name = "pages"});
  int p = 0;
  for (const std::vector<int32_t>& ids : AttrPages()) {
    vt::GameObject& page = AddElement(pages, {.name = "page_" + std::to_string(p++)});
    // The index starts at 0 for each page, so every page fills the same area from the top and the
    // pages lie over one another.
    for (size_t i = 0; i < ids.size(); ++i) AddAttrRow(page, ids[i], static_cast<int>(i));
  }
  AddPageButton(pagesRoot, "btn_prev", "icon_arrow_left", kBottomLeft, {20, 16});
  AddPageButton(pagesRoot, "btn_next", "icon_arrow_right", kBottomRight, {-20, 16});
  // Centred on the same line as the arrows: 32 + 56 / 2 and 16 + 88 / 2 are both 60 above the
  // bottom.
  vt::GameObject& plate = AddPlate(pagesRoot, "img_page_plate", kBottomCenter, {120, 56}, {0, 32}).gameObject();
  AddLabel(plate, {.name = "lbl_page", .size = 30, .color = kMainPaper});
  pagesRoot.AddComponent<MainInfoAttrPages>();
}

// The tip bubble and, behind it, a light veil over the whole screen that
// closes it on a tap anywhere else.
void BuildTips(vt::GameObject& card) {
  // Unlike the plates it keeps its raycast setting, because it has to catch the taps.
  vt::Image& veil = AddImage(card, {.name = "img_tips_mask", .color = vt::Color::hex(0x1e1818).with_alpha(0.25f)});
  veil.gameObject().AddComponent<vt::Button>();
  // Starts off together with the bubble; left active, it would lie over the HUD and catch its
  // taps.
  veil.gameObject().SetActive(false);
  // Added after the veil, so it is drawn above it and its close button can be reached.
  vt::GameObject& bubble = AddImage(card, {.name = "attr_tips_root", .sprite = "ui_panel_dark", .anchor = kCenter,
                                           .box = {500, 200}})
                               .gameObject();
  bubble.AddComponent<vt::CanvasGroup>();
  AddPlate(bubble, "img_plate", kStretch, {-16, -20}, {0, 2});
  // The insets come to 24 on the left and 100 on the right. The close button takes 8 + 84 = 92 of
  // the right side, so wrapped lines stop 8 short of it.
  AddLabel(bubble, {.name = "lbl_attr_tips", .size = 30, .color = kMainPaper, .halign = vt::HAlign::Left,
                    .valign = vt::VAlign::Top, .wrap = true, .anchor = kStretch, .box = {-124, -56}, .pos = {-38, 0}})
      .setRaycastTarget(false);
  AddButton(bubble, {.name = "btn_attr_close", .sprite = "icon_close", .type = vt::Image::Type::Simple,
                     .anchor = kTopRight, .box = {84, 84}, .pos = {-8, -8}});
  bubble.SetActive(false);
}

// The card's object covers the screen (its bubble is placed on the whole
// screen); the card itself hangs at the top-left under the money.
void BuildCard(vt::GameObject& root) {
  vt::GameObject& card = AddElement(root, {.name = "mainInfoPanel"});
  // Hangs 20 under the money, whose lower edge is at 176. The pivot is the top-left corner, so
  // added height extends the card downwards and leaves the clock row in place.
  vt::GameObject& panel = AddImage(card, {.name = "panel", .sprite = "ui_panel_dark", .anchor = kTopLeft,
                                          .pivot = {0, 1}, .box = {kCardWidth, MainInfoPanel::FOLD_HEIGHT},
                                          .pos = {24, -196}})
                              .gameObject();
  BuildStatusRows(panel);
  BuildAttributes(panel);
  BuildDetailButton(panel);
  // Attached to the covering object rather than to the panel, and after it, so the veil and the
  // bubble lie over the card itself.
  BuildTips(card);
  // Added after all the parts, as with the other components here that work on children built
  // before them.
  card.AddComponent<MainInfoPanel>();
}

// ---------------------------------------------------------------------------
// [template]
// ---------------------------------------------------------------------------

vt::GameObject* BuildUIPanelMain(vt::GameObject* parent) {
  vt::GameObject& root = dialog::BuildUnder(parent, [](vt::GameObject& host) -> vt::GameObject& {
    return AddElement(host, {.name = UIPanelMain::kTemplate});
  });
  // ShowLayoutOverPanel looks this canvas up on the panel's own object to raise its sorting order
  // to 100; without it, lending would move the money but not lift the HUD.
  root.AddComponent<vt::Canvas>();
  root.AddComponent<vt::GraphicRaycaster>();
  BuildTop(root);
  // Last, so its tip bubble is drawn over the money and the buttons.
  BuildCard(root);
  root.AddComponent<UIPanelMain>();
  root.SetActive(false);
  return &root;
}

}  // namespace

void RegisterUIPanelMainTemplate() {
  // Includes icon_arrow_up, which the builder never places: SetDetailArrow switches to it when the
  // card is expanded. Of the weather pictures only the starting one is listed, as the others are
  // named by WeekCfg.
  vt::Templates::Register(UIPanelMain::kTemplate, BuildUIPanelMain,
                          {"ui_panel_dark", "ui_button_plain", "ui_button_plain_pressed", "ui_button_primary",
                           "ui_button_primary_pressed", "ui_divider", "icon_coin", "icon_shard", "icon_setting",
                           "icon_bag", "icon_clock", "icon_hp", "icon_satiety", "icon_warning", "icon_arrow_down",
                           "icon_arrow_up", "icon_arrow_left", "icon_arrow_right", "icon_close", "weather_sunny"});
}
