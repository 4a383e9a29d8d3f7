// Fixed labels by text key and the language change that reaches them: a
// label shows its text when first active and again in each new language, and
// a panel refills its own texts only while it is shown.
#include "game/core/i18n_text.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/time/frame.h"
#include "engine/ui/build.h"
#include "engine/ui/label.h"
#include "game/config/config_manager.h"
#include "game/config/config_tables.h"
#include "game/ui/ui_panel_base.h"

namespace {

// Follows a language change along its two routes to the screen. A label's i18nText fills in its
// text on first activation and from then on hears each change, even while inactive; a panel gets
// OnLanguageChanged only between Show and Hide, which this subclass counts. SetLanguageOverride
// delivers the change before it returns, so the tests read the result without stepping a frame.
class UIPanelCounting : public UIPanelBase {
 public:
  int refills = 0;

 protected:
  void OnLanguageChanged() override { ++refills; }
};

class I18nTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vt::World::Reset();
    texts().Reset();
    i18nCfgMgr::Instance().mDict["ui.setting.01"] = i18nCfg{"ui.setting.01", "设置", "Settings"};
    // Forces a known starting language, so the locale of the machine running the tests plays no
    // part.
    ASSERT_TRUE(texts().SetLanguageOverride("zh"));
  }
  void TearDown() override {
    vt::World::Reset();
    texts().Reset();
    ConfigManager::ResetAll();
  }
  static i18nDataManager& texts() { return i18nDataManager::Instance(); }
  vt::Label& MakeLabel(vt::GameObject& parent, const char* name) {
    vt::Label& label = vt::ui::AddLabel(parent, {.name = name, .text = "placeholder"});
    // Under an active parent the component replaces the text right here; under an inactive one the
    // placeholder stays. It differs from both translations, so an unfilled label can be told from
    // a filled one.
    label.gameObject().AddComponent<i18nText>("ui.setting.01");
    return label;
  }
};

TEST_F(I18nTextTest, ALabelShowsItsKeyWhenFirstActiveAndFollowsEveryLanguageChange) {
  vt::GameObject& screen = vt::ui::NewElement("screen", nullptr);
  vt::GameObject& hidden = vt::ui::AddElement(screen, {.name = "hidden"});
  hidden.SetActive(false);
  vt::Label& shown = MakeLabel(screen, "shown");
  vt::Label& later = MakeLabel(hidden, "later");
  EXPECT_EQ(shown.text(), "设置");
  EXPECT_EQ(later.text(), "placeholder") << "not active yet";

  ASSERT_TRUE(texts().SetLanguageOverride("en"));
  EXPECT_EQ(shown.text(), "Settings");
  hidden.SetActive(true);
  EXPECT_EQ(later.text(), "Settings") << "first shown in the language of that moment";

  hidden.SetActive(false);
  ASSERT_TRUE(texts().SetLanguageOverride("zh"));
  EXPECT_EQ(later.text(), "设置") << "a label switched off since follows too, so it is right when it comes back";

  EXPECT_EQ(texts().languageListenerCount(), 2u);
  vt::GameObject::Destroy(hidden);
  // Destruction takes effect at the end of the frame, so the count drops only after this step. The
  // label goes with its destroyed parent.
  vt::Frame::Step();
  EXPECT_EQ(texts().languageListenerCount(), 1u) << "a destroyed label stops listening";
}

TEST_F(I18nTextTest, APanelRefillsOnlyWhileShownAndOnlyForARealChange) {
  vt::GameObject& screen = vt::ui::NewElement("screen", nullptr);
  vt::GameObject& obj = vt::ui::AddPanel(screen, {.name = "UIPanelCounting", .box = {600, 600}});
  UIPanelCounting& panel = obj.AddComponent<UIPanelCounting>();
  obj.SetActive(false);

  ASSERT_TRUE(texts().SetLanguageOverride("en"));
  EXPECT_EQ(panel.refills, 0) << "hidden";
  panel.Show({});
  panel.Show({});  // shown again: still one listener
  ASSERT_TRUE(texts().SetLanguageOverride("zh"));
  EXPECT_EQ(panel.refills, 1);
  // Another name for the language already in use: the change is judged by the language, not by the
  // name passed.
  ASSERT_TRUE(texts().SetLanguageOverride("zh_cn"));
  EXPECT_EQ(panel.refills, 1) << "the same language again changes nothing";
  panel.Hide();
  ASSERT_TRUE(texts().SetLanguageOverride("en"));
  EXPECT_EQ(panel.refills, 1) << "closed";
}

}  // namespace
