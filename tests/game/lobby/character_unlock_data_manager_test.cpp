// Character unlocks: attribute goals met by item effects, wins, and that an
// unlock is recorded, written and announced exactly once.
#include "game/lobby/character_unlock_data_manager.h"

#include <gtest/gtest.h>

#include "game/lobby/lobby_data_manager.h"
#include "game/survival/save_data_manager.h"
#include "tests/game/survival/survival_fixture.h"

namespace {

// Runs the unlock rules over seven characters and a save in the test folder. Item effects and worn
// equipment change the run's attributes, which can meet a goal, while a win is reported through
// CheckWhenWin; both add ids to characters_unlock in the global save and call the showUnlockNotice
// hook. The tests therefore look at the list in memory, the list read back from disk and the
// notices collected.
constexpr int32_t kUnlockDefault = 0, kAttrGoal = 1, kWin = 2;

class UnlockTest : public SurvivalTest {
 protected:
  void SetUp() override {
    SurvivalTest::SetUp();
    AddStandardEffects();
    AddItem(110, BagItemType::LibraryItem, {{10, 1.0f}});   // luck +1
    AddItem(111, BagItemType::LibraryItem, {{10, -5.0f}});  // luck -5
    AddCharacter(1, kUnlockDefault, {});
    AddCharacter(2, kAttrGoal, {10, 10});  // luck at least 10
    AddCharacter(3, kWin, {});
    // Of the default kind like character 1, yet the tests below never find it in the unlocked
    // list: the kind alone does not add an id.
    AddCharacter(4, kUnlockDefault, {});
    AddCharacter(5, kAttrGoal, {11, 0});  // no attribute behind 11: never met
    AddCharacter(6, kWin, {});
    AddCharacter(7, kAttrGoal, {5, 2});  // stamina at least 2
    // Comes after the characters are added, since the manager's char_cfgs is filled from them.
    unlocks.SetData();
    unlocks.showUnlockNotice = [this](const std::string& icon, const std::string&) { notices.push_back(icon); };
    NewRun();
  }
  std::vector<int32_t> Unlocked() const { return SaveDataManager::Instance().globalSaveData.characters_unlock; }
  std::vector<int32_t> StoredUnlocked() {
    // Loads the save folder again, so the ids returned are those written to disk, not those left
    // in memory.
    SaveDataManager::Instance().Init(folder());
    return Unlocked();
  }

  CharacterUnlockDataManager& unlocks = CharacterUnlockDataManager::Instance();
  SaveDataManager& saves = SaveDataManager::Instance();
  std::vector<std::string> notices;
};

TEST_F(UnlockTest, GoalMetByAnItemUnlocksAtOnceAndForGood) {
  saves.data->playerStatus.luck = 8;
  // Luck goes from 8 to 9, one short of the goal of 10, so only character 1 is listed.
  saves.ApplyEffect(110);
  EXPECT_EQ(Unlocked(), std::vector<int32_t>{1});
  saves.ApplyEffect(110);  // luck 10
  EXPECT_EQ(Unlocked(), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(notices, std::vector<std::string>{"icon_character_02"});
  saves.ApplyEffect(111);  // lowering luck does not lock again
  // Luck is now 10 - 5 + 1 = 6, below the goal again, and character 2 stays.
  saves.ApplyEffect(110);
  EXPECT_EQ(Unlocked(), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(notices.size(), 1u);  // never announced twice
  EXPECT_EQ(StoredUnlocked(), (std::vector<int32_t>{1, 2}));
}

TEST_F(UnlockTest, WornEquipmentMeetingAGoalUnlocksAtTheStartOfARun) {
  AddItem(112, BagItemType::LibraryItem, {{5, 2.0f}});
  AddLibraryRule(112, 1);
  // Worn before the run is created: the item's stamina +2 then reaches character 7's goal of 2
  // when the equipment is handled.
  saves.globalSaveData.equiping = {112};
  saves.CreateNewRoundData(1);
  LobbyDataManager::Instance().HandleNewRoundCharAndEquipment();
  EXPECT_EQ(Unlocked(), (std::vector<int32_t>{1, 7}));
}

TEST_F(UnlockTest, WinningUnlocksEveryWinCharacterEachWithItsNotice) {
  unlocks.CheckWhenWin();
  EXPECT_EQ(Unlocked(), (std::vector<int32_t>{1, 3, 6}));
  EXPECT_EQ(notices, (std::vector<std::string>{"icon_character_03", "icon_character_06"}));
  unlocks.CheckWhenWin();
  EXPECT_EQ(notices.size(), 2u);
  EXPECT_EQ(StoredUnlocked(), (std::vector<int32_t>{1, 3, 6}));
}

TEST_F(UnlockTest, NoticeCarriesTheUnlockTextAndTheName) {
  AddText("popup.tips.unlock.newchar", "New character!");
  AddText("char.name.2", "Ant");
  std::string text;
  unlocks.showUnlockNotice = [&text](const std::string&, const std::string& t) { text = t; };
  // Index 1 is a position in the list, not an id: it holds character 2, hence the name Ant.
  unlocks.UnlockChar(unlocks.char_cfgs.at(1));
  EXPECT_EQ(text, "New character!\nAnt");
}

}  // namespace
