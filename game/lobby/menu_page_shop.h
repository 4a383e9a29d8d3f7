// MenuPageShop: the lobby's shop page: the daily reward, capacity, and the
// common and advanced equipment draws. The lobby panel builds its strip of four
// pages (shop, equipment, start, settings) in that order; BuildMenuPageShop
// makes this page 900 units wide and as tall as the strip, named
// "menuPageShop", with this component on its root object.
//
// What each offer does to the profile is LobbyDataManager's; the page binds
// the buttons, asks for the rewarded videos (reward confirmation, then
// SDKManager) and redraws itself after each of its own transactions. It
// registers no bus handlers.
//
// Prices read in the game's black when the shards cover them and in a red dark
// enough to read on the cards when they do not (lobby_look.h). A purchase the
// shards cannot pay takes nothing and says so on the page ("not enough
// shards", lbl_shop_tips) for two seconds.
//
// Depends on: game/lobby/lobby_data_manager.h, game/services/reward_request.h
// (the confirmation and the video), game/ui/ui_hooks.h (the panel manager,
// for the draw result),
// engine/platform (the day of the month), engine/ui.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/bind.h"

namespace vt {
class Label;
class Button;
class CanvasGroup;
}  // namespace vt

class MenuPageShop : public vt::Component {
 public:
  vt::ui::Ref<vt::Label> lbl_daily_rw_price;
  vt::ui::Ref<vt::Button> btn_daily_rw;
  vt::ObjectRef rect_daily_soldout;
  vt::ui::Ref<vt::Label> lbl_capacity_price;
  vt::ui::Ref<vt::Button> btn_capacity_buy, btn_capacity_ad;
  vt::ObjectRef rect_capacity_max;
  vt::ui::Ref<vt::Label> lbl_common_rd_equipment_price1, lbl_common_rd_equipment_price10;
  vt::ui::Ref<vt::Label> lbl_common_rd_equipment_title1, lbl_common_rd_equipment_title10;
  vt::ui::Ref<vt::Button> btn_common_buy1, btn_common_buy10;
  vt::ui::Ref<vt::Label> lbl_advanced_rd_equipment_price1, lbl_advanced_rd_equipment_price10;
  vt::ui::Ref<vt::Label> lbl_advanced_rd_equipment_title1, lbl_advanced_rd_equipment_title10;
  vt::ui::Ref<vt::Button> btn_advanced_buy1, btn_advanced_buy10;
  // The refusal note (not a field of the page's design: the page says why a
  // tap bought nothing).
  vt::ui::Ref<vt::Label> lbl_shop_tips;
  vt::ui::Ref<vt::CanvasGroup> rect_shop_tips;

  void Awake() override;

  // Redraws prices, the capacity offer and the daily reward from the records.
  // Called by the lobby's set-up every time the lobby is shown.
  void Refresh();

  // The transactions the buttons run.
  void ClickDailyRw();
  void CapacityAd();
  void BuyCapacity();
  void BuyRdEquipment(int32_t price, int32_t cnt, bool isAdvanced);

 private:
  struct DrawRow {
    vt::ui::Ref<vt::Label>* price1;
    vt::ui::Ref<vt::Label>* price10;
    vt::ui::Ref<vt::Label>* title1;
    vt::ui::Ref<vt::Label>* title10;
    vt::ui::Ref<vt::Button>* buy1;
    vt::ui::Ref<vt::Button>* buy10;
  };
  // The six fields of the common or the advanced draw.
  DrawRow Row(bool isAdvanced);
  void RefreshDaily(int32_t today);
  void RefreshCapacity(int32_t shards);
  void RefreshDraws(const DrawRow& row, int32_t price, bool isAdvanced, int32_t shards);
  void ShowTips(const std::string& text);
  bool bound() const;
};

vt::GameObject& BuildMenuPageShop(vt::GameObject& strip);

// Every sprite the shop page and its draw result draw, for the asset list of
// the template that builds the page (the lobby panel's).
const std::vector<std::string>& ShopPageAssets();
