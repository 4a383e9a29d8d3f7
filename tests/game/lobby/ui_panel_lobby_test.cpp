// The lobby panel and its start page on a headless screen: the set-up order,
// page switching, the hidden diagnostic counter, the character descriptions,
// the continue offer, the new run's order, closing, and the screens' lint in
// both languages. The shop and equipment pages have their own tests.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/scene/templates.h"
#include "engine/ui/build.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/ads/sdk_manager.h"
#include "game/core/asset_manager.h"
#include "game/core/event_manager.h"
#include "game/core/i18n_data_manager.h"
#include "game/lobby/character_unlock_data_manager.h"
#include "game/lobby/lobby_templates.h"
#include "game/lobby/map_bg.h"
#include "game/lobby/menu_page_start.h"
#include "game/lobby/profile_character_item.h"
#include "game/lobby/ui_panel_lobby.h"
#include "game/survival/save_data_manager.h"
#include "game/ui/ui_hooks.h"
#include "tests/game/ui/dialog_fixture.h"

namespace {

// Builds the real lobby panel from its template, drives it with taps and direct presses, and
// compares its widgets with the shared save data and the event bus. OpenLobby leaves the panel in
// lobby, and the small accessors all read through that pointer, so a test must open the lobby, or
// set lobby itself, before using them. The run and the profile live in the save manager's
// singleton: a test sets them before opening, or changes them later and asks the page to take them
// up. Leaving for the game is replaced by a hook that counts the calls and keeps the stored run.
class UIPanelLobbyTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    RegisterLobbyTemplates();
    CharacterUnlockDataManager::Instance().SetData();
    entered = 0;
    // The hook captures this fixture, which ends with its test, so TearDown has to take it out
    // again. It reads the store inside the call: a run written only after leaving would show up
    // here as missing or old.
    MenuPageStart::enterGame = [this] {
      ++entered;
      // What the run loading will read: the record as stored at this moment.
      storedRunAtEnter = saves().store().Read(SaveDataManager::kRunKey);
    };
  }
  void TearDown() override {
    MenuPageStart::enterGame = nullptr;
    CharacterUnlockDataManager::Instance().showUnlockNotice = nullptr;
    DialogTest::TearDown();
  }

  static SaveDataManager& saves() { return SaveDataManager::Instance(); }

  // Runs two frames because the highlight settles one frame after the strip. Each call builds
  // another lobby and overwrites the pointer, so a test that opens twice hides and destroys the
  // first one itself.
  UIPanelLobby& OpenLobby() {
    lobby = Build(UIPanelLobby::kTemplate).GetComponent<UIPanelLobby>();
    lobby->gameObject().SetActive(true);  // as the panel manager does before Show
    lobby->Show({});
    Frames(2);
    return *lobby;
  }
  vt::GameObject& Lobby() { return lobby->gameObject(); }
  MenuPageStart& Start() { return *lobby->menuPageStart; }
  // Portraits count from 0 and character ids from 1: tapping chars/2 starts a run with char_id 3.
  ProfileCharacterItem& Portrait(int i) { return *Start().chars[static_cast<size_t>(i)]; }

  // Pages stand 900 apart, so page i is in view at -900 * i: the start page, 2, at -1800 and page
  // 3 at -2700.
  float StripX() { return lobby->pages_content->anchoredPosition().x; }
  // World positions here and in ButtonX, so the two can be compared whatever their parents are.
  float HighlightX() { return lobby->bottom_select_img->gameObject().transform().position().x; }
  float ButtonX(int i) { return lobby->bottom_btns[static_cast<size_t>(i)]->gameObject().transform().position().x; }

  UIPanelLobby* lobby = nullptr;
  int entered = 0;
  // Stays empty until enterGame is called, which lets a test tell "never left" from "left with a
  // record".
  std::optional<nlohmann::json> storedRunAtEnter;
};

// ---------------------------------------------------------------------------
// set-up and pages

