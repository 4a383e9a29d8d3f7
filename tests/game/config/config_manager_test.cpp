// Loading Config.data into the managers: keys and order, the capacity list,
// what is ignored, and the errors a damaged file gives (naming the table, the
// row and the field) with every table left empty. Also the start-up copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "engine/core/log.h"
#include "game/config/config_file.h"
#include "game/config/config_manager.h"
#include "game/config/sheet_export.h"

namespace {

// Adds one row to a sheet; `cells` gives the stored text of list and map
// columns (the encoder writes those as written), by column position.
template <class R>
void AddRow(Sheets& sheets, R record, std::vector<std::string> cells = {}) {
  // The sheet is found by its type, so the row type alone decides which table the row goes to.
  Sheet<R>& sheet = std::get<Sheet<R>>(sheets);
  // Missing cells are filled with empty text, so a caller need only list them up to the last one
  // that matters. Rows and cells must grow together, as the encoder pairs them by position.
  cells.resize(TableSchema<R>::kColumns.size());
  sheet.rows.push_back(std::move(record));
  sheet.cells.push_back(std::move(cells));
}

// The bytes come from the packet writer itself, so the damaged files below use the same byte order
// as real ones.
std::vector<uint8_t> Le32(int32_t value) {
  DynamicPacket p;
  p.PackWriteInt32(value);
  return p.Bytes();
}

std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The packet of `sheets` with its length prefix replaced by `declared`.
std::vector<uint8_t> WithDeclaredLength(std::vector<uint8_t> file, int32_t declared) {
  // The prefix is overwritten in place and the rest stays as it is, so the declared length can
  // disagree with the real one. The file must have at least four bytes.
  const std::vector<uint8_t> prefix = Le32(declared);
  std::copy(prefix.begin(), prefix.end(), file.begin());
  return file;
}

bool AllTablesEmpty() {
  bool empty = true;
  // The schema value is passed only for its type, from which the matching manager is found.
  ForEachTable([&](auto schema) {
    const auto& manager = decltype(schema)::Manager::Instance();
    // A table without a key has nullptr as its kKey and keeps its rows in a list; the others keep
    // a dictionary. The choice is made at compile time, so a manager need not have both. The const
    // belongs in the comparison because decltype of a constexpr member includes it.
    if constexpr (std::is_same_v<decltype(decltype(schema)::kKey), const std::nullptr_t>) {
      empty = empty && manager.List().empty();
    } else {
      empty = empty && manager.Dict().empty();
    }
  });
  return empty;
}

class ConfigManagerTest : public ::testing::Test {
 protected:
  // The managers outlive a test, so rows left in them would be seen by the next one.
  void TearDown() override { ConfigManager::ResetAll(); }
};

TEST_F(ConfigManagerTest, RepeatedKeysReplaceInPlaceAndTheCapacityListKeepsAll) {
  Sheets sheets;
  AddRow(sheets, BoardTipsCfg{1, "tips.a"});
  AddRow(sheets, BoardTipsCfg{2, "tips.b"});
  // Key 1 comes a second time. Its text replaces tips.a where that stood, so the dictionary has
  // two entries and still begins with key 1.
  AddRow(sheets, BoardTipsCfg{1, "tips.c"});
  AddRow(sheets, CapacitiesCfg{1, 50});
  AddRow(sheets, CapacitiesCfg{1, 60});
  // The size checked below adds up to 126 bytes: 4 for the length, 64 for sixteen row counts, 42
  // for three tips of 4 for the ID, 4 for the text length and 6 for the text, and 16 for two
  // capacity rows of two numbers.
  const std::vector<uint8_t> file = EncodeSheets(sheets);
  // Fourteen empty tables cost their row count and nothing else.
  EXPECT_EQ(file.size(), 4 + 16 * 4 + 3 * (4 + 4 + 6) + 2 * 8u);

  const vt::Result<> result = ConfigManager::LoadConfigBytes(file);
  ASSERT_TRUE(result.ok()) << result.error();
  const auto& tips = BoardTipsCfgMgr::Instance();
  ASSERT_EQ(tips.Dict().size(), 2u);
  EXPECT_EQ(tips.Dict().begin()->first, 1);
  EXPECT_EQ(tips.Dict().begin()->second.tips, "tips.c");
  EXPECT_EQ(tips.GetDataByID(1)->tips, "tips.c");
  EXPECT_EQ(tips.GetDataByID(3), nullptr);
  // This table has no key, so both rows that begin with 1 stay, in file order.
  EXPECT_EQ(CapacitiesCfgMgr::Instance().List(), (std::vector<CapacitiesCfg>{{1, 50}, {1, 60}}));
  EXPECT_TRUE(BagItemCfgMgr::Instance().Dict().empty());
}

TEST_F(ConfigManagerTest, BytesAfterTheLastTableAndAfterThePacketAreIgnored) {
  Sheets sheets;
  // The eighth field, effect, is left empty in the record because its stored text comes from the
  // eighth cell. There a bar parts the entries and a semicolon parts key from value, so the text
  // gives 11 to -1 and 5 to 2.
  AddRow(sheets, WeekCfg{3, "week.name.03", "weather_fog", "sfx_fog", 50, "w", "d", {}, "EnemyGroup_Day3", 20},
         {"", "", "", "", "", "", "", "11;-1|5;2"});
  const std::vector<uint8_t> file = EncodeSheets(sheets);
  const std::vector<uint8_t> junk = {0xDE, 0xAD, 0xBE, 0xEF, 0xFF};
  // Junk inside the declared packet after the last table, and junk after it.
  const std::vector<uint8_t> padded = WithDeclaredLength(Concat(file, junk), static_cast<int32_t>(file.size() - 4 + 2));
  // The declared length leaves out its own four bytes. In the first file all five junk bytes lie
  // after the packet; in the second the length is two larger, so two of them fall inside it and
  // three after.
  for (const auto& bytes : {Concat(file, junk), padded}) {
    const vt::Result<> result = ConfigManager::LoadConfigBytes(bytes);
    ASSERT_TRUE(result.ok()) << result.error();
    const WeekCfg* week = WeekCfgMgr::Instance().GetDataByindex(3);
    ASSERT_NE(week, nullptr);
    EXPECT_EQ(week->enemy_combol, "EnemyGroup_Day3");
    EXPECT_EQ(week->effect.size(), 2u);
    EXPECT_EQ(*week->effect.Find(11), -1.0f);
  }
}

TEST_F(ConfigManagerTest, DamagedFilesFailWithTableRowAndFieldAndLeaveNoTable) {
  Sheets valid;
  AddRow(valid, BagItemCfg{9, "item.name.9", "item.desc.9", 1, 1, 0, 0, {}, "item_sour_milk"},
         {"", "", "", "", "", "", "", "3;7|1;-2"});
  AddRow(valid, BoardTipsCfg{1, "tips.board.01"});
  const std::vector<uint8_t> good = EncodeSheets(valid);
  // The undamaged file has to load first, otherwise the failures below would prove nothing about
  // the damage.
  ASSERT_TRUE(ConfigManager::LoadConfigBytes(good).ok());

  // The encoder does not check cell text, which makes it possible to build a file with a fault
  // that only the loader can find.
  Sheets repeated_map;
  AddRow(repeated_map, BagItemCfg{9, "n", "d", 1, 1, 0, 0, {}, "a"}, {"", "", "", "", "", "", "", "5;1|5;2"});
  // The tip row is sound and its table is read before the faulty one, so a table that has already
  // loaded must be emptied again.
  Sheets bad_list;
  AddRow(bad_list, BoardTipsCfg{1, "tips.board.01"});
  AddRow(bad_list, ShopRdEquipmentRuleCfg{2, {}}, {"", "1;;2"});

  // BagItemCfg's row count sits right after the length prefix.
  std::vector<uint8_t> huge_count = good;
  std::vector<uint8_t> negative_count = good;
  // Each item row takes at least 36 bytes, nine columns of four or more, so INT32_MAX rows need
  // 77309411292 bytes. That is beyond 32 bits, so the product must be worked out in a wider type
  // for the size check to hold.
  const auto big = Le32(INT32_MAX), negative = Le32(-4);
  std::copy(big.begin(), big.end(), huge_count.begin() + 4);
  std::copy(negative.begin(), negative.end(), negative_count.begin() + 4);
  // Cut inside the board tip's text: the length says 13 bytes, fewer are there.
  const size_t tip_text = good.size() - 14 * 4 - 13;
  // Fourteen empty tables of 4 bytes each follow the tip, which is how its text is found from the
  // end. The cut keeps 5 of its 13 bytes, while the packet's length prefix still gives the full
  // size, so the string has to be checked against the bytes that are really there.
  std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(tip_text) + 5);

  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    std::string message;
  };
  // The first three fail before any row: two bytes are fewer than the length needs, -1 is no
  // length, and a length of 0 is valid but leaves nothing for the first row count.
  const Case cases[] = {
      {"shorter than the length", {1, 0}, "Config.data: the file is 2 bytes, too short for its length"},
      {"negative length", Le32(-1), "Config.data: negative packet length -1"},
      {"empty packet", Le32(0), "Config.data: table BagItemCfg: row count: reading an int32"},
      {"row count past the end", huge_count,
       "Config.data: table BagItemCfg: 2147483647 rows need at least 77309411292 bytes but only"},
      {"negative row count", negative_count, "Config.data: table BagItemCfg: negative row count -4"},
      {"cut inside a string", cut,
       "Config.data: table BoardTipsCfg, row 1 of 1 (ID 1), field tips: string length 13 at offset"},
      {"repeated map key", EncodeSheets(repeated_map),
       "Config.data: table BagItemCfg, row 1 of 1 (ID 9), field effect: repeated key 5 in map cell \"5;1|5;2\""},
      {"malformed list", EncodeSheets(bad_list),
       "Config.data: table ShopRdEquipmentRuleCfg, row 1 of 1 (ID 2), field weights: empty entry in list cell"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The tables are filled again before each damaged file. Otherwise they would still be empty
    // from the case before, and the last check would pass without the failed load clearing
    // anything.
    ASSERT_TRUE(ConfigManager::LoadConfigBytes(good).ok());
    const vt::Result<> result = ConfigManager::LoadConfigBytes(c.file);
    ASSERT_FALSE(result.ok());
    // A find from the end that may start only at position 0 is a test for a prefix. The rest of
    // the message, such as offsets and byte counts, is left open.
    EXPECT_EQ(result.error().rfind(c.message, 0), 0u) << result.error();
    EXPECT_TRUE(AllTablesEmpty()) << "a failed load must not leave earlier tables behind";
  }
}

