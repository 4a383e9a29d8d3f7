// The settings: the switches of the in-run panel and of the lobby page show
// what is stored, store each change at once, are heard at once (the click
// after the change), bind one handler however often they are shown, and the
// language choice redraws the texts on screen.
#include "game/ui/ui_panel_setting.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/build.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "game/core/sound_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/ui/menu_page_setting.h"
#include "game/ui/ui_hooks.h"
#include "tests/game/ui/dialog_fixture.h"

namespace {

using Settings = GlobalSaveData::SettingData;

// Opens the settings panel, or builds the lobby's page of switches, taps the real buttons by path
// and compares what follows in several places: the settings in memory, the JSON of the stored
// profile, the sound manager's mute flags and the dots and texts on screen. A test that needs a
// switch off beforehand writes it through Stored() before opening, because the panel takes its
// first look from there. Dots and closing panels move over time, so Seconds has to run between a
// tap and a check of where they end up.
class SettingsTest : public DialogTest {
 protected:
  UIPanelSetting& OpenPanel() { return Open<UIPanelSetting>(UIPanelSetting::kTemplate); }
  static std::string Row(int i) { return "tran_root/tran_settings/item_settings/" + std::to_string(i); }
  static Settings& Stored() { return SaveDataManager::Instance().globalSaveData.settingData; }
  // Parses the stored profile again on each call, so it shows what has really been written. A
  // change that reached memory but was not saved would pass a check through Stored() and fail one
  // through here.
  nlohmann::json StoredSettings() const { return nlohmann::json::parse(StoredProfile())["settingData"]; }
  static float DotX(ItemSetting& item) { return vt::ui::RectOf(item.img_dot->gameObject()).anchoredPosition().x; }
  // The path must lead to an object that carries a Label, since both lookups are used without a
  // check.
  static std::string Text(vt::GameObject& panel, const std::string& path) {
    return panel.Find(path)->GetComponent<vt::Label>()->text();
  }
};

TEST_F(SettingsTest, SwitchesShowTheStoredValuesAndTheDotSlidesToTheOtherEnd) {
  // Turned off before the panel opens, so one panel shows both states: music off in row 0, sound
  // effects still on in row 2.
  Stored().music = false;
  UIPanelSetting& panel = OpenPanel();
  ItemSetting& music = *panel.item_settings[0];
  ItemSetting& sfx = *panel.item_settings[2];
  EXPECT_FALSE(music.m_isOn);
  EXPECT_EQ(DotX(music), ItemSetting::kOffX);
  EXPECT_EQ(music.img_dot->color(), ItemSetting::kOffColor);
  EXPECT_EQ(DotX(sfx), ItemSetting::kOnX);
  EXPECT_EQ(sfx.img_dot->color(), ItemSetting::kOnColor);

  Tap(panel.gameObject(), Row(0) + "/btn");
  // The two waits lie on either side of the slide's end: 0.08 s is inside the 0.2 s, so the dot
  // must be strictly between its ends, and 0.08 + 0.15 = 0.23 s is past it, so the position must
  // be exact.
  Seconds(0.08);
  EXPECT_GT(DotX(music), ItemSetting::kOffX);
  EXPECT_LT(DotX(music), ItemSetting::kOnX) << "on its way over 0.2 s";
  Seconds(0.15);
  EXPECT_FLOAT_EQ(DotX(music), ItemSetting::kOnX);
  EXPECT_EQ(music.img_dot->color(), ItemSetting::kOnColor);
  EXPECT_TRUE(music.m_isOn);
}

TEST_F(SettingsTest, EachSwitchIsStoredAtOnceAndTheSoundOnesAreHeardAtOnce) {
  struct Case {
    int row;
    // Pointers to members let one loop read a different setting and a different mute flag in each
    // case.
    bool Settings::*field;
    const char* name;  // in the stored record
    // Runs opposite to the stored setting: when music becomes false, m_mute_bgm must become true.
    bool SoundManager::*mute;  // nullptr: vibration changes no sound
  };
  const Case cases[] = {
      {0, &Settings::music, "music", &SoundManager::m_mute_bgm},
      {1, &Settings::weather_sfx, "weather_sfx", &SoundManager::m_mute_weather_sfx},
      {2, &Settings::sfx, "sfx", &SoundManager::m_mute_sfx},
      {3, &Settings::vibrate, "vibrate", nullptr},
  };
  UIPanelSetting& panel = OpenPanel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tap(panel.gameObject(), Row(c.row) + "/btn");
    EXPECT_FALSE(Stored().*c.field);
    EXPECT_EQ(StoredSettings()[c.name], false) << "written with the tap, not later";
    if (c.mute) {
      EXPECT_TRUE(sound->*c.mute);
    }
    // The flags add up as 0 or 1. For the weather row the sum is 0 + 1 + 0 = 1, and for vibration
    // it is 0. This holds only because the case before switched its own setting back on.
    const bool mutes[] = {sound->m_mute_bgm, sound->m_mute_weather_sfx, sound->m_mute_sfx};
    EXPECT_EQ(mutes[0] + mutes[1] + mutes[2], c.mute ? 1 : 0) << "only its own switch";
    Tap(panel.gameObject(), Row(c.row) + "/btn");  // back on for the next case
    EXPECT_EQ(StoredSettings()[c.name], true);
    if (c.mute) {
      EXPECT_FALSE(sound->*c.mute);
    }
  }
}

