// The dialogs as a player sees them, in both languages: nothing the screen
// check finds to trip over (text that fits, large enough targets, readable
// contrast, no missing text), and a picture of each in the build folder
// (shots/dialogs/) to look at.
#include <gtest/gtest.h>

#include <functional>

#include "engine/time/routines.h"
#include "engine/ui/build.h"
#include "game/core/asset_manager.h"
#include "game/core/i18n_data_manager.h"
#include "game/services/ui_panel_ad_ensure.h"
#include "game/services/ui_panel_warning.h"
#include "game/ui/popup_upper_tips.h"
#include "game/ui/ui_hooks.h"
#include "game/ui/ui_panel_setting.h"
#include "tests/game/ui/dialog_fixture.h"

namespace {

class DialogScreensTest : public DialogTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    SetLanguage(GetParam());
  }
  // Lets the pictures arrive and the pop-in settle, then checks and saves the screen.
  void CheckAndShoot(const std::string& name) {
    Seconds(0.6);
    EXPECT_EQ(vt::ui::FormatFindings(Lint()), "");
    Shot(name + "_" + GetParam());
  }
};

TEST_P(DialogScreensTest, TheSettingsPanel) {
  Open<UIPanelSetting>(UIPanelSetting::kTemplate);
  CheckAndShoot("settings");
}

TEST_P(DialogScreensTest, TheWarning) {
  Open<UIPanelWarning>(UIPanelWarning::kTemplate, {int32_t{1}, WarningDetectAction::Sleep, std::function<void()>()});
  CheckAndShoot("warning_sleep");
  Open<UIPanelWarning>(UIPanelWarning::kTemplate, {int32_t{3}, WarningDetectAction::Eat, std::function<void()>()});
  CheckAndShoot("warning_eat");
}

TEST_P(DialogScreensTest, TheRewardConfirmation) {
  Open<UIPanelAdEnsure>(UIPanelAdEnsure::kTemplate, {std::function<void()>()});
  CheckAndShoot("ad_ensure");
}

TEST_P(DialogScreensTest, ANoticeSlidingIn) {
  // A light screen behind it, as the town's would be.
  vt::ui::AddImage(*root, {.name = "img_backdrop", .color = vt::Color::hex(0x79b4c9)});
  vt::RoutineHandle load =
      vt::Routines::Start(AssetManager::Instance().GetObjectAsync<ObjectTemplate>(PopupUpperTips::kTemplate));
  for (int i = 0; i < 60 && vt::Routines::IsRunning(load); ++i) Frames(1);
  vt::GameObject& popupRoot = vt::ui::AddElement(*root, {.name = "popup_root"});
  UIHooks::popupRoot = [&popupRoot] { return &popupRoot; };
  const std::string text = i18nDataManager::Instance().GetText("popup.tips.unlock.newchar") + "\n" +
                           i18nDataManager::Instance().GetText("char.name.02");
  ASSERT_NE(PopupUpperTips::Show("icon_character_02", text), nullptr);
  Seconds(0.1);
  Shot(std::string("notice_sliding_") + GetParam());
  Seconds(0.65);
  EXPECT_EQ(vt::ui::FormatFindings(Lint()), "");
  Shot(std::string("notice_shown_") + GetParam());
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DialogScreensTest, ::testing::Values("zh", "en"));

}  // namespace
