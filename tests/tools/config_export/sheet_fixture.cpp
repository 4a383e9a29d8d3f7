// The valid spreadsheet set the exporter tests start from. See sheet_fixture.h.
#include "tests/tools/config_export/sheet_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <stdexcept>

#include "game/config/required_text_keys.h"

namespace {

// The first cell must not be empty, because the tab goes in only once out holds something. Later
// empty cells keep theirs: {"6", "", "x"} becomes 6, two tabs, x.
std::string Row(std::initializer_list<std::string> cells) {
  std::string out;
  for (const std::string& cell : cells) out += (out.empty() ? "" : "\t") + cell;
  return out;
}

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

// Removes the folders a test process made when it ends.
struct TempFolders {
  ~TempFolders() {
    std::error_code ec;
    for (const auto& dir : made) std::filesystem::remove_all(dir, ec);
  }
  std::set<std::filesystem::path> made;
};

std::filesystem::path FreshTempFolder(const std::string& name) {
  // Built on the first call and destroyed when the process ends normally, so the folders stay in
  // place while the tests run.
  static TempFolders folders;
  // The process id keeps test processes running side by side apart. Within one process the same
  // name gives the same path, so a second call empties the folder the first one answered.
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / ("vt_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  folders.made.insert(dir);
  return dir;
}

SheetFixture::SheetFixture() {
  // Collects the text keys the tables below refer to, so i18nCfg has to be filled last. Being a
  // set, it gives one row per key however often a key is inserted.
  std::set<std::string> keys(std::begin(kRequiredTextKeys), std::end(kRequiredTextKeys));
  // Assigns the two opening lines and so discards rows already there: call it before add for the
  // same name.
  auto table = [&](const std::string& name, const std::string& header) {
    files[name] = {"# " + name + " for the exporter tests", header};
  };
  auto add = [&](const std::string& name, const std::string& row) { files[name].push_back(row); };

  table("BagItemCfg", "ID\tname\tdesc\ttype\tsub_type\trarity\tprice\teffect\tasset_path");
  struct Item { int id, type, sub, rarity, price; std::string effect; };
  const Item items[] = {{1, 1, 1, 0, 0, "3;5"},   {6, 0, 1, 0, 0, ""},      {7, 0, 1, 0, 0, ""},
                        {8, 0, 1, 0, 0, "1;3|3;3"}, {17, 1, 1, 1, 0, "3;15"}, {18, 1, 1, 1, 0, "3;12"},
                        {19, 1, 1, 1, 0, "3;20"}, {20, 3, 1, 0, 5, ""},     {30, 2, 5, 1, 0, "6;2"},
                        {101, 4, 1, 0, 12, "6;1"}, {201, 4, 1, 1, 30, "1;2|6;1"}, {301, 4, 2, 2, 60, "6;3"}};
  for (const Item& item : items) {
    // The id drives the names: 17 yields item.name.17, item.desc.17 and item_17. An empty effect,
    // as for 6, still leaves its column between two tabs.
    const std::string id = std::to_string(item.id);
    add("BagItemCfg", Row({id, "item.name." + id, "item.desc." + id, std::to_string(item.type), std::to_string(item.sub),
                           std::to_string(item.rarity), std::to_string(item.price), item.effect, "item_" + id}));
    keys.insert("item.name." + id);
    keys.insert("item.desc." + id);
  }

  table("BagItemSpecialDescCfg", "ID\tdesc");
  add("BagItemSpecialDescCfg", "301\titem.special.301");
  keys.insert("item.special.301");

  table("BoardTipsCfg", "ID\ttips");
  add("BoardTipsCfg", "1\ttips.board.01");
  add("BoardTipsCfg", "2\ttips.board.02");
  keys.insert("tips.board.01");
  keys.insert("tips.board.02");

  table("CapacitiesCfg", "ID\tprice");
  for (const char* row : {"1\t50", "2\t100", "3\t180", "4\t300"}) add("CapacitiesCfg", row);

  table("CharacterCfg", "id\tname\tdesc\tattr_desc\tattr_param\tunlock_type\tunock_param\tbag_item_id\ticon");
  add("CharacterCfg", "1\tchar.name.01\tchar.desc.01\tchar.attr.01\tNULL\t0\tNULL\t0\ticon_character_01");
  add("CharacterCfg", "2\tchar.name.02\tchar.desc.02\tchar.attr.02\t2;2\t1\t6;5\t30\ticon_character_02");
  // char.attr.02 is absent here because its i18nCfg row is added by hand at the end; inserting it
  // too would give that ID two rows.
  for (const char* k : {"char.name.01", "char.desc.01", "char.attr.01", "char.name.02", "char.desc.02"}) keys.insert(k);

  table("DeathReasonCfg", "ID\tname");
  for (int i = 1; i <= 5; ++i) {
    add("DeathReasonCfg", std::to_string(i) + "\tdeath.reason." + Two(i));
    keys.insert("death.reason." + Two(i));
  }

  table("EffectCfg", "ID\ttype\tname\tdesc");
  // The effect cells of BagItemCfg and WeekCfg start each pair with one of these ids, as in "3;5"
  // and "11;-1"; a new effect there needs its id here.
  for (int id : {1, 3, 6, 11}) {
    add("EffectCfg", Row({std::to_string(id), id == 11 ? "0" : "1", "effect.name." + Two(id), "effect.desc." + Two(id)}));
    keys.insert("effect.name." + Two(id));
    keys.insert("effect.desc." + Two(id));
  }

  table("GlobalCfg", "ID\tint_val\tstring_val\tfloat_val");
  for (const char* row : {"common_rd_equipment\t30\t\t0", "advanced_rd_equipment\t90\t\t0", "daily_rw_shard\t20\t\t0",
                          "hand_swing_angle\t60\t\t0", "hand_swing_duration\t0\t\t1.2"}) {
    add("GlobalCfg", row);
  }

  table("HandBuffCfg", "ID\tasset_path");
  for (int i = 1; i <= 3; ++i) add("HandBuffCfg", std::to_string(i) + "\ticon_buff_" + std::to_string(i));

  table("IARewardCfg", "index\ttype");
  for (const char* row : {"1\t2", "2\t1", "3\t2", "4\t2", "5\t2"}) add("IARewardCfg", row);

  table("LibraryItemRuleCfg", "ID\ttype\textra_id\tweight");
  for (const char* row : {"101\t1\t0\t10", "201\t1\t0\t5", "301\t3\t101\t2"}) add("LibraryItemRuleCfg", row);

  table("ShopRdEquipmentRuleCfg", "ID\tweights");
  add("ShopRdEquipmentRuleCfg", "1\t70;25;5;0");
  add("ShopRdEquipmentRuleCfg", "2\t10;45;45;0");

  table("TrashItemCfg", "ID\tasset_path\tbase_cnt\tdynamic_cnt\tgen_percent\tbase_weights");
  for (const char* row : {"1\tTrashItem_Bread\t2\t1\t40\t5;4;1", "7\tTrashItem_Bottle\t1\t1\t20\t1;1;1",
                          "8\tTrashItem_Mushroom\t1\t0\t15\t0;1;2"}) {
    add("TrashItemCfg", row);
  }

  table("UICfg", "ID\ttag\tasset_path");
  for (int i = 1; i <= 20; ++i) add("UICfg", Row({std::to_string(i), i == 18 ? "1" : "2", "Panel" + std::to_string(i)}));

  table("WeekCfg", "index\tname\tweather_icon_asset\tweather_sfx\tsfx_vol\tweather_name\tweather_desc\teffect\t"
                   "enemy_combol\tshard_reward");
  // Eight rows, day 0 included. Odd days carry an effect and even days an empty cell; day 3 gets
  // "11;-1" and a shard_reward of 30.
  for (int day = 0; day <= 7; ++day) {
    const std::string d = Two(day);
    add("WeekCfg", Row({std::to_string(day), "week.name." + d, "weather_sunny", "sfx_birds", "50", "weather.name." + d,
                        "weather.desc." + d, day % 2 ? "11;-1" : "", "EnemyGroup_Day" + std::to_string(day),
                        std::to_string(day * 10)}));
    for (const std::string& k : {"week.name." + d, "weather.name." + d, "weather.desc." + d}) keys.insert(k);
  }

  table("i18nCfg", "ID\tzh_cn\teng");
  for (const std::string& key : keys) add("i18nCfg", Row({key, "文本 " + key, "Text " + key}));
  // Added apart from the loop because this text carries the holes {0} and {1}, which the generated
  // texts lack.
  add("i18nCfg", "char.attr.02\t治疗 +{0}，抵抗 +{1}\tHealing +{0}, resistance +{1}");
}

// An unknown or dropped file makes at() throw rather than start a table without a header. The size
// after the push is the new row's line counted from 1: BoardTipsCfg, with two opening lines and
// two rows, answers 5.
int SheetFixture::Append(const std::string& file, const std::string& row) {
  auto& lines = files.at(file);
  lines.push_back(row);
  return static_cast<int>(lines.size());
}

// The comment and header lines are searched too, and the prefix is plain text: in BagItemCfg "3"
// meets row 30 first and answers 11. End the prefix with a tab to pick one exact ID.
int SheetFixture::Replace(const std::string& file, const std::string& prefix, const std::string& row) {
  auto& lines = files.at(file);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(prefix, 0) != 0) continue;
    lines[i] = row;
    return static_cast<int>(i + 1);
  }
  throw std::logic_error(file + " has no line starting with " + prefix);
}

int SheetFixture::Remove(const std::string& file, const std::string& prefix) {
  auto& lines = files.at(file);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(prefix, 0) != 0) continue;
    // Later lines move up by one, so line numbers answered earlier for them no longer hold; the
    // number returned is where the row stood.
    lines.erase(lines.begin() + static_cast<long>(i));
    return static_cast<int>(i + 1);
  }
  throw std::logic_error(file + " has no line starting with " + prefix);
}

std::filesystem::path SheetFixture::Write(const std::string& name) const {
  const std::filesystem::path dir = FreshTempFolder(name);
  for (const auto& [file, lines] : files) {
    // Binary mode keeps each "\n" a single byte on every platform. A table taken out by Drop is no
    // longer in files, so nothing is written for it.
    std::ofstream out(dir / (file + ".tsv"), std::ios::binary);
    for (const std::string& line : lines) out << line << "\n";
  }
  return dir;
}