TEST_F(UIPanelLobbyTest, OpensOnTheStartPageWithTheFirstPortraitSelected) {
  // Opened by hand, since OpenLobby runs two frames and the state before the first one would be
  // lost.
  lobby = Build(UIPanelLobby::kTemplate).GetComponent<UIPanelLobby>();
  lobby->gameObject().SetActive(true);
  lobby->Show({});
  // The equipment page is filled (its handlers are registered).
  EXPECT_GT(EventManager::Instance().ListenerCount(GameEventType::BuyCapacity), 0u);
  // The strip stands on the start page from the first frame (no frame of the
  // shop page); the highlight follows one frame later, once the bottom buttons
  // stand where they belong.
  EXPECT_EQ(StripX(), -1800);
  Frames(1);
  EXPECT_EQ(StripX(), -1800);
  EXPECT_FLOAT_EQ(HighlightX(), ButtonX(2));
  // Guards the check above: were the buttons still piled on one spot, the highlight would match
  // each of them.
  EXPECT_NE(ButtonX(2), ButtonX(0));

  EXPECT_EQ(Start().cur_select(), &Portrait(0));
  // The portrait grows over time; after 0.3 s the selected one has its full scale and its
  // neighbour is still at 1.
  Seconds(0.3);
  EXPECT_FLOAT_EQ(Portrait(0).gameObject().transform().localScale().x, ProfileCharacterItem::kSelectedScale);
  EXPECT_FLOAT_EQ(Portrait(1).gameObject().transform().localScale().x, 1);
  EXPECT_EQ(lobby->lbl_shards->text(), std::to_string(saves().globalSaveData.shards));
}

TEST_F(UIPanelLobbyTest, BottomButtonsSlideTheStripAndTheHighlight) {
  // The lobby opens on page 2, and every case goes to a page other than the one before it, so the
  // strip has a way to go each time.
  OpenLobby();
  const struct {
    int button;
    float x;
  } cases[] = {{0, 0}, {3, -2700}, {1, -900}, {2, -1800}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // Taken before the tap: the strip must have left this place and not yet reached the target,
    // which rules out both a dead button and a jump.
    const float from = StripX();
    Tap(Lobby(), "bottom/bottom_btns/" + std::to_string(c.button));
    EXPECT_EQ(lobby->pageIdx, c.button);
    // Under way after a few frames, there by 0.3 s (the highlight by 0.2 s).
    EXPECT_NE(StripX(), from);
    EXPECT_NE(StripX(), c.x);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(HighlightX(), ButtonX(c.button));
    Seconds(0.1);
    EXPECT_FLOAT_EQ(StripX(), c.x);
  }
  // A second press while the strip still slides takes over from where it is.
  Tap(Lobby(), "bottom/bottom_btns/0");
  // The strip is on its way to 0 when this tap sends it to -2700. If the first slide kept running
  // beside the second, the end position would not hold.
  Tap(Lobby(), "bottom/bottom_btns/3");
  Seconds(0.35);
  EXPECT_FLOAT_EQ(StripX(), -2700);
  EXPECT_FLOAT_EQ(HighlightX(), ButtonX(3));
}

TEST_F(UIPanelLobbyTest, TheDiagnosticShowsOnEvery25thCount) {
  OpenLobby();
  vt::GameObject& sha1 = lobby->lbl_sha1->gameObject();
  // The count starts at 1, so press 24 makes 25.
  const struct {
    int presses;  // in all, since the lobby was set up
    bool shown;
  } cases[] = {{1, false}, {23, false}, {24, true}, {25, false}, {48, false}, {49, true}};
  // Counts presses across the cases, so each case adds only the difference. After 25 presses the
  // count is 26 and the label is hidden again; after 49 it is 50 and the label is back.
  int pressed = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.presses);
    for (; pressed < c.presses; ++pressed) lobby->btn_sha1_test->Press();
    EXPECT_EQ(sha1.activeSelf(), c.shown);
    if (c.shown) {
      EXPECT_EQ(lobby->lbl_sha1->text(), SDKManager::Instance().GetSha1());
    }
  }
  Tap(Lobby(), "top/btn_sha1_test");  // the emblem is a real target
  // 1 at the start, plus 49 presses, plus the one tap.
  EXPECT_EQ(lobby->sha1_btn_click_cnt, 51);

  // Shown again, the lobby counts from the start.
  lobby->Hide();
  // Hide switched the object off, so it is switched on again before Show, in the same order as in
  // OpenLobby.
  lobby->gameObject().SetActive(true);
  lobby->Show({});
  EXPECT_EQ(lobby->sha1_btn_click_cnt, 1);
  EXPECT_FALSE(sha1.activeSelf());
  // The check for 1 above is what proves the reset: counting on from 51, these 24 presses would
  // reach 75, which is a multiple of 25 too.
  for (int i = 0; i < 24; ++i) lobby->btn_sha1_test->Press();
  EXPECT_TRUE(sha1.activeSelf());
}

