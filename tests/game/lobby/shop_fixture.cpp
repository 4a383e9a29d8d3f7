// The lobby pages' test screen (see shop_fixture.h).
#include "tests/game/lobby/shop_fixture.h"

#include <nlohmann/json.hpp>

#include "engine/platform/platform.h"
#include "engine/scene/templates.h"
#include "engine/ui/build.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "game/ads/ad_settings.h"
#include "game/ads/sdk_manager.h"
#include "game/flow/game_data_ref.h"
#include "game/lobby/lobby_data_manager.h"
#include "game/lobby/menu_page_equipment.h"
#include "game/lobby/menu_page_shop.h"
#include "game/lobby/shop_templates.h"
#include "game/services/ui_panel_ad_ensure.h"
#include "game/survival/save_data_manager.h"
#include "game/ui/iui_panel.h"
#include "game/ui/ui_hooks.h"

void ShopTest::SetUp() {
  DialogTest::SetUp();
  LobbyDataManager::Instance().Init();
  RegisterShopTemplates();
  RegisterGameDataRefTemplate();
  ASSERT_NE(vt::GameObject::Instantiate("GameDataRef"), nullptr);  // the rarity tints
  // A one-second video that loads in 0.1 seconds keeps the tests short. The settings go in before
  // Init(), and the 0.3 seconds after it are longer than the load delay.
  AdSettings quick;
  quick.house_ad_seconds = 1;
  quick.house_ad_load_delay = 0.1;
  SDKManager::Instance().SetSettings(quick);
  SDKManager::Instance().Init();
  Seconds(0.3);  // the first video loads
  // Stands in for the panel manager: a panel is built on its first request and reused after that.
  // keys.at() throws for a type that is not listed, so a page that opens another kind of panel
  // needs an entry here.
  UIHooks::showUI = [this](UIPanelType type, const vt::Args& args) {
    static const std::map<UIPanelType, const char*> keys = {
        {UIPanelType::UIPanelAdEnsure, UIPanelAdEnsure::kTemplate},
        {UIPanelType::UIPanelShopRdEquipmentGet, "UIPanelShopRdEquipmentGet"}};
    vt::GameObject*& panel = panels_[type];
    if (!panel) panel = &Build(keys.at(type));
    // Like the panel manager: the newest shown panel comes to the front.
    panel->GetComponent<vt::Canvas>()->setSortingOrder(next_order_++);
    panel->SetActive(true);
    for (const auto& c : panel->components())
      if (auto* p = dynamic_cast<IUIPanel*>(c.get())) p->Show(args);
  };
  // Laid out like the lobby: a top bar of 130 and bottom buttons of 200.
  strip = &vt::ui::AddElement(*root, {.name = "strip", .box = {0, -330}, .pos = {0, -65}});
}

// panels_ holds plain pointers, dropped before the base class's teardown. The day is reset because
// the platform object outlives the test and would carry it into the next one.
void ShopTest::TearDown() {
  panels_.clear();
  vt::Platform::Instance().SetToday(std::nullopt);
  DialogTest::TearDown();
}

// The page joins the strip, gets its first data and then two frames. Call this once per test,
// since each call adds another page under the same name.
MenuPageShop& ShopTest::BuildShop() {
  MenuPageShop& page = *BuildMenuPageShop(*strip).GetComponent<MenuPageShop>();
  page.Refresh();
  Frames(2);
  return page;
}

MenuPageEquipment& ShopTest::BuildEquipment() {
  MenuPageEquipment& page = *BuildMenuPageEquipment(*strip).GetComponent<MenuPageEquipment>();
  page.SetData();
  Frames(2);
  return page;
}

GlobalSaveData& ShopTest::profile() { return SaveDataManager::Instance().globalSaveData; }

GlobalSaveData ShopTest::Stored() const {
  GlobalSaveData stored;  // no file yet: what the next start would begin with
  const std::string text = StoredProfile();
  if (text.empty()) return stored;
  // The false turns exceptions off: bad JSON gives a discarded value, which is reported as a
  // failure while the defaults are returned.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  EXPECT_FALSE(json.is_discarded()) << "the stored profile is no JSON: " << text;
  if (!json.is_discarded()) {
    EXPECT_TRUE(FromJson(json, stored).ok());
  }
  return stored;
}

vt::GameObject* ShopTest::Panel(UIPanelType type) {
  auto it = panels_.find(type);
  return it == panels_.end() ? nullptr : it->second;
}

// The ad button has to be tapped before. The outcome is set ahead of the yes tap because it
// applies to the next video, and 1.5 seconds outlast the one-second video. A failed ASSERT ends
// this helper, not the calling test.
void ShopTest::WatchAd(const std::string& outcome) {
  vt::GameObject* ensure = Panel(UIPanelType::UIPanelAdEnsure);
  ASSERT_NE(ensure, nullptr) << "no reward confirmation was opened";
  Seconds(0.5);
  ASSERT_TRUE(SetHouseAdNextOutcome(outcome));
  Tap(*ensure, "tran_root/btn_yes");
  Seconds(1.5);
}

std::string ShopTest::TextAt(vt::GameObject& from, const std::string& path) {
  vt::GameObject* obj = from.Find(path);
  EXPECT_NE(obj, nullptr) << path;
  auto* label = obj ? obj->GetComponent<vt::Label>() : nullptr;
  return label ? label->plainText() : std::string("(no label at ") + path + ")";
}

// A path that leads nowhere fails the test as well as returning false, so a mistyped path cannot
// satisfy EXPECT_FALSE. An object under a hidden parent counts as inactive.
bool ShopTest::Active(vt::GameObject& from, const std::string& path) {
  vt::GameObject* obj = from.Find(path);
  EXPECT_NE(obj, nullptr) << path;
  return obj && obj->activeInHierarchy();
}

void ShopTest::ExpectCleanLint(const std::string& what) {
  for (const vt::ui::LintFinding& f : Lint())
    ADD_FAILURE() << what << ": " << f.kind << " " << f.path << ": " << f.message;
}