TEST_F(SettingsTest, TheClickOfATapFollowsTheSwitchItChanges) {
  UIPanelSetting& panel = OpenPanel();
  // Opening the panel must play no effect, so that the counts below come from the taps alone.
  ASSERT_EQ(EffectPlayers(), 0u);
  Tap(panel.gameObject(), Row(2) + "/btn");  // sound effects off
  EXPECT_EQ(EffectPlayers(), 0u) << "turning effects off silences that very click";
  Tap(panel.gameObject(), Row(2) + "/btn");  // and on again
  EXPECT_EQ(EffectPlayers(), 1u) << "turning them on plays it";
  // The count carries over from the tap before, so 2 means one more click and not two at once.
  Tap(panel.gameObject(), Row(0) + "/btn");
  EXPECT_EQ(EffectPlayers(), 2u) << "any other switch clicks";
}

TEST_F(SettingsTest, ShowingAgainLeavesEveryButtonOneHandler) {
  UIPanelSetting& panel = OpenPanel();
  // Shown again with no Hide in between, the case in which a second round of binding would pile up
  // on the first.
  panel.Show({});
  Seconds(0.5);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(panel.item_settings[static_cast<size_t>(i)]->btn->onClick.count(), 1u) << i;
  EXPECT_EQ(panel.btn_continue->onClick.count(), 1u);
  EXPECT_EQ(panel.btn_exit->onClick.count(), 1u);
  // Tests the effect as well as the count: with two handlers one tap would take vibrate from true
  // to false and back to true, and the stored value would look untouched.
  Tap(panel.gameObject(), Row(3) + "/btn");
  EXPECT_FALSE(Stored().vibrate) << "flipped once, not twice";
}

TEST_F(SettingsTest, ContinueAndTheBackKeyCloseAndExitLeavesForTheLobby) {
  int exits = 0;
  // The hook refers to the local counter, so it may be called only while this test body runs.
  UIHooks::returnToMenu = [&exits] { ++exits; };
  UIPanelSetting& panel = OpenPanel();
  Tap(panel.gameObject(), "tran_root/btn_exit");
  EXPECT_EQ(exits, 1);

  Tap(panel.gameObject(), "tran_root/btn_continue");
  Seconds(0.3);
  EXPECT_FALSE(panel.gameObject().activeSelf());

  panel.Show({});
  Seconds(0.5);
  Back();
  Seconds(0.3);
  EXPECT_FALSE(panel.gameObject().activeSelf());
  // Still 1 from the exit button: neither the continue button nor the back key goes through
  // returnToMenu.
  EXPECT_EQ(exits, 1);
}

TEST_F(SettingsTest, ALanguageChoiceRedrawsTheTextsOnScreenAndIsStored) {
  UIPanelSetting& panel = OpenPanel();
  vt::GameObject& obj = panel.gameObject();
  EXPECT_EQ(Text(obj, "tran_root/lbl_title"), "Settings");
  EXPECT_EQ(Text(obj, Row(0) + "/lbl_name"), "Music");

  Tap(obj, "tran_root/tran_settings/lang/btn_lang_zh");
  // The panel is not shown again after the tap, so the title, a row's name and a button's text
  // must all change in place.
  EXPECT_EQ(Text(obj, "tran_root/lbl_title"), "设置");
  EXPECT_EQ(Text(obj, Row(0) + "/lbl_name"), "音乐");
  EXPECT_EQ(Text(obj, "tran_root/btn_continue/lbl"), "继续游戏");
  EXPECT_EQ(StoredSettings()["lang"], "zh");

  // Following the system again: the test's system language is English.
  Tap(obj, "tran_root/tran_settings/lang/btn_lang_system");
  EXPECT_EQ(Text(obj, "tran_root/lbl_title"), "Settings");
  EXPECT_EQ(StoredSettings()["lang"], "");
}

TEST_F(SettingsTest, ReducedMotionIsStoredAndAppliedAtOnce) {
  UIPanelSetting& panel = OpenPanel();
  Tap(panel.gameObject(), "tran_root/tran_settings/item_reduced_motion/btn");
  EXPECT_TRUE(vt::ui::ReducedMotion());
  EXPECT_EQ(StoredSettings()["reduced_motion"], true);
  panel.Hide();
  // Only 0.02 s more than the short fade, so a close that took noticeably longer would still find
  // the panel active.
  Seconds(vt::ui::kReducedMotionSeconds + 0.02);
  EXPECT_FALSE(panel.gameObject().activeSelf()) << "closed with the short fade";
}

// Uses a different switch for each direction, so one reading cannot stand in for the other: music
// goes from the lobby page to the panel, weather from the panel back to the page.
TEST_F(SettingsTest, TheLobbyPageAndThePanelShowTheSameStoredSwitches) {
  vt::GameObject& page = vt::ui::AddElement(*root, {.name = "setting"});
  // The list is built under kListName before the component is added and filled; the tap below
  // reaches its first row as itemSettings/0.
  BuildSettingRows(page, MenuPageSetting::kListName);
  MenuPageSetting& lobby = page.AddComponent<MenuPageSetting>();
  lobby.SetData();
  Tap(page, "itemSettings/0/btn");  // music off in the lobby
  page.SetActive(false);

  UIPanelSetting& panel = OpenPanel();
  EXPECT_FALSE(panel.item_settings[0]->m_isOn);
  EXPECT_EQ(DotX(*panel.item_settings[0]), ItemSetting::kOffX);
  Tap(panel.gameObject(), Row(1) + "/btn");  // weather off in the run
  panel.Hide();
  Seconds(0.3);

  page.SetActive(true);
  lobby.SetData();  // the lobby panel fills its page again
  EXPECT_FALSE(lobby.itemSettings[1]->m_isOn);
  EXPECT_EQ(DotX(*lobby.itemSettings[1]), ItemSetting::kOffX);
}

}  // namespace
