// The exporter end to end: spreadsheets → Config.data → the game's reader
// gives every row back; and one table of bad inputs with the message each
// must produce.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "game/config/config_manager.h"
#include "game/config/sheet_export.h"
#include "tests/tools/config_export/sheet_fixture.h"

namespace {

// Writes spreadsheets to a folder, runs ExportSheets over them and judges either the bytes or the
// error text that comes back. Accepted bytes are loaded into the config managers and compared with
// rows parsed a second time straight from the same spreadsheets. Refused input comes from a table
// of small edits to a valid SheetFixture, each paired with the message it must give. The remaining
// tests cover several errors at once, lines that must leave no trace in the bytes, and the file
// write that puts the result on disk.
std::string ReadAll(const std::filesystem::path& path) {
  // Binary mode keeps line ends and other bytes as they are on disk; a text-mode read could alter
  // them on Windows and spoil the byte comparisons below. A file that cannot be opened reads as an
  // empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  // Ends each line with a newline, so a failed check prints one problem per line.
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// The problems of a refused export, one per line.
std::vector<std::string> Lines(const std::string& message) {
  std::vector<std::string> lines;
  std::istringstream in(message);
  // A newline at the very end adds no empty entry: "a\nb\n" gives two lines.
  // ReportsEveryBadCellNotJustTheFirst depends on this, because it matches the exact number of
  // lines.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Loads `bytes` into the managers and checks that every table holds exactly
// the rows of its spreadsheet under `dir`: in file order, a repeated key
// replacing the earlier row where it stood, the capacity list keeping all.
void ExpectManagersHoldSheets(const std::filesystem::path& dir, const std::vector<uint8_t>& bytes) {
  // The managers are shared singletons and keep these rows after the function returns; the
  // callers' own checks on single rows read them from there.
  const vt::Result<> load = ConfigManager::LoadConfigBytes(bytes);
  // A failed ASSERT leaves this function only. The calling test carries on, now with managers that
  // may not hold the tables.
  ASSERT_TRUE(load.ok()) << load.error();
  // Called with one schema object per table, whose type gives the name, row type, key and manager
  // at compile time. An ASSERT inside returns from this one call, so a table that fails to parse
  // does not stop the others from being compared.
  ForEachTable([&](auto schema) {
    using Schema = decltype(schema);
    using R = typename Schema::RecordType;
    const std::string name(Schema::kName);
    SheetReport report;
    // This path skips the binary format altogether, so a column lost or swapped between writer and
    // reader shows as a difference. A mistake in ParseSheet itself would appear on both sides and
    // cancel out, which is why the tests add checks against literal values.
    const Sheet<R> sheet = ParseSheet<R>(name, ReadAll(dir / (name + ".tsv")), report);
    ASSERT_TRUE(report.errors().empty()) << Joined(report.errors());
    typename Schema::Manager::Container expected;
    for (const R& row : sheet.rows) {
      // A schema whose key is a null pointer describes a plain list. The choice has to be made at
      // compile time, since a null pointer cannot be applied to a row as a member pointer and the
      // other branch would not compile.
      if constexpr (std::is_same_v<decltype(Schema::kKey), const std::nullptr_t>) {
        expected.push_back(row);
      } else {
        // Overwrites the value of a key already present and leaves the entry in its position: rows
        // with keys 1, 2, 1 end as 1, 2, with the third row's values under 1.
        expected.insert_or_assign(row.*Schema::kKey, row);
      }
    }
    const auto& manager = Schema::Manager::Instance();
    if constexpr (std::is_same_v<decltype(Schema::kKey), const std::nullptr_t>) {
      EXPECT_EQ(manager.List(), expected) << name;
    } else {
      EXPECT_EQ(manager.Dict(), expected) << name;
    }
    // Two empty containers compare equal, so without this a table that lost its rows on both sides
    // would pass.
    EXPECT_FALSE(sheet.rows.empty()) << name << " has no rows; the comparison proves nothing";
  });
}

class ConfigExportTest : public ::testing::Test {
 protected:
  // Runs even when an ASSERT ends a test early, so loaded rows do not reach the next test through
  // the shared managers.
  void TearDown() override { ConfigManager::ResetAll(); }
};

TEST_F(ConfigExportTest, FixtureRoundTripsThroughTheReader) {
  SheetFixture fixture;
  // A repeated key and a repeated capacity id, which the reader treats apart.
  const int repeat = fixture.Append("BoardTipsCfg", "1\ttips.board.02");
  // Id 4 is in the fixture already. This table is a list, so both rows must survive and the count
  // checked below is 5.
  fixture.Append("CapacitiesCfg", "4\t999");
  const auto dir = fixture.Write("roundtrip");
  const vt::Result<SheetExport> result = ExportSheets(dir.string());
  ASSERT_TRUE(result.ok()) << result.error();
  // ElementsAre with one matcher demands exactly one warning. The repeated tip key must give it,
  // and the repeated capacity id must give none.
  EXPECT_THAT(result->warnings, ::testing::ElementsAre(::testing::HasSubstr(
                                    "BoardTipsCfg.tsv:" + std::to_string(repeat) + ": ID: warning: repeated key 1")));
  ExpectManagersHoldSheets(dir, result->bytes);

  // Spot checks on what the generic comparison cannot see by itself.
  const auto& tips = BoardTipsCfgMgr::Instance().Dict();
  // Three rows were written but two share key 1, so two entries remain.
  ASSERT_EQ(tips.size(), 2u);
  EXPECT_EQ(tips.begin()->second.tips, "tips.board.02");  // the later row, in the first row's place
  EXPECT_EQ(CapacitiesCfgMgr::Instance().List().size(), 5u);
  EXPECT_FLOAT_EQ(GlobalCfgMgr::Instance().GetDataByID("hand_swing_duration")->float_val, 1.2f);
  // Checks that Chinese text, full-width punctuation and the numbered holes come through the
  // export and the reader unchanged.
  EXPECT_EQ(i18nCfgMgr::Instance().GetDataByID("char.attr.02")->zh_cn, "治疗 +{0}，抵抗 +{1}");
  const IntFloatDict& mushroom = BagItemCfgMgr::Instance().GetDataByID(8)->effect;
  ASSERT_EQ(mushroom.size(), 2u);
  EXPECT_EQ(mushroom.begin()->first, 1);  // effects keep the order written
  EXPECT_EQ(BagItemCfgMgr::Instance().GetDataByID(6)->effect, (SheetGenCommonFunc::GetDictIntFloat("", '|', ';')));
}

TEST_F(ConfigExportTest, RealTablesRoundTripAndMatchTheCookedFile) {
  // These are the tables in the source tree, not the fixture, so an edit to the game's data that
  // the exporter refuses fails here with the exporter's own message.
  const std::filesystem::path dir = std::filesystem::path(VT_SOURCE_DIR) / "data" / "tables";
  const vt::Result<SheetExport> result = ExportSheets(dir.string());
  ASSERT_TRUE(result.ok()) << result.error();
  ExpectManagersHoldSheets(dir, result->bytes);
  EXPECT_NE(CharacterCfgMgr::Instance().GetDataByid(1), nullptr);
  // One row for each of the days 0-7, which the exporter requires.
  EXPECT_EQ(WeekCfgMgr::Instance().Dict().size(), 8u);

  const std::filesystem::path cooked = std::filesystem::path(VT_DATA_DIR) / "Config" / "Config.data";
  // GTEST_SKIP returns from the test, so the comparison with the cooked file comes last; the round
  // trip has been checked by then and its failures still count.
  if (!std::filesystem::exists(cooked)) GTEST_SKIP() << cooked << " is not cooked in this build";
  // A build of the test binaries alone does not cook; compare only a file
  // cooked after the last change to the spreadsheets.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".tsv") continue;
    // One spreadsheet newer than the cooked file is enough to skip. Equal times still lead to the
    // comparison.
    if (entry.last_write_time() > std::filesystem::last_write_time(cooked)) {
      GTEST_SKIP() << cooked << " is older than " << entry.path() << "; build vt_data to compare";
    }
  }
  const std::string on_disk = ReadAll(cooked);
  // Compares every byte, so the exporter must give the same output each time it reads the same
  // spreadsheets; anything that varies from run to run would break this.
  EXPECT_EQ(std::vector<uint8_t>(on_disk.begin(), on_disk.end()), result->bytes)
      << "the build's cook step does not write what the exporter makes";
}

// One broken thing per case, and the start of the message it must give.
// "{line}" stands for the line the change touched.
struct BadInput {
  // Shown through SCOPED_TRACE when the case fails; it plays no part in the match.
  const char* name;
  // Edits the fixture and returns the line number the message must carry. A removed row has no
  // line of its own, so those cases return 2, the line of the header. The missing spreadsheet
  // returns 0, which goes unused because its message has no line.
  std::function<int(SheetFixture&)> change;
  // May stop before the end of the real message, since it is matched as a part of one line.
  std::string expected;
};

// Rows are written as raw lines with tabs between cells. Inside a cell, ";" separates list
// entries, or a key from its value, and "|" separates the pairs of a map: "3;1|3;2" gives key 3
// twice. Weights are matched by position from 0, so "10;45;40;5" gives rarity 3 the weight 5,
// which is refused because no library item has that rarity. Apart from the edit, a row should stay
// valid, or the message may come from another rule.
const BadInput kBadInputs[] = {
    {"int cell not a number", [](SheetFixture& f) { return f.Append("BagItemCfg", "50\titem.name.1\titem.desc.1\tx\t1\t0\t0\t\titem_1"); },
     "BagItemCfg.tsv:{line}: type: \"x\" is not a whole number"},
    {"int cell with spaces", [](SheetFixture& f) { return f.Append("CapacitiesCfg", "5\t 400"); },
     "CapacitiesCfg.tsv:{line}: price: \" 400\" has white space around the number"},
    {"int cell too large", [](SheetFixture& f) { return f.Append("CapacitiesCfg", "5\t3000000000"); },
     "CapacitiesCfg.tsv:{line}: price: \"3000000000\" does not fit in 32 bits"},
    {"float cell with a comma", [](SheetFixture& f) { return f.Replace("GlobalCfg", "hand_swing_duration", "hand_swing_duration\t0\t\t1,2"); },
     "GlobalCfg.tsv:{line}: float_val: \"1,2\" is not a decimal number"},
    {"list cell with an empty entry", [](SheetFixture& f) { return f.Replace("TrashItemCfg", "1\t", "1\tTrashItem_Bread\t2\t1\t40\t5;;1"); },
     "TrashItemCfg.tsv:{line}: base_weights: empty entry in list cell \"5;;1\""},
    {"empty list cell", [](SheetFixture& f) { return f.Replace("CharacterCfg", "1\t", "1\tchar.name.01\tchar.desc.01\tchar.attr.01\t\t0\tNULL\t0\ticon_character_01"); },
     "CharacterCfg.tsv:{line}: attr_param: an empty list cell must be written NULL"},
    {"repeated key in a map cell", [](SheetFixture& f) { return f.Replace("BagItemCfg", "1\t", "1\titem.name.1\titem.desc.1\t1\t1\t0\t0\t3;1|3;2\titem_1"); },
     "BagItemCfg.tsv:{line}: effect: repeated key 3 in map cell \"3;1|3;2\""},
    {"map value not a number", [](SheetFixture& f) { return f.Replace("WeekCfg", "2\t", "2\tweek.name.02\tweather_sunny\tsfx_birds\t50\tweather.name.02\tweather.desc.02\t11;abc\tEnemyGroup_Day2\t20"); },
     "WeekCfg.tsv:{line}: effect: \"abc\" is not a decimal number in map cell \"11;abc\""},
    {"a cell too few", [](SheetFixture& f) { return f.Append("EffectCfg", "12\t1\teffect.name.01"); },
     "EffectCfg.tsv:{line}: desc: the row has 3 cells but the header names 4"},
    {"header misspelt", [](SheetFixture& f) { return f.Replace("EffectCfg", "ID\t", "ID\ttyp\tname\tdesc"); },
     "EffectCfg.tsv:{line}: type: header column 2 is \"typ\", expected \"type\""},
    {"header in the wrong order", [](SheetFixture& f) { return f.Replace("UICfg", "ID\t", "ID\tasset_path\ttag"); },
     "UICfg.tsv:{line}: tag: header column 2 is \"asset_path\", expected \"tag\""},
    {"spreadsheet missing", [](SheetFixture& f) { f.Drop("HandBuffCfg"); return 0; },
     "HandBuffCfg.tsv: the spreadsheet is missing or cannot be read"},
    {"not UTF-8", [](SheetFixture& f) { return f.Append("BoardTipsCfg", "3\ttips.\xC3\x28"); },
     "BoardTipsCfg.tsv:{line}: tips: the cell is not valid UTF-8"},
    {"not UTF-8 past the last column", [](SheetFixture& f) { return f.Append("BoardTipsCfg", "3\ttips.board.01\t\xFF"); },
     "BoardTipsCfg.tsv:{line}: column 3: the cell is not valid UTF-8"},
    {"negative item price", [](SheetFixture& f) { return f.Replace("BagItemCfg", "20\t", "20\titem.name.20\titem.desc.20\t3\t1\t0\t-5\t\titem_20"); },
     "BagItemCfg.tsv:{line}: price: -5 is not a price"},
    {"item effect of no kind", [](SheetFixture& f) { return f.Replace("BagItemCfg", "1\t", "1\titem.name.1\titem.desc.1\t1\t1\t0\t0\t3;5|11;-1\titem_1"); },
     "BagItemCfg.tsv:{line}: effect: effect 11 is of kind 0 (none), so on an item it does nothing"},
    {"special item with an empty effect", [](SheetFixture& f) { return f.Replace("BagItemCfg", "301\t", "301\titem.name.301\titem.desc.301\t4\t2\t2\t60\t\titem_301"); },
     "BagItemCfg.tsv:{line}: effect: a special item shows the value of its first effect in its special line, but its first effect is empty"},
    {"big-hand item whose first effect is empty", [](SheetFixture& f) { return f.Replace("BagItemCfg", "301\t", "301\titem.name.301\titem.desc.301\t4\t3\t2\t60\t|6;20\titem_301"); },
     "BagItemCfg.tsv:{line}: effect: a special item shows the value of its first effect"},
    {"special item without a special line", [](SheetFixture& f) {
       // The fault lies between two spreadsheets: the special line is removed in one, and the
       // message is expected at the item's row in the other.
       f.Remove("BagItemSpecialDescCfg", "301\t");
       // The line returned is that of the item in BagItemCfg, where the problem is reported. The
       // effect 6;3 is filled in, so the rule about an empty first effect is not what refuses the
       // row.
       return f.Replace("BagItemCfg", "301\t", "301\titem.name.301\titem.desc.301\t4\t2\t2\t60\t6;3\titem_301"); },
     "BagItemCfg.tsv:{line}: sub_type: special item 301 has no row in BagItemSpecialDescCfg"},
    {"trash weights for two areas", [](SheetFixture& f) { return f.Replace("TrashItemCfg", "7\t", "7\tTrashItem_Bottle\t1\t1\t20\t1;1"); },
     "TrashItemCfg.tsv:{line}: base_weights: gives 2 weights; the bin has 3 areas (top;middle;bottom), one weight each"},
    {"trash weights for four areas", [](SheetFixture& f) { return f.Replace("TrashItemCfg", "7\t", "7\tTrashItem_Bottle\t1\t1\t20\t1;1;1;1"); },
     "TrashItemCfg.tsv:{line}: base_weights: gives 4 weights; the bin has 3 areas"},
    {"text using more holes than the game passes", [](SheetFixture& f) { return f.Replace("i18nCfg", "ui.chair.03\t", "ui.chair.03\t睡{1}小时\tNap for {1} hours"); },
     "i18nCfg.tsv:{line}: zh_cn: text \"ui.chair.03\" uses {1} but the game passes it 1 argument"},
    {"English alone using a hole too many", [](SheetFixture& f) { return f.Replace("i18nCfg", "ui.panel.warning.02\t", "ui.panel.warning.02\t{0}{1}\t{0}{1}{2}"); },
     "i18nCfg.tsv:{line}: eng: text \"ui.panel.warning.02\" uses {2} but the game passes it 2 arguments"},
    {"text with holes the game fills with nothing", [](SheetFixture& f) { return f.Replace("i18nCfg", "popup.tips.unlock.newchar\t", "popup.tips.unlock.newchar\t新角色{0}\tNew: {0}"); },
     "i18nCfg.tsv:{line}: zh_cn: text \"popup.tips.unlock.newchar\" uses {0} but the game passes it no arguments"},
    {"column text using more holes than the game passes", [](SheetFixture& f) { return f.Replace("i18nCfg", "item.special.301\t", "item.special.301\t{0}或{1}\t{0} or {1}"); },
     "i18nCfg.tsv:{line}: zh_cn: text \"item.special.301\" uses {1} but the game passes it 1 argument (as a desc of BagItemSpecialDescCfg)"},
    {"dangling effect id", [](SheetFixture& f) { return f.Replace("BagItemCfg", "1\t", "1\titem.name.1\titem.desc.1\t1\t1\t0\t0\t3;5|99;1\titem_1"); },
     "BagItemCfg.tsv:{line}: effect: effect id 99 is not in EffectCfg"},
    {"dangling weather effect", [](SheetFixture& f) { return f.Replace("WeekCfg", "2\t", "2\tweek.name.02\tweather_sunny\tsfx_birds\t50\tweather.name.02\tweather.desc.02\t12;-1\tEnemyGroup_Day2\t20"); },
     "WeekCfg.tsv:{line}: effect: effect id 12 is not in EffectCfg"},
    {"dangling extra_id", [](SheetFixture& f) { return f.Replace("LibraryItemRuleCfg", "301\t", "301\t3\t999\t2"); },
     "LibraryItemRuleCfg.tsv:{line}: extra_id: the needed item 999 is not in BagItemCfg"},
    {"dangling character item", [](SheetFixture& f) { return f.Replace("CharacterCfg", "2\t", "2\tchar.name.02\tchar.desc.02\tchar.attr.02\t2;2\t1\t6;5\t31\ticon_character_02"); },
     "CharacterCfg.tsv:{line}: bag_item_id: item 31 is not in BagItemCfg"},
    {"attribute goal on no effect", [](SheetFixture& f) { return f.Replace("CharacterCfg", "2\t", "2\tchar.name.02\tchar.desc.02\tchar.attr.02\t2;2\t1\t7;5\t30\ticon_character_02"); },
     "CharacterCfg.tsv:{line}: unock_param: effect id 7 is not in EffectCfg"},
    {"attribute line short of numbers", [](SheetFixture& f) { return f.Replace("CharacterCfg", "2\t", "2\tchar.name.02\tchar.desc.02\tchar.attr.02\t2\t1\t6;5\t30\ticon_character_02"); },
     "CharacterCfg.tsv:{line}: attr_param: attr_desc \"char.attr.02\" uses {1} but attr_param gives 1 numbers"},
    {"dangling trash item", [](SheetFixture& f) { return f.Append("TrashItemCfg", "2\tTrashItem_Apple\t1\t1\t40\t5;4;1"); },
     "TrashItemCfg.tsv:{line}: ID: item 2 is not in BagItemCfg"},
    {"dangling special line", [](SheetFixture& f) { return f.Append("BagItemSpecialDescCfg", "302\titem.special.301"); },
     "BagItemSpecialDescCfg.tsv:{line}: ID: item 302 is not in BagItemCfg"},
    {"panel row naming no panel", [](SheetFixture& f) { return f.Append("UICfg", "21\t2\tPanel21"); },
     "UICfg.tsv:{line}: ID: 21 is not a panel (1-20)"},
    {"enemy group not a template name", [](SheetFixture& f) { return f.Replace("WeekCfg", "3\t", "3\tweek.name.03\tweather_sunny\tsfx_birds\t50\tweather.name.03\tweather.desc.03\t11;-1\tEnemy Group\t30"); },
     "WeekCfg.tsv:{line}: enemy_combol: asset key \"Enemy Group\" is not a name"},
    {"enum out of range", [](SheetFixture& f) { return f.Replace("IARewardCfg", "5\t", "5\t3"); },
     "IARewardCfg.tsv:{line}: type: 3 is not a GetRewardWay (0-2)"},
    {"week row missing", [](SheetFixture& f) { f.Remove("WeekCfg", "3\t"); return 2; },
     "WeekCfg.tsv:{line}: index: day 3 has no row (days 0-7 are required)"},
    {"panel row missing", [](SheetFixture& f) { f.Remove("UICfg", "16\t"); return 2; },
     "UICfg.tsv:{line}: ID: panel 16 has no row"},
    {"capacity row missing", [](SheetFixture& f) { f.Remove("CapacitiesCfg", "4\t"); return 2; },
     "CapacitiesCfg.tsv:{line}: price: has 3 rows; capacity levels 1-4 each need a price"},
    {"fixed item missing", [](SheetFixture& f) { f.Remove("BagItemCfg", "7\t"); return 2; },
     "BagItemCfg.tsv:{line}: ID: required row 7 is missing"},
    {"first character missing", [](SheetFixture& f) { f.Remove("CharacterCfg", "1\t"); return 2; },
     "CharacterCfg.tsv:{line}: id: required row 1 is missing"},
    {"revive offer missing", [](SheetFixture& f) { f.Remove("IARewardCfg", "3\t"); return 2; },
     "IARewardCfg.tsv:{line}: index: required row 3 is missing"},
    {"global value missing", [](SheetFixture& f) { f.Remove("GlobalCfg", "hand_swing_duration"); return 2; },
     "GlobalCfg.tsv:{line}: ID: required row \"hand_swing_duration\" is missing"},
    {"draw rule missing", [](SheetFixture& f) { f.Remove("ShopRdEquipmentRuleCfg", "2\t"); return 2; },
     "ShopRdEquipmentRuleCfg.tsv:{line}: ID: required row 2 is missing"},
    {"draw weights short of a rarity", [](SheetFixture& f) { return f.Replace("ShopRdEquipmentRuleCfg", "1\t", "1\t70;25;5"); },
     "ShopRdEquipmentRuleCfg.tsv:{line}: weights: gives 3 weights; rarities 0-3 need one each"},
    {"drawable rarity without items", [](SheetFixture& f) { return f.Replace("ShopRdEquipmentRuleCfg", "2\t", "2\t10;45;40;5"); },
     "ShopRdEquipmentRuleCfg.tsv:{line}: weights: rarity 3 has weight 5 but no library item (type 4) of that rarity"},
    {"trash weights adding up to 0", [](SheetFixture& f) { return f.Replace("TrashItemCfg", "7\t", "7\tTrashItem_Bottle\t1\t1\t20\t0;0;0"); },
     "TrashItemCfg.tsv:{line}: base_weights: the weights add up to 0"},
    {"negative weight", [](SheetFixture& f) { return f.Replace("TrashItemCfg", "7\t", "7\tTrashItem_Bottle\t1\t1\t20\t2;-1;0"); },
     "TrashItemCfg.tsv:{line}: base_weights: weight -1 is negative"},
    {"text key missing", [](SheetFixture& f) { return f.Append("BoardTipsCfg", "3\ttips.nowhere"); },
     "BoardTipsCfg.tsv:{line}: tips: text key \"tips.nowhere\" is not in i18nCfg"},
    {"text key empty", [](SheetFixture& f) { return f.Append("DeathReasonCfg", "0\t"); },
     "DeathReasonCfg.tsv:{line}: name: the text key is empty"},
    {"text missing in English", [](SheetFixture& f) { return f.Append("i18nCfg", "ui.extra\t额外\t"); },
     "i18nCfg.tsv:{line}: eng: text \"ui.extra\" has no English text"},
    {"text missing in Chinese", [](SheetFixture& f) { return f.Append("i18nCfg", "ui.extra\t\tExtra"); },
     "i18nCfg.tsv:{line}: zh_cn: text \"ui.extra\" has no Chinese text"},
    {"code text key missing", [](SheetFixture& f) { f.Remove("i18nCfg", "ui.chair.02\t"); return 2; },
     "i18nCfg.tsv:{line}: ID: text key \"ui.chair.02\" is used by the game but has no row"},
    {"languages using other holes", [](SheetFixture& f) { return f.Append("i18nCfg", "ui.extra\t共 {0}\tTotal {1}"); },
     "i18nCfg.tsv:{line}: eng: text \"ui.extra\" uses holes {1} but zh_cn uses {0}"},
    {"text ending in a space", [](SheetFixture& f) { return f.Append("i18nCfg", "ui.extra\t额外\tExtra "); },
     "i18nCfg.tsv:{line}: eng: text \"ui.extra\" has white space at its start or end"},
    {"text starting with a space", [](SheetFixture& f) { return f.Append("i18nCfg", "ui.extra\t 额外\tExtra"); },
     "i18nCfg.tsv:{line}: zh_cn: text \"ui.extra\" has white space at its start or end"},
    {"text with a stray brace", [](SheetFixture& f) { return f.Append("i18nCfg", "ui.extra\t共 {0\tTotal {0}"); },
     "i18nCfg.tsv:{line}: zh_cn: text \"ui.extra\" is not a valid format"},
};

TEST_F(ConfigExportTest, RefusesBadInputWithFileLineAndColumn) {
  // Each case below differs from this fixture by its own edit. If the fixture were refused as it
  // stands, a refusal further down would say nothing about the edit.
  const vt::Result<SheetExport> valid = ExportSheets(SheetFixture().Write("valid").string());
  ASSERT_TRUE(valid.ok()) << "the fixture itself must be valid:\n" << valid.error();
  for (const BadInput& bad : kBadInputs) {
    SCOPED_TRACE(bad.name);
    // A new fixture for each case, so edits do not add up and an earlier error cannot supply a
    // later case's message.
    SheetFixture fixture;
    // Has to run before the placeholder is filled, because the line number is known only once the
    // edit is made.
    const int line = bad.change(fixture);
    std::string expected = bad.expected;
    // Text without the placeholder is used as it stands, as for the missing spreadsheet.
    if (const size_t at = expected.find("{line}"); at != std::string::npos) {
      // 6 is the length of "{line}". With a returned 2, "UICfg.tsv:{line}: ID" becomes
      // "UICfg.tsv:2: ID".
      expected.replace(at, 6, std::to_string(line));
    }
    const vt::Result<SheetExport> result = ExportSheets(fixture.Write("bad").string());
    // Records the failure and moves on instead of asserting, so one accepted case does not hide
    // the rest of the table. The error text is read only after a refusal.
    if (result.ok()) {
      ADD_FAILURE() << "accepted";
      continue;
    }
    // One line has to match, wherever it stands. Others are allowed, since one edit can break more
    // than one rule: a removed row may also be missed by rows that refer to it.
    EXPECT_THAT(Lines(result.error()), ::testing::Contains(::testing::HasSubstr(expected))) << result.error();
  }
}

TEST_F(ConfigExportTest, ReportsEveryBadCellNotJustTheFirst) {
  SheetFixture fixture;
  // The two bad cells are in different spreadsheets, so the exporter has to go on to other tables
  // after the first error. The second one sits in a key column.
  const int first = fixture.Append("CapacitiesCfg", "5\tmany");
  const int second = fixture.Append("HandBuffCfg", "x\ticon");
  const vt::Result<SheetExport> result = ExportSheets(fixture.Write("several").string());
  ASSERT_FALSE(result.ok());
  // Exactly these two lines, in either order. A third line, such as a follow-up complaint about a
  // row that could not be read, would fail the test.
  EXPECT_THAT(Lines(result.error()), ::testing::UnorderedElementsAre(
                                 ::testing::HasSubstr("CapacitiesCfg.tsv:" + std::to_string(first) + ": price:"),
                                 ::testing::HasSubstr("HandBuffCfg.tsv:" + std::to_string(second) + ": ID:")));
}

TEST_F(ConfigExportTest, CommentsBlankLinesAndCarriageReturnsAreIgnored) {
  SheetFixture fixture;
  // Taken by reference, so the edits change the fixture that is written below.
  for (auto& [name, lines] : fixture.files) {
    // Index 2 is the place just after the header, which is the second line. The next insert uses
    // the same place and pushes this one down, so the order becomes header, comment, blank line,
    // rows.
    lines.insert(lines.begin() + 2, "");
    lines.insert(lines.begin() + 2, "# a comment between header and rows");
    // Runs after the inserts, so the added lines get the ending too: the blank line is now a lone
    // "\r" and must still count as blank.
    for (std::string& line : lines) line += "\r";  // saved on Windows
  }
  const vt::Result<SheetExport> result = ExportSheets(fixture.Write("crlf").string());
  ASSERT_TRUE(result.ok()) << result.error();
  const vt::Result<SheetExport> plain = ExportSheets(SheetFixture().Write("plain").string());
  ASSERT_TRUE(plain.ok()) << plain.error();
  // Identical bytes show that neither the added lines nor the shifted line numbers leave a trace
  // in the output, and that no "\r" stays in the last cell of a row.
  EXPECT_EQ(result->bytes, plain->bytes);
}

TEST_F(ConfigExportTest, AtomicWriteReplacesTheFileWhole) {
  const auto dir = FreshTempFolder("atomic");
  // The test does not create the Config folder itself; the first write is expected to succeed all
  // the same.
  const std::string path = (dir / "Config" / "Config.data").string();
  EXPECT_TRUE(WriteFileAtomically(path, {1, 2, 3}).ok());
  // Shorter than the first content on purpose: if the old file were overwritten in place without
  // being cut, its third byte, 3, would still be there after 4 and 5.
  EXPECT_TRUE(WriteFileAtomically(path, {4, 5}).ok());
  EXPECT_EQ(ReadAll(path), std::string("\x04\x05", 2));
  // Counts the entries of the folder; the empty braces stand for the end iterator. The one entry
  // is Config.data itself.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "Config"), {}), 1) << "no temporary left behind";
  // Treats the file just written as if it were a folder, so the write cannot succeed whatever the
  // permissions are. The failure must come back as a result whose text names the path.
  const vt::Result<> blocked = WriteFileAtomically((dir / "Config" / "Config.data" / "under_a_file").string(), {1});
  ASSERT_FALSE(blocked.ok());
  EXPECT_THAT(blocked.error(), ::testing::HasSubstr("Config.data"));
}

}  // namespace
