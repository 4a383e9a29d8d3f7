// The bag's order and its texts: what is listed in which order, the food
// line after the nutrient factor and the infection rule, the colours and
// signs of one effect, and which description each kind of item gets.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/config/config_tables.h"
#include "game/core/const.h"
#include "game/core/game_types.h"
#include "game/survival/save_data_manager.h"
#include "game/town/ui_panel_bag.h"
#include "tests/game/survival/survival_fixture.h"

namespace {

// Gives the effects used below readable names and starts a run, since the food line also depends
// on the player's nutrient and resistance.
class BagTextsTest : public SurvivalTest {
 protected:
  void SetUp() override {
    SurvivalTest::SetUp();
    AddStandardEffects();
    Name(1, "Health");
    Name(3, "Satiety");
    Name(5, "Stamina");
    Name(8, "Resistance");
    NewRun();
  }
  // The config entry holds only a text key, such as "effect.name.3", and the words are stored
  // under that key. Both halves are needed for a name to show up in a line.
  static void Name(int32_t effect, const std::string& text) {
    const std::string key = "effect.name." + std::to_string(effect);
    EffectCfgMgr::Instance().mDict[effect].name = key;
    AddText(key, text);
  }
  static void Describe(int32_t id, const std::string& text) {
    BagItemCfgMgr::Instance().mDict[id].desc = "item.desc." + std::to_string(id);
    AddText("item.desc." + std::to_string(id), text);
  }
  // Refers to the current run's own record, so a test that writes here changes what the bag reads
  // next.
  static SaveData::PlayerStatus& Status() { return SaveDataManager::Instance().data->playerStatus; }
};

// These three build the expected strings with the game's own Const::Colored, so a changed colour
// value would pass unnoticed through them. The literal tags checked in the effect test below cover
// red and black.
std::string Black(const std::string& text) { return Const::Colored(Const::UNI_BLACK, text); }
std::string BagRed(const std::string& text) { return Const::Colored(Const::UNI_RED, text); }
std::string Green(const std::string& text) { return Const::Colored(Const::UNI_DARK_GREEN, text); }

TEST_F(BagTextsTest, ListsByTypeThenRarestFirstAndLeavesOutEmptyStacks) {
  AddItem(1, BagItemType::Food, {{3, 5}}, 0);
  AddItem(2, BagItemType::Food, {{3, 5}}, 2);
  AddItem(3, BagItemType::Food, {{3, 5}}, 1);
  AddItem(4, BagItemType::Food, {{3, 5}}, 3);  // rarest, but none left
  AddItem(20, BagItemType::RecyclingItem, {}, 0);
  AddItem(27, BagItemType::RecyclingItem, {}, 3);
  AddItem(31, BagItemType::Character, {}, 2);
  AddItem(101, BagItemType::LibraryItem, {{5, 3}}, 0);
  AddItem(401, BagItemType::LibraryItem, {{5, 9}}, 3);
  const std::map<int32_t, int32_t> bag = {{1, 2}, {2, 1}, {3, 4}, {4, 0}, {20, 1}, {27, -1},
                                          {31, 1}, {101, 1}, {401, 5}};
  // Type decides first: food, character, recycling, library. So item 1 of rarity 0 stands before
  // item 31 of rarity 2. Within food the rarities 2, 1, 0 give 2, 3, 1, and how many are held
  // plays no part. Items 4 and 27 drop out with counts of 0 and -1.
  EXPECT_EQ(UIPanelBag::SortedIds(bag), (std::vector<int32_t>{2, 3, 1, 31, 20, 401, 101}));
  // Equal in type and rarity: the id order, so the grid stays put.
  AddItem(5, BagItemType::Food, {{3, 5}}, 0);
  EXPECT_EQ(UIPanelBag::SortedIds({{5, 1}, {1, 1}}), (std::vector<int32_t>{1, 5}));
}

TEST_F(BagTextsTest, OneEffectIsRedWhenItTakesAndBlackWithAPlusOtherwise) {
  struct Case {
    int32_t effect;
    int32_t value;
    std::string expected;
  };
  // Only a value below zero turns red. Zero counts as harmless and still gets its plus sign, while
  // a negative number brings its own minus.
  const Case cases[] = {
      {3, 6, Black("Satiety +6")},
      {1, 0, Black("Health +0")},
      {1, -3, BagRed("Health -3")},
      {5, -1, BagRed("Stamina -1")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(UIPanelBag::GetEffectStr(c.effect, c.value), c.expected);
  }
  // The tags are the game's own digits.
  EXPECT_EQ(UIPanelBag::GetEffectStr(1, -3).substr(0, 15), "<color=#F41C1C>");
  EXPECT_EQ(UIPanelBag::GetEffectStr(3, 2).substr(0, 15), "<color=#323232>");
}

TEST_F(BagTextsTest, TheFoodLineScalesSatietyAndShowsHealthOnlyWhenItHurts) {
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, float>> effects;
    int32_t nutrient;
    int32_t resistent;
    std::string expected;
  };
  // Effect 3 is satiety and 1 is health. Resistance is added to the harm: -3 with 1 leaves -2, and
  // -2 with 2 leaves 0, which drops the health part together with the two spaces before it. Harm
  // of -0.5 floors to -1 rather than being cut to 0. Nutrient leaves the health part alone.
  const Case cases[] = {
      {"health +3 counts as nothing", {{3, 6}, {1, 3}}, 0, 0, Black("Satiety +6")},
      {"a spoiled food hurts", {{3, 7}, {1, -2}}, 0, 0, Black("Satiety +7") + "  " + BagRed("Health -2")},
      // 1 + 0.2 x 3 = 1.6 times 7 is 11.2: floored.
      {"nutrient raises satiety", {{3, 7}, {1, -2}}, 3, 0, Black("Satiety +11") + "  " + BagRed("Health -2")},
      {"resistance softens the harm", {{3, 7}, {1, -3}}, 0, 1, Black("Satiety +7") + "  " + BagRed("Health -2")},
      {"resistance can cancel it", {{3, 7}, {1, -2}}, 0, 2, Black("Satiety +7")},
      {"a fraction of harm floors", {{3, 4}, {1, -0.5f}}, 0, 0, Black("Satiety +4") + "  " + BagRed("Health -1")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Item 9 is set up anew for every case, so each one has to replace the effects of the one
    // before.
    AddItem(9, BagItemType::Food, c.effects);
    Status().nutrient = c.nutrient;
    Status().resistent = c.resistent;
    EXPECT_EQ(UIPanelBag::FoodEffectLine(9), c.expected);
  }
}

TEST_F(BagTextsTest, AFoodWithoutSatietyIsDescribedByWhatItHas) {
  AddItem(9, BagItemType::Food, {{1, -2}});
  // With no satiety part there is no separator either: the line starts directly with the health
  // text.
  EXPECT_EQ(UIPanelBag::FoodEffectLine(9), BagRed("Health -2"));
  AddItem(10, BagItemType::Food, {});
  EXPECT_EQ(UIPanelBag::FoodEffectLine(10), "");
}

TEST_F(BagTextsTest, EachKindOfItemGetsItsOwnDescription) {
  AddText("uipanel.bag.after.eat", "After eating:");
  AddText("special.30", "Special {0}");
  AddText("char.attr.3", "Ant: {0} and {1}");
  AddItem(9, BagItemType::Food, {{3, 7}, {1, -2}});
  AddItem(101, BagItemType::LibraryItem, {{5, 3.7f}, {8, -1}});
  AddItem(102, BagItemType::LibraryItem, {{5, 2}}, 0, 0, BagItemSubType::Special);
  AddItem(31, BagItemType::Character, {{5, 4}}, 0, 0, BagItemSubType::Char_Ant);
  AddItem(20, BagItemType::RecyclingItem, {});
  // Items 102 and 31 take their wording from elsewhere: 102 from a special text linked to its id,
  // 31 from the attribute text and parameters of character 3.
  AddSpecialDesc(102, "special.30");
  AddCharacter(3, 0, {});
  CharacterCfgMgr::Instance().mDict[3].attr_desc = "char.attr.3";
  CharacterCfgMgr::Instance().mDict[3].attr_param = {4, -7};
  for (int32_t id : {9, 101, 102, 31, 20}) Describe(id, "About " + std::to_string(id) + ".");
  struct Case {
    int32_t id;
    std::string expected;
  };
  // A library item lists each effect followed by two spaces, the last one included, unlike the
  // food line, and 3.7 is shown as 3. The special item puts its effect value into {0} instead of
  // listing it. Item 20 has no effects and keeps just its description, and id 999 is not in the
  // table and gives an empty text.
  const Case cases[] = {
      {9, "About 9.\nAfter eating:\n" + Black("Satiety +7") + "  " + BagRed("Health -2")},
      {101, "About 101.\n" + Black("Stamina +3") + "  " + BagRed("Resistance -1") + "  "},
      {102, "About 102.\nSpecial " + Green("2")},
      // The character's line alone, its numbers as they stand, all in green.
      {31, Green("Ant: 4 and -7")},
      {20, "About 20."},
      {999, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(UIPanelBag::Description(c.id), c.expected);
  }
}

}  // namespace
