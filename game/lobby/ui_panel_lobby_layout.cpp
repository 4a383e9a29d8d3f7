// The lobby panel's template: the top bar with the emblem (the diagnostic
// button) and the shard balance, the strip of four pages, and the bottom row
// of page buttons with their highlight. See ui_panel_lobby.h.
//
// The panel lets the lobby background (MapBG) show round its cards: only the
// bars and the cards are opaque.
#include <array>
#include <string>

#include "engine/scene/templates.h"
#include "engine/ui/build.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "game/lobby/lobby_templates.h"
#include "game/lobby/menu_page_equipment.h"
#include "game/lobby/menu_page_shop.h"
#include "game/lobby/menu_page_start.h"
#include "game/lobby/ui_panel_lobby.h"
#include "game/ui/dialog_layout.h"
#include "game/ui/menu_page_setting.h"
#include "game/ui/setting_rows.h"

namespace {

constexpr float kLobbyTopHeight = 130;
constexpr float kBottomHeight = 180;
constexpr float kBottomButtonWidth = 180;
// Where the settings rows start below the page's top, under its title.
constexpr float kSettingRowsTop = 150;
// Light text on the dark shard capsule.
constexpr vt::Color kLobbyOnPill = vt::Color::hex(0xfbf3e4);

// Shop, equipment, start, settings, then the share; the captions follow.
constexpr std::array<const char*, UIPanelLobby::kPageCount + 1> kBottomIcons = {
    "icon_chest_common", "icon_bag", "icon_arrow_right", "icon_setting", "icon_share"};

void BuildTop(vt::GameObject& panel) {
  vt::GameObject& top = vt::ui::AddImage(panel, {.name = "top", .sprite = "ui_panel_header", .raycast = false,
                                                 .anchor = vt::ui::kStretchTop, .box = {0, kLobbyTopHeight}})
                            .gameObject();
  // The emblem carries no mark on purpose: it is the hidden diagnostic button.
  vt::ui::AddButton(top, {.name = "btn_sha1_test", .sprite = "logo_emblem", .type = vt::Image::Type::Simple,
                          .anchor = vt::ui::kMidLeft, .box = {100, 100}, .pos = {20, 0}});
  vt::ui::AddLabel(top, {.name = "lbl_sha1", .size = 22, .color = dialog::Ink(), .anchor = vt::ui::kCenter,
                         .box = {500, 40}, .pos = {-40, 0}});
  vt::GameObject& shards = vt::ui::AddImage(top, {.name = "shards", .sprite = "ui_pill", .raycast = false,
                                                  .anchor = vt::ui::kMidRight, .box = {250, 84}, .pos = {-24, 0}})
                               .gameObject();
  vt::ui::AddImage(shards, {.name = "img_icon", .sprite = "icon_shard", .type = vt::Image::Type::Simple,
                            .raycast = false, .preserveAspect = true, .anchor = vt::ui::kMidLeft, .box = {72, 72},
                            .pos = {8, 0}});
  vt::ui::AddLabel(shards, {.name = "lbl_shards", .size = 34, .color = kLobbyOnPill, .halign = vt::HAlign::Right,
                            .anchor = vt::ui::kMidRight, .box = {150, 60}, .pos = {-22, 0}});
}

// The settings page: a card with the title and the shared settings rows.
void BuildMenuPageSetting(vt::GameObject& strip) {
  vt::GameObject& page = vt::ui::AddElement(strip, {.name = "menuPageSetting", .anchor = vt::ui::kStretchLeft,
                                                    .pivot = {0, 0.5f}, .box = {UIPanelLobby::page_width, 0}});
  vt::ui::AddImage(page, {.name = "img_card", .sprite = "ui_panel", .raycast = false, .anchor = vt::ui::kTopCenter,
                          .box = {820, kSettingRowsTop + kSettingRowsHeight + 40}, .pos = {0, -20}});
  dialog::AddTextLabel(page, "ui.lobby.04", {.name = "lbl_title", .size = 48, .color = dialog::Ink(),
                                             .anchor = vt::ui::kTopCenter, .box = {600, 80}, .pos = {0, -56}});
  // The rows are made from the page's top edge; they move down under the title.
  const size_t before = page.children().size();
  BuildSettingRows(page, MenuPageSetting::kListName);
  for (size_t i = before; i < page.children().size(); ++i) {
    vt::RectTransform& rt = vt::ui::RectOf(*page.children()[i]);
    rt.setAnchoredY(rt.anchoredPosition().y - kSettingRowsTop);
  }
  page.AddComponent<MenuPageSetting>();
}

void BuildPages(vt::GameObject& panel) {
  vt::GameObject& pages = vt::ui::AddElement(panel, {.name = "pages", .box = {0, -(kLobbyTopHeight + kBottomHeight)},
                                                     .pos = {0, (kBottomHeight - kLobbyTopHeight) / 2}});
  pages.AddComponent<vt::RectMask>();
  vt::GameObject& strip = vt::ui::AddElement(pages, {.name = "pages_content", .anchor = vt::ui::kStretchLeft,
                                                     .pivot = {0, 0.5f},
                                                     .box = {UIPanelLobby::page_width * UIPanelLobby::kPageCount, 0}});
  // The pages stand side by side in the order of the panel's page fields.
  auto& row = strip.AddComponent<vt::HorizontalLayoutGroup>();
  row.controlChildHeight = true;
  BuildMenuPageShop(strip);
  BuildMenuPageEquipment(strip);
  BuildMenuPageStart(strip);
  BuildMenuPageSetting(strip);
}

void BuildBottom(vt::GameObject& panel) {
  vt::GameObject& bottom = vt::ui::AddImage(panel, {.name = "bottom", .sprite = "ui_panel_header", .raycast = true,
                                                    .anchor = vt::ui::kStretchBottom, .box = {0, kBottomHeight}})
                               .gameObject();
  vt::ui::AddImage(bottom, {.name = "bottom_select_img", .sprite = "ui_list_item_selected", .raycast = false,
                            .anchor = vt::ui::kMidLeft, .pivot = {0.5f, 0.5f}, .box = {kBottomButtonWidth - 10, 160},
                            .pos = {kBottomButtonWidth * (UIPanelLobby::kStartPage + 0.5f), 0}});
  vt::GameObject& btns = vt::ui::AddElement(bottom, {.name = "bottom_btns"});
  auto& row = btns.AddComponent<vt::HorizontalLayoutGroup>();
  row.childAlignment = vt::Alignment::MiddleCenter;
  const std::array<vt::Button*, UIPanelLobby::kPageCount + 1> made = {
      &dialog::AddTextButton(btns, "ui.lobby.01", {.name = "0", .textSize = 26, .textColor = dialog::Ink()}),
      &dialog::AddTextButton(btns, "ui.lobby.02", {.name = "1", .textSize = 26, .textColor = dialog::Ink()}),
      &dialog::AddTextButton(btns, "ui.lobby.03", {.name = "2", .textSize = 26, .textColor = dialog::Ink()}),
      &dialog::AddTextButton(btns, "ui.lobby.04", {.name = "3", .textSize = 26, .textColor = dialog::Ink()}),
      &dialog::AddTextButton(btns, "ui.lobby.05", {.name = "4", .textSize = 26, .textColor = dialog::Ink()}),
  };
  for (size_t i = 0; i < made.size(); ++i) {
    vt::GameObject& b = made[i]->gameObject();
    vt::ui::Place(b, vt::ui::kTopLeft, {0.5f, 0.5f}, {kBottomButtonWidth, 170}, {0, 0});
    // The bar's paper shows through; the highlight marks the page.
    b.GetComponent<vt::Image>()->setColor(vt::Color::clear());
    vt::ui::AddImage(b, {.name = "img_icon", .sprite = kBottomIcons[i], .type = vt::Image::Type::Simple,
                         .raycast = false, .preserveAspect = true, .anchor = vt::ui::kTopCenter, .box = {84, 84},
                         .pos = {0, -18}});
    vt::GameObject* caption = b.Find("lbl");
    vt::ui::Place(*caption, vt::ui::kBottomCenter, vt::ui::kPivotAtAnchor, {kBottomButtonWidth - 8, 48}, {0, 16});
  }
}

vt::GameObject* BuildUIPanelLobby(vt::GameObject* parent) {
  vt::GameObject& panel = dialog::BuildUnder(parent, [](vt::GameObject& host) -> vt::GameObject& {
    vt::GameObject& obj = vt::ui::AddElement(host, {.name = UIPanelLobby::kTemplate});
    obj.AddComponent<vt::Canvas>();
    obj.AddComponent<vt::GraphicRaycaster>();
    return obj;
  });
  BuildPages(panel);
  BuildTop(panel);
  BuildBottom(panel);
  panel.AddComponent<UIPanelLobby>();
  panel.SetActive(false);
  return &panel;
}

}  // namespace

void RegisterUIPanelLobbyTemplate() {
  vt::Templates::Register(UIPanelLobby::kTemplate, BuildUIPanelLobby, LobbyPanelAssets());
}