TEST_F(UIPanelLobbyTest, ShardsFollowTheBusUntilTheLobbyCloses) {
  OpenLobby();
  // A plain write to the profile tells nobody; the label changes when the event is posted, within
  // that call, so no frame is needed before reading it.
  saves().globalSaveData.shards = 345;
  EventManager::Instance().PostEvent(GameEventType::ShardsChanged);
  EXPECT_EQ(lobby->lbl_shards->text(), "345");

  lobby->Hide();
  EXPECT_FALSE(Lobby().activeSelf());
  // The equipment page let go of its handlers.
  EXPECT_EQ(EventManager::Instance().ListenerCount(GameEventType::BuyCapacity), 0u);
  // The count covers the whole bus, so nothing else may be listening either. The label keeping 345
  // while the profile says 7 shows the same from the outside.
  EXPECT_EQ(EventManager::Instance().ListenerCount(GameEventType::ShardsChanged), 0u);
  saves().globalSaveData.shards = 7;
  EventManager::Instance().PostEvent(GameEventType::ShardsChanged);
  EXPECT_EQ(lobby->lbl_shards->text(), "345");
}

TEST_F(UIPanelLobbyTest, TheBackKeyLeavesTheLobbyAlone) {
  OpenLobby();
  Back();
  EXPECT_TRUE(Lobby().activeSelf());
  EXPECT_TRUE(lobby->shown());
}

// ---------------------------------------------------------------------------
// the start page

