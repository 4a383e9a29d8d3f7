// UIPanelLobby: the screen between runs. It shows the shard balance and four
// pages side by side in a sliding strip (shop, equipment, start, settings),
// switched by the bottom buttons 0 to 3; bottom button 4 shares the game.
// The lobby-loading sequence shows it with no arguments; GameManager's
// OnEnterGame hides it.
//
// SetData, on every Show, in this order:
//   1. MenuPageShop.Refresh, MenuPageEquipment.SetData, MenuPageStart.SetData,
//      MenuPageSetting.SetData;
//   2. RefreshShards, and RefreshShards registered for ShardsChanged;
//   3. pageIdx = 2 (the start page); RefreshPage without animation, one frame
//      later (the bottom buttons are placed by the layout by then);
//   4. bottom buttons 0 to 3 set pageIdx and RefreshPage with animation;
//   5. bottom button 4 shares with no share id and no reward;
//   6. sha1_btn_click_cnt = 1 and the diagnostic button bound.
//
// RefreshPage stops the strip's and the highlight's running animations, then
// moves the strip's anchored x to −900 × pageIdx (over 0.3 s with animation)
// and the highlight's world x onto bottom button pageIdx (over 0.2 s). The
// default ease of the tween facility is used for both.
//
// The diagnostic button is unmarked (the lobby's emblem): each press adds 1 to
// the count, and lbl_sha1 shows SDKManager.GetSha1 when the new count is a
// multiple of 25 and hides otherwise; with the count starting at 1, the 24th
// press after the lobby is set up shows it.
//
// Hide: ShardsChanged released, MenuPageEquipment.Clear, MenuPageStart.Clear,
// the panel deactivated. No close button; the back key does nothing here.
//
// Layout (ui_panel_lobby_layout.cpp):
//   top/btn_sha1_test, top/shards/lbl_shards, top/lbl_sha1
//   pages/pages_content/{menuPageShop, menuPageEquipment, menuPageStart, menuPageSetting}
//   bottom/bottom_select_img, bottom/bottom_btns/0 … 4
//
// Depends on: menu_page_shop.h, menu_page_equipment.h, menu_page_start.h,
// game/ui/menu_page_setting.h, game/ui/ui_panel_base.h, game/ads/sdk_manager.h,
// game/survival/save_data_manager.h, engine/ui, engine/tween, engine/time.
#pragma once

#include <array>
#include <cstdint>

#include "engine/ui/bind.h"
#include "game/ui/ui_panel_base.h"

namespace vt {
class Label;
class Button;
class RectTransform;
}  // namespace vt

class MenuPageShop;
class MenuPageEquipment;
class MenuPageStart;
class MenuPageSetting;

class UIPanelLobby : public UIPanelBase {
 public:
  static constexpr const char* kTemplate = "UIPanelLobby";
  static constexpr float page_width = 900;
  static constexpr int kPageCount = 4;
  static constexpr int kStartPage = 2;
  static constexpr float kStripSeconds = 0.3f;
  static constexpr float kHighlightSeconds = 0.2f;
  static constexpr int kSha1Every = 25;

  UIPanelLobby() : UIPanelBase({.popup = false, .backCloses = false}) {}

  vt::ui::Ref<vt::Label> lbl_shards;
  vt::ui::Ref<MenuPageShop> menuPageShop;
  vt::ui::Ref<MenuPageEquipment> menuPageEquipment;
  vt::ui::Ref<MenuPageStart> menuPageStart;
  vt::ui::Ref<MenuPageSetting> menuPageSetting;
  vt::ui::Ref<vt::RectTransform> pages_content;
  std::array<vt::ui::Ref<vt::Button>, kPageCount + 1> bottom_btns;
  vt::ui::Ref<vt::RectTransform> bottom_select_img;
  vt::ui::Ref<vt::Button> btn_sha1_test;
  vt::ui::Ref<vt::Label> lbl_sha1;

  int32_t sha1_btn_click_cnt = 0;
  int32_t pageIdx = kStartPage;

  void SetData();
  void RefreshShards(const vt::Args& args);
  void RefreshPage(bool with_anim, bool delayHandle);

  void Awake() override;

 protected:
  void OnShow(const vt::Args& args) override;
  void OnHide() override;
  void OnLanguageChanged() override;

 private:
  void OnSha1Click();
  // Puts the strip and the highlight on pageIdx at once.
  void PlaceOnPage();
  float HighlightTargetX();
};

// Registers the "UIPanelLobby" template (ui_panel_lobby_layout.cpp).
void RegisterUIPanelLobbyTemplate();
