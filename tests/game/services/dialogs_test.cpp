// The danger warning and the reward confirmation: what the warning says,
// that "yes" runs its action exactly once and in each dialog's own order,
// that every way of declining runs nothing, and how an offer asks for its
// reward by its way.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "game/ads/sdk_manager.h"
#include "game/core/const.h"
#include "game/services/reward_request.h"
#include "game/services/ui_panel_ad_ensure.h"
#include "game/services/ui_panel_warning.h"
#include "game/survival/save_data.h"
#include "game/ui/ui_hooks.h"
#include "tests/game/ui/dialog_fixture.h"

namespace {

using Status = SaveData::PlayerStatusType;

// Opens each dialog with an argument list, answers it by tap, back key or direct press, and looks
// at which actions ran and whether the dialog was still open then. The action is the third
// argument of the warning and the first of the confirmation. Actions leave their notes in ran,
// which the tests compare or clear between dialogs. The last test opens no panel: it records what
// the reward request asks to show and plays both the player and the video itself.
class DialogsTest : public DialogTest {
 protected:
  // An action that notes whether its dialog was still open when it ran.
  std::function<void()> Noting(UIPanelBase*& dialog) {
    // Holds the caller's pointer by reference, because the action has to exist before the dialog
    // it watches. The caller fills the pointer in after opening and keeps it alive; while it is
    // null, the note reads "after closing".
    return [this, &dialog] { ran.push_back(dialog && dialog->shown() ? "while open" : "after closing"); };
  }
  UIPanelWarning& OpenWarning(const vt::Args& args) { return Open<UIPanelWarning>(UIPanelWarning::kTemplate, args); }
  UIPanelAdEnsure& OpenAdEnsure(const vt::Args& args) {
    return Open<UIPanelAdEnsure>(UIPanelAdEnsure::kTemplate, args);
  }
  std::vector<std::string> ran;
};

// Takes the colour from the constant, so the expected texts follow a change of it; the hex check
// at the end of the first test pins the value.
std::string WarningRed(const char* text) { return Const::Colored(Const::UNI_RED, text); }

TEST_F(DialogsTest, TheWarningNamesTheAttributeAndTheActionInTheWarningRed) {
  struct Case {
    vt::Args args;
    const char* lang;
    std::string expected;
  };
  const std::function<void()> none;
  // Attribute and action may come as plain numbers or as their enums, and both forms are covered:
  // 1 gives Health and 3 Satiety. The unknown action 9 leaves its place in the sentence empty,
  // without colour tags around nothing.
  const Case cases[] = {
      {{int32_t{1}, WarningDetectAction::Sleep, none}, "en",
       WarningRed("Health") + " will drop to zero or below if you " + WarningRed("sleep") + "! Go ahead anyway?"},
      {{Status::Satiety, WarningDetectAction::Eat, none}, "en",
       WarningRed("Satiety") + " will drop to zero or below if you " + WarningRed("eat this") + "! Go ahead anyway?"},
      {{int32_t{1}, int32_t{2}, none}, "zh", "如果" + WarningRed("去翻垃圾桶") + "，你的" + WarningRed("生命") + "会降到0或更低！还要继续吗？"},
      {{int32_t{3}, int32_t{9}, none}, "en", WarningRed("Satiety") + " will drop to zero or below if you ! Go ahead anyway?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    SetLanguage(c.lang);
    UIPanelWarning& warning = OpenWarning(c.args);
    EXPECT_EQ(warning.lbl_desc->text(), c.expected);
    // Closed and given time to go, so the next case opens it anew in its own language.
    warning.Hide();
    Seconds(0.3);
  }
  EXPECT_EQ(Const::ToHex(Const::UNI_RED), "F41C1C");
}

TEST_F(DialogsTest, TheWarningClosesThenRunsItsActionOnceAndTheConfirmationTheOtherWayRound) {
  UIPanelBase* dialog = nullptr;
  UIPanelWarning& warning = OpenWarning({int32_t{1}, WarningDetectAction::Sleep, Noting(dialog)});
  dialog = &warning;
  Tap(warning.gameObject(), "tran_root/btn_yes");
  // Pressed directly, so the press reaches the button wherever the shrinking dialog has it by now;
  // ran must still hold a single entry.
  warning.btn_yes->Press();  // a second tap while it shrinks away
  Seconds(0.3);
  EXPECT_EQ(ran, std::vector<std::string>{"after closing"});
  EXPECT_FALSE(warning.gameObject().activeSelf());

  // Emptied so the confirmation's note stands alone in the comparison.
  ran.clear();
  UIPanelAdEnsure& ensure = OpenAdEnsure({Noting(dialog)});
  dialog = &ensure;
  Tap(ensure.gameObject(), "tran_root/btn_yes");
  ensure.btn_yes->Press();
  Seconds(0.3);
  EXPECT_EQ(ran, std::vector<std::string>{"while open"}) << "the video starts before the dialog goes";
  EXPECT_FALSE(ensure.gameObject().activeSelf());
}

TEST_F(DialogsTest, EveryWayOfDecliningOnlyCloses) {
  struct Way {
    const char* what;
    const char* path;  // "": the background below the dialog; nullptr: the back key
  };
  const Way warningWays[] = {{"cancel", "tran_root/btn_cancel"}, {"background", ""}, {"back key", nullptr}};
  const Way ensureWays[] = {{"no", "tran_root/btn_no"}, {"background", ""}, {"back key", nullptr}};
  // Stays null, since no action should run at all; any note would fail the check at the end.
  UIPanelBase* dialog = nullptr;
  auto decline = [&](UIPanelBase& panel, const Way& way) {
    SCOPED_TRACE(way.what);
    // The null test comes first, as the back key's path may not be dereferenced. A real path is
    // tapped, an empty one means a point outside the dialog.
    if (way.path && *way.path) {
      Tap(panel.gameObject(), way.path);
    } else if (way.path) {
      TapAt({450, 120});
    } else {
      Back();
    }
    Seconds(0.3);
    EXPECT_FALSE(panel.gameObject().activeSelf());
  };
  for (const Way& way : warningWays) decline(OpenWarning({int32_t{1}, WarningDetectAction::Eat, Noting(dialog)}), way);
  for (const Way& way : ensureWays) decline(OpenAdEnsure({Noting(dialog)}), way);
  // One check after all six ways: the notes pile up over the whole test, so a single stray run is
  // enough to fail it.
  EXPECT_TRUE(ran.empty());
}

TEST_F(DialogsTest, WithoutAnActionYesOnlyClosesAndEachOpeningReplacesTheAction) {
  // An empty any, an empty function and a number: three things that cannot be called, which "yes"
  // must get past without throwing and still close.
  const vt::Args noAction[] = {{int32_t{1}, WarningDetectAction::Sleep, std::any()},
                               {int32_t{1}, WarningDetectAction::Sleep, std::function<void()>()},
                               {int32_t{1}, WarningDetectAction::Sleep, 42}};
  for (const vt::Args& args : noAction) {
    UIPanelWarning& warning = OpenWarning(args);
    Tap(warning.gameObject(), "tran_root/btn_yes");
    Seconds(0.3);
    EXPECT_FALSE(warning.gameObject().activeSelf());
  }
  UIPanelAdEnsure& ensure = OpenAdEnsure({std::string("not an action")});
  Tap(ensure.gameObject(), "tran_root/btn_yes");
  Seconds(0.3);
  EXPECT_FALSE(ensure.gameObject().activeSelf());

  int first = 0, second = 0;
  // Shown twice with no Hide between, so the second action must take the first one's place and not
  // join it: the counts end at 0 and 1.
  ensure.Show({std::function<void()>([&first] { ++first; })});
  ensure.Show({std::function<void()>([&second] { ++second; })});
  Seconds(0.5);
  Tap(ensure.gameObject(), "tran_root/btn_yes");
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(DialogsTest, TheWarningFollowsALanguageChangeWhileItIsOpen) {
  UIPanelWarning& warning = OpenWarning({int32_t{1}, WarningDetectAction::Sleep, std::function<void()>()});
  SetLanguage("zh");
  // The open dialog rewrites itself without another Show. The Chinese sentence names the action
  // before the attribute, so the two values must land by meaning and not by order.
  EXPECT_EQ(warning.lbl_desc->text(), "如果" + WarningRed("睡觉") + "，你的" + WarningRed("生命") + "会降到0或更低！还要继续吗？");
}

TEST_F(DialogsTest, ARewardIsAskedForByItsWay) {
  std::vector<UIPanelType> opened;
  std::function<void()> onYes;
  // Stands in for opening panels: it notes the type and keeps the action for the test to call. The
  // cast throws unless the first argument is exactly a std::function<void()>.
  UIHooks::showUI = [&](UIPanelType type, const vt::Args& args) {
    opened.push_back(type);
    if (!args.empty()) onYes = std::any_cast<std::function<void()>>(args[0]);
  };
  int rewards = 0;
  auto reward = [&rewards] { ++rewards; };

  RequestRewardByWay(GetRewardWay::None, reward);
  // 7 is cast in as a way that is none of the three used here; it must be ignored just like None.
  RequestRewardByWay(static_cast<GetRewardWay>(7), reward);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(rewards, 0) << "no way, no reward";

  RequestRewardByWay(GetRewardWay::Share, reward);
  EXPECT_TRUE(opened.empty()) << "a share asks nothing first";
  EXPECT_EQ(rewards, 1) << "and rewards at once";

  RequestRewardByWay(GetRewardWay::RewardAd, reward);
  ASSERT_EQ(opened, std::vector<UIPanelType>{UIPanelType::UIPanelAdEnsure});
  ASSERT_TRUE(onYes);
  EXPECT_EQ(rewards, 1) << "nothing before the player agrees";
  // Plays the player's "yes". Agreeing only asks for the video, so the count stays at the 1 that
  // came from the share.
  onYes();  // "yes": the video is asked for, with no video loaded
  EXPECT_EQ(rewards, 1) << "no video, no reward";
  ASSERT_TRUE(SDKManager::Instance().on_reward_callback) << "the reward waits for the video";
  // Plays the end of a watched video by calling the waiting callback, which brings the count from
  // 1 to 2.
  SDKManager::Instance().on_reward_callback();
  EXPECT_EQ(rewards, 2);
}

}  // namespace