TEST_F(UIPanelLobbyTest, DescriptionsTellTheCharacterOrHowToUnlockIt) {
  // The green DescText puts out. The label on the card carries #3F6A2E instead, as the next test
  // checks, so the two must not be mixed up in expected texts.
  const std::string green = "<color=#1F9000>";
  // The lock is an argument and is not looked up in the profile, so character 2 can be asked for
  // both of its texts without unlocking anything.
  const struct {
    int id;
    bool locked;
    std::string text;
  } cases[] = {
      // AttrGoal: the goal attribute's name and the goal.
      {2, true, "???:\nHealing: reach 5 in a single run to unlock."},
      // Win1Rnd.
      {4, true, "???:\nUnlock by surviving all seven days once."},
      {2, false,
       "Dr. Lin:\nUsed to work at a clinic. Now works by the bins.\nHealing +" + green + "2</color>, resistance +" +
           green + "2</color>"},
      {1, false, "Penny:\nEmpty pockets, full heart.\nNo special talents. Just a lot of optimism."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const CharacterCfg* row = CharacterCfgMgr::Instance().GetDataByid(c.id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(MenuPageStart::DescText(*row, c.locked), c.text);
  }
  // A Default character other than the first has no body when locked.
  CharacterCfg plain = *CharacterCfgMgr::Instance().GetDataByid(1);
  // The changed row is a copy, so the shared configuration stays as loaded. What remains is the
  // hidden name, the colon and the line break.
  EXPECT_EQ(MenuPageStart::DescText(plain, true), "???:\n");
}

TEST_F(UIPanelLobbyTest, ALockedSelectionShowsTheGoalAndCannotStartARun) {
  OpenLobby();
  // A fresh profile has the first character open and the second locked, so no set-up is needed
  // here.
  ProfileCharacterItem& locked = Portrait(1);
  EXPECT_TRUE(locked.locked());
  EXPECT_TRUE(locked.lock_root.get()->activeSelf());
  EXPECT_EQ(locked.img_icon->color(), vt::Color::black());
  EXPECT_FALSE(Portrait(0).lock_root.get()->activeSelf());
  EXPECT_EQ(Portrait(0).img_icon->color(), vt::Color::white());

  // The number of players so far is noted first, because only the one added by the tap counts.
  const size_t clicks = EffectPlayers();
  Tap(Lobby(), "pages/pages_content/menuPageStart/chars/1/btn");
  EXPECT_EQ(EffectPlayers(), clicks + 1);  // a locked portrait still clicks
  EXPECT_EQ(Start().cur_select(), &locked);
  EXPECT_EQ(Start().lbl_desc->plainText(), "???:\nHealing: reach 5 in a single run to unlock.");
  Seconds(0.3);
  EXPECT_FLOAT_EQ(locked.gameObject().transform().localScale().x, ProfileCharacterItem::kSelectedScale);
  EXPECT_FLOAT_EQ(Portrait(0).gameObject().transform().localScale().x, 1);

  Tap(Lobby(), "pages/pages_content/menuPageStart/btn_new_round");
  EXPECT_EQ(entered, 0);
  // Besides not leaving the lobby, the refused start must not create a run in memory.
  EXPECT_FALSE(saves().data.has_value());

  // Unlocked characters describe themselves, values in a green that reads on the card.
  Tap(Lobby(), "pages/pages_content/menuPageStart/chars/0/btn");
  EXPECT_EQ(Start().lbl_desc->plainText(), "Penny:\nEmpty pockets, full heart.\nNo special talents. Just a lot of optimism.");
  // The assignment posts no event, so SetData is called to make the page take up the new list
  // before the portrait is tapped.
  saves().globalSaveData.characters_unlock = {1, 2};
  Start().SetData();
  Tap(Lobby(), "pages/pages_content/menuPageStart/chars/1/btn");
  // Reads text() because plainText() leaves the colour tags out, and the colour is the point here.
  EXPECT_NE(Start().lbl_desc->text().find("<color=#3F6A2E>2</color>"), std::string::npos);
}

TEST_F(UIPanelLobbyTest, ANewRunIsWrittenBeforeTheLobbyIsLeft) {
  // A saved run of someone else is replaced.
  saves().CreateNewRoundData(1);
  // Day 4 and money 99 are marks of the old run. They are saved too, so a start that forgot to
  // write would hand them to the hook instead of two zeros.
  saves().data->day_idx = 4;
  saves().data->money = 99;
  saves().Save();
  // Set before the lobby opens, so the page fills with character 3 already unlocked.
  saves().globalSaveData.characters_unlock = {1, 3};
  OpenLobby();
  Tap(Lobby(), "pages/pages_content/menuPageStart/chars/2/btn");
  Tap(Lobby(), "pages/pages_content/menuPageStart/btn_new_round");

  // Asserted, not just expected, since the record is dereferenced next.
  ASSERT_EQ(entered, 1);
  ASSERT_TRUE(storedRunAtEnter.has_value());
  const nlohmann::json& run = *storedRunAtEnter;
  EXPECT_EQ(run["char_id"], 3);
  EXPECT_EQ(run["day_idx"], 0);
  EXPECT_EQ(run["money"], 0);
  // The character's item and full health came before the write.
  ASSERT_TRUE(saves().data.has_value());
  // Ties the stored health to the one in memory, and the next line ties that to the maximum: a
  // record written before the health was filled would differ.
  EXPECT_EQ(run["playerStatus"]["hp"], saves().data->playerStatus.hp);
  EXPECT_EQ(saves().data->playerStatus.hp, saves().data->playerStatus.max_hp);
  EXPECT_GT(saves().GetItemCnt(31), 0);
}

// A run is offered unless it is both dead and revived: death alone still leaves the revive to
// take, and a used revive does no harm while the character lives.
TEST_F(UIPanelLobbyTest, TheContinueOfferFollowsDeathAndRevive) {
  const struct {
    const char* name;
    bool run;
    bool dead;
    bool revived;
    bool offered;
  } cases[] = {
      {"no run", false, false, false, false},
      {"alive", true, false, false, true},
      {"dead, revive not taken", true, true, false, true},
      {"dead after the revive", true, true, true, false},
      {"revived and alive", true, false, true, true},
  };
  OpenLobby();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case without a run, so the flags of the case before cannot leak into it.
    saves().data.reset();
    if (c.run) {
      saves().CreateNewRoundData(4);
      saves().data->dead = c.dead;
      saves().data->revived = c.revived;
    }
    EXPECT_EQ(MenuPageStart::CanContinue(saves().data), c.offered);
    // The flags were set directly, so the button has to be told; the static rule above needs no
    // page and is checked on its own.
    Start().RefreshContinue();
    EXPECT_EQ(Start().btn_contine->gameObject().activeSelf(), c.offered);
  }
}

TEST_F(UIPanelLobbyTest, ContinueShowsWhereTheSavedRunStandsAndKeepsIt) {
  // day_idx counts from 0, so 2 reads as day 3, and the hour is padded to two digits. The run is
  // prepared first because the page fills the offer in when it opens.
  saves().CreateNewRoundData(2);
  saves().data->day_idx = 2;
  saves().data->time_hour = 8;
  saves().data->money = 41;
  OpenLobby();
  EXPECT_EQ(Start().lbl_time->text(), "Day 3 08:00");
  EXPECT_EQ(Start().lbl_continue_name->text(), "Dr. Lin");
  saves().data->time_hour = 6;
  // Asks the static function, as the label is not refreshed by these direct writes.
  EXPECT_EQ(MenuPageStart::TimeText(*saves().data), "Day 3 06:00");
  saves().data->time_hour = 23;
  saves().data->day_idx = 0;
  EXPECT_EQ(MenuPageStart::TimeText(*saves().data), "Day 1 23:00");

  Tap(Lobby(), "pages/pages_content/menuPageStart/btn_contine");
  EXPECT_EQ(entered, 1);
  // 41 is no starting value, a new run having 0, so it shows that the saved run was kept and not
  // replaced.
  EXPECT_EQ(saves().data->money, 41);
  EXPECT_EQ(saves().data->char_id, 2);
}

TEST_F(UIPanelLobbyTest, AnUnlockIsAnnouncedWithTheCharactersName) {
  // The notice's template is loaded beforehand, so it is ready when the unlock asks for it. The
  // wait stops after 60 frames, so a stuck load ends in a failed check and not in an endless loop.
  vt::RoutineHandle load =
      vt::Routines::Start(AssetManager::Instance().GetObjectAsync<ObjectTemplate>("popup_upper_tips"));
  for (int i = 0; i < 60 && vt::Routines::IsRunning(load); ++i) Frames(1);
  vt::GameObject& popups = vt::ui::AddElement(*root, {.name = "popup_root"});
  // Gives the notice a parent of its own, where it is the only child and easy to find. The hook
  // refers to a local, so it is good only within this test.
  UIHooks::popupRoot = [&popups] { return &popups; };

  CharacterUnlockDataManager::Instance().CheckWhenWin();
  ASSERT_EQ(popups.children().size(), 1u);
  auto* text = popups.children()[0]->Find("lbl_tips")->GetComponent<vt::Label>();
  EXPECT_EQ(text->text(), "New character unlocked!\nBig Bao");
}

TEST_F(UIPanelLobbyTest, ALanguageChangeRewritesWhatThePageFilledIn) {
  saves().CreateNewRoundData(1);
  saves().data->day_idx = 1;
  OpenLobby();
  EXPECT_EQ(Start().lbl_time->text(), "Day 2 06:00");
  // Nothing is reopened or refreshed by hand after this: the page itself has to rewrite the texts
  // it composed.
  ASSERT_TRUE(i18nDataManager::Instance().SetLanguageOverride("zh"));
  // Compares only the name at the front. The length is counted in bytes, 7 for these two
  // characters and the colon in UTF-8, hence size() of the same string.
  EXPECT_EQ(Start().lbl_desc->plainText().substr(0, std::string("阿穷:").size()), "阿穷:");
  EXPECT_EQ(Start().lbl_time->text(), "第2天 06:00");
  EXPECT_EQ(Start().lbl_continue_name->text(), "阿穷");
}

// ---------------------------------------------------------------------------
// what a player sees

TEST_F(UIPanelLobbyTest, TheLobbyScreensPassTheLintInBothLanguages) {
  // A run in progress makes the continue offer part of the screens being checked.
  saves().CreateNewRoundData(2);
  saves().data->day_idx = 5;
  saves().data->time_hour = 14;
  // The lobby stands on its background, as the lobby's loading makes it.
  ASSERT_NE(vt::GameObject::Instantiate(MapBG::kTemplate), nullptr);
  for (const char* lang : {"en", "zh"}) {
    SCOPED_TRACE(lang);
    SetLanguage(lang);
    OpenLobby();
    Seconds(0.5);
    // Reports each finding as its own failure and goes on, so one run lists them all and still
    // saves the picture.
    auto expectClean = [this](const std::string& shot) {
      for (const auto& finding : Lint()) ADD_FAILURE() << shot << ": " << finding.kind << " " << finding.path << " " << finding.message;
      Shot(shot);
    };
    expectClean(std::string("lobby_start_") + lang);
    Tap(Lobby(), "pages/pages_content/menuPageStart/chars/1/btn");
    Seconds(0.3);
    expectClean(std::string("lobby_locked_") + lang);
    saves().globalSaveData.characters_unlock = {1, 2, 3, 4};
    Start().SetData();
    Tap(Lobby(), "pages/pages_content/menuPageStart/chars/3/btn");
    Seconds(0.3);
    expectClean(std::string("lobby_unlocked_") + lang);
    Tap(Lobby(), "bottom/bottom_btns/3");
    Seconds(0.4);
    expectClean(std::string("lobby_settings_") + lang);
    // Locks the characters again, or the second language would find portrait 1 open and its locked
    // screen would go unchecked.
    saves().globalSaveData.characters_unlock = {1};
    // Hidden first so the page lets go of its event handlers, then destroyed, so the next language
    // is checked on a lobby of its own.
    lobby->Hide();
    vt::GameObject::Destroy(Lobby());
    Frames(1);
  }
}

}  // namespace