class ConfigFileTest : public ConfigManagerTest {
 protected:
  void SetUp() override {
    root_ = std::filesystem::path(::testing::TempDir()) / ("vt_config_file_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "packed" / "Config");
  }
  // This replaces the base fixture's version, so it has to call that one itself or the managers
  // would keep their rows.
  void TearDown() override {
    std::filesystem::remove_all(root_);
    ConfigManagerTest::TearDown();
  }
  // The stream closes when the function returns, so the file is complete before the caller loads
  // it. A later call replaces the earlier content.
  void WritePacked(const std::vector<uint8_t>& bytes) {
    std::ofstream out(root_ / "packed" / "Config" / "Config.data", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::string Packed() const { return (root_ / "packed").string(); }
  std::string Writable() const { return (root_ / "writable").string(); }
  std::filesystem::path root_;
};

TEST_F(ConfigFileTest, CopiesThePackedFileOverTheWritableOneAndParsesTheCopy) {
  Sheets sheets;
  AddRow(sheets, DeathReasonCfg{2, "death.reason.02"});
  const std::vector<uint8_t> packed = EncodeSheets(sheets);
  WritePacked(packed);
  std::filesystem::create_directories(root_ / "writable" / "Config");
  { std::ofstream(root_ / "writable" / "Config" / "Config.data") << "an older, longer copy from a previous version"; }

  std::string read_path;
  // The reader notes the path it was given and then reads as usual. The check below expects the
  // packed path, so the tables come from the packed bytes and not from the file in the writable
  // folder.
  const vt::Result<> result = HandleConfigFile(Packed(), Writable(), [&](const std::string& path) {
    read_path = path;
    return vt::ReadWholeFile(path);
  });
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(read_path, Packed() + "/Config/Config.data");
  // The writable file must end up exactly as long as the packed one, with nothing of the older
  // text left over.
  EXPECT_EQ(std::filesystem::file_size(root_ / "writable" / "Config" / "Config.data"), packed.size());
  ASSERT_NE(DeathReasonCfgMgr::Instance().GetDataByID(2), nullptr);
  EXPECT_EQ(DeathReasonCfgMgr::Instance().GetDataByID(2)->name, "death.reason.02");
}

// The failures come back to the caller, which logs each once; the loaders
// themselves stay silent so the log does not say it twice.
TEST_F(ConfigFileTest, StartUpFailuresNameThePathAndAreNotLogged) {
  std::vector<std::string> logged;
  // The sink writes to a local list by reference, so it is taken out again before the list goes
  // out of scope.
  vt::log::set_sink([&](vt::log::Level level, std::string_view, std::string_view message) {
    if (level == vt::log::Level::Error) logged.emplace_back(message);
  });
  // The fixture makes the packed folder but no file in it, so opening fails.
  const vt::Result<> missing = HandleConfigFile(Packed(), Writable());
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().rfind(Packed() + "/Config/Config.data: cannot open", 0), 0u) << missing.error();

  const vt::Result<> unread = ConfigManager::LoadConfig((root_ / "nowhere.data").string());
  ASSERT_FALSE(unread.ok());
  EXPECT_EQ(unread.error().rfind((root_ / "nowhere.data").string() + ": cannot open", 0), 0u) << unread.error();

  WritePacked({1, 0});
  const vt::Result<> damaged = HandleConfigFile(Packed(), Writable());
  ASSERT_FALSE(damaged.ok());
  EXPECT_NE(damaged.error().find("Config/Config.data: the file is 2 bytes"), std::string::npos) << damaged.error();
  vt::log::set_sink({});
  // The first line is read only if the check fails, and then the list has at least one.
  EXPECT_TRUE(logged.empty()) << logged.size() << " error lines logged, the first: " << logged.front();
}

}  // namespace
