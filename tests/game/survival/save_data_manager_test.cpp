// Loading and writing the two records: fresh start, round trip under the
// stored field names, the repair rules, the dropped run without a character,
// clearing, and damaged or unwritable files that must not lose a record.
#include "game/survival/save_data_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/game/survival/survival_fixture.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Treats the folder as the player's device: calling Init on it again plays a restart. Put and
// Stored reach the files behind the manager's back, to plant damage or to see what was really
// written, and FilesAside counts the unreadable files that loading has set aside.
class SaveDataManagerTest : public SurvivalTest {
 protected:
  SaveDataManager& saves = SaveDataManager::Instance();

  // Replaces the main file and leaves the backup as it was, which is what lets a test damage one
  // copy and read the other. Binary mode keeps the bytes exactly as given.
  void Put(const std::string& key, const std::string& bytes) {
    std::ofstream(folder() + "/" + key + ".json", std::ios::binary | std::ios::trunc) << bytes;
  }
  // Parsing throws when the file is missing or damaged, so call this where a good main file is
  // expected.
  json Stored(const std::string& key) {
    std::ifstream in(folder() + "/" + key + ".json");
    return json::parse(in);
  }
  size_t FilesAside() const {
    size_t n = 0;
    // The comparison adds 1 for a path with the marker and 0 for others.
    for (const auto& e : fs::directory_iterator(folder())) n += e.path().string().find(".damaged-") != std::string::npos;
    return n;
  }
};

TEST_F(SaveDataManagerTest, FirstStartHasAFreshProfileAndNoRun) {
  saves.Init(folder());
  // Having no run is an empty optional, not a record with default values, so callers have to test
  // for it before they use the run.
  EXPECT_FALSE(saves.data.has_value());
  const GlobalSaveData& g = saves.globalSaveData;
  EXPECT_EQ(g.capacity_lv, 1);
  EXPECT_EQ(g.characters_unlock, std::vector<int32_t>{1});
  EXPECT_EQ(g.tutorial_step, TutorialProgress::FocusTrashBin);
  EXPECT_EQ(g.last_daily_rw_claimed_day, -1);
  EXPECT_EQ(g.shards, 0);
  EXPECT_TRUE(g.settingData.music && g.settingData.weather_sfx && g.settingData.sfx && g.settingData.vibrate);
}

TEST_F(SaveDataManagerTest, NewRunRecordHoldsTheStartingValues) {
  saves.Init(folder());
  saves.CreateNewRoundData(3);
  const SaveData& d = *saves.data;
  const auto& s = d.playerStatus;
  EXPECT_EQ(d.char_id, 3);
  EXPECT_EQ(d.day_idx, 0);
  EXPECT_EQ(d.time_hour, 6);
  EXPECT_EQ(d.money, 0);
  EXPECT_EQ(d.day_reward_claimed_idx, 0);
  EXPECT_FALSE(d.dead || d.revived || d.hospital_used || d.inn_used);
  EXPECT_EQ((std::vector<int32_t>{s.hp, s.max_hp, s.satiety, s.max_satiety}), (std::vector<int32_t>{25, 25, 25, 25}));
  EXPECT_EQ(s.satiety_lose_per_h, 2);
  EXPECT_EQ(s.murshroom_rec, 1);
  EXPECT_EQ((std::vector<int32_t>{s.hp_max_lock, s.satiety_max_lock}), (std::vector<int32_t>{-1, -1}));
  // The rules multiply a stat by its multiplier, as in the visit's length with stamina. Starting
  // one at 0 would cancel that stat for the whole run.
  for (int32_t m : {s.multi_max_hp, s.multi_max_satiety, s.multi_stamina, s.multi_healing, s.multi_nutrient,
                    s.multi_resistent, s.multi_luck, s.multi_def})
    EXPECT_EQ(m, 1);
}

TEST_F(SaveDataManagerTest, RecordsSurviveARestartUnderTheirFieldNames) {
  saves.Init(folder());
  saves.CreateNewRoundData(2);
  SaveData& d = *saves.data;
  // A negative id and a count of 0 have to come back as they were: saving does not tidy the bag.
  // The same id twice in equiping below is kept too.
  d.bag_data = {{3, 2}, {-7, 0}};
  d.library_data = {{12, true, 40}, {-1, false, 0}};
  d.grocery_sold_out_item = {5, 9};
  d.money = 123;
  d.playerStatus.murshroom_rec = 4;
  d.playerStatus.double_mushrom_rec = true;
  d.dead = true;
  d.dead_reason = static_cast<int32_t>(DeathReason::Starving);
  GlobalSaveData& g = saves.globalSaveData;
  g.equipments = {{101, 3}};
  g.equiping = {101, 101};
  g.characters_unlock = {1, 4};
  g.settingData.vibrate = false;
  g.tutorial_step = TutorialProgress::Complete;
  // These are copies because d and g refer to the manager's own records, which the next Init
  // replaces. Comparing through the references would compare the loaded records with themselves or
  // read a run that is gone.
  const SaveData run = d;
  const GlobalSaveData profile = g;
  ASSERT_TRUE(saves.Save());
  ASSERT_TRUE(saves.SaveGlobalData());

  saves.Init(folder());
  ASSERT_TRUE(saves.data.has_value());
  // Comparing whole records also covers the fields this test does not set by hand.
  EXPECT_EQ(*saves.data, run);
  EXPECT_EQ(saves.globalSaveData, profile);
  // The stored names are the records' own: other tools and older files use them.
  json stored = Stored("SaveData");
  // JSON object keys are strings, so item 3 is stored under "3" and has to be turned back into a
  // number on loading.
  EXPECT_EQ(stored["bag_data"]["3"], 2);
  EXPECT_EQ(stored["playerStatus"]["murshroom_rec"], 4);
  EXPECT_EQ(stored["library_data"][0]["locked"], true);
  json global = Stored("GlobalData");
  EXPECT_EQ(global["equiping"], json::array({101, 101}));
  EXPECT_EQ(global["settingData"]["vibrate"], false);
  // The step is stored as its number. Putting a new step in before Complete would shift the
  // numbers and change what existing profiles mean.
  EXPECT_EQ(global["tutorial_step"], 9);
}

// The stored names are the contract with every save already on a device:
// a renamed member (even a spelling "fix") would silently drop that field.
TEST_F(SaveDataManagerTest, EveryFieldIsStoredUnderItsOwnName) {
  // Comparing sets ignores the order but fails on a missing name as well as on an extra one, so a
  // new field has to be added to the list here too.
  auto keys = [](const json& object) {
    std::set<std::string> names;
    for (const auto& [key, value] : object.items()) names.insert(key);
    return names;
  };
  SaveData run;
  // One entry, so that there is an element 0 whose field names can be checked.
  run.library_data.push_back({});
  const json stored = ToJson(run);
  EXPECT_EQ(keys(stored), (std::set<std::string>{"bag_data", "library_data", "grocery_sold_out_item", "day_idx",
                                                 "day_reward_claimed_idx", "time_hour", "money", "playerStatus",
                                                 "dead", "dead_reason", "hospital_used", "revived", "inn_used",
                                                 "char_id"}));
  EXPECT_EQ(keys(stored["playerStatus"]),
            (std::set<std::string>{"hp", "max_hp", "satiety", "max_satiety", "stamina", "healing", "nutrient",
                                   "resistent", "recycling", "luck", "big_hand_percent", "murshroom_rec",
                                   "double_mushrom_rec", "disable_hp_rec", "def", "satiety_lose_per_h",
                                   "hp_max_lock", "satiety_max_lock", "multi_max_hp", "multi_max_satiety",
                                   "multi_stamina", "multi_healing", "multi_nutrient", "multi_resistent",
                                   "multi_luck", "multi_def"}));
  EXPECT_EQ(keys(stored["library_data"][0]), (std::set<std::string>{"id", "locked", "price"}));
  const json profile = ToJson(GlobalSaveData{});
  EXPECT_EQ(keys(profile), (std::set<std::string>{"hospital_unlock", "tutorial_complete", "tutorial_step",
                                                  "last_daily_rw_claimed_day", "capacity_lv", "equipments",
                                                  "shards", "equiping", "characters_unlock", "settingData"}));
  EXPECT_EQ(keys(profile["settingData"]),
            (std::set<std::string>{"music", "weather_sfx", "sfx", "vibrate", "lang", "reduced_motion"}));
}

// Gives every number in a stored record its own value and flips every switch,
// so that reading one field into another cannot go unnoticed.
void MakeEveryValueDistinct(json& value, int32_t& next) {
  // Walks objects and arrays down to their single values. next is passed by reference, so the
  // numbering runs on through nested parts and no two numbers in a record are the same. Strings,
  // such as the language, are left as they are, and so are the object keys.
  if (value.is_object() || value.is_array()) {
    for (auto& child : value) MakeEveryValueDistinct(child, next);
  } else if (value.is_boolean()) {
    value = !value.get<bool>();
  } else if (value.is_number_integer()) {
    value = next++;
  }
}

TEST_F(SaveDataManagerTest, EveryFieldIsReadBackIntoItself) {
  SaveData run;
  // Each container gets one entry, since the walk finds nothing to change in an empty one.
  run.bag_data = {{4, 1}};
  run.library_data.push_back({});
  run.grocery_sold_out_item = {1};
  GlobalSaveData profile;
  profile.equipments = {{4, 1}};
  profile.equiping = {1};
  int32_t next = 100;
  for (json stored : {ToJson(run), ToJson(profile)}) {
    // The numbers start at 100, so the hour and the capacity level end up far outside their
    // ranges, and the parse functions must still return them unchanged. Mending such values
    // belongs to Init; moved into the parsers, it would break the comparison below.
    MakeEveryValueDistinct(stored, next);
    // playerStatus exists in the run record and not in the profile, so it tells which parser to
    // use.
    const bool isRun = stored.contains("playerStatus");
    if (isRun) {
      auto read = SaveDataManager::ParseRunRecord(stored);
      ASSERT_TRUE(read.ok()) << read.error();
      EXPECT_EQ(ToJson(**read), stored);
    } else {
      auto read = SaveDataManager::ParseProfileRecord(stored);
      ASSERT_TRUE(read.ok()) << read.error();
      EXPECT_EQ(ToJson(*read), stored);
    }
  }
}

// The language and reduced-motion settings came after the first release:
// profiles written before lack them and must load with their defaults, the
// old switches kept; a language the game does not have follows the system.
TEST_F(SaveDataManagerTest, SettingsAddedLaterTakeTheirDefaultsInOlderProfiles) {
  struct Case {
    const char* settings;
    bool music;
    std::string lang;
    bool reducedMotion;
  };
  // A switch that is missing counts as on, as music does in the last two cases. The unknown "fr"
  // becomes an empty language, and the rest of the profile is still read.
  const Case cases[] = {
      {R"({"music": false, "weather_sfx": true, "sfx": true, "vibrate": false})", false, "", false},
      {R"({"music": true, "lang": "en", "reduced_motion": true})", true, "en", true},
      {R"({"lang": "zh"})", true, "zh", false},
      {R"({"lang": "fr", "reduced_motion": false})", true, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    Put("GlobalData", std::string(R"({"shards": 7, "settingData": )") + c.settings + "}");
    saves.Init(folder());
    const GlobalSaveData::SettingData& s = saves.globalSaveData.settingData;
    EXPECT_EQ(saves.globalSaveData.shards, 7) << "the profile was read, not replaced by a fresh one";
    EXPECT_EQ(s.music, c.music);
    EXPECT_EQ(s.lang, c.lang);
    EXPECT_EQ(s.reduced_motion, c.reducedMotion);
  }
  EXPECT_EQ(FilesAside(), 0u) << "an older profile is not damage";
}

TEST_F(SaveDataManagerTest, StoredProfilesAreRepairedOnLoad) {
  struct Case {
    const char* stored;
    int32_t capacity_lv;
    int32_t daily;
    std::vector<int32_t> unlocked;
  };
  // A capacity of 0 rises to 1 and a claimed day of 0 becomes -1, while 3 and 17 stand. An empty
  // or null list of characters becomes the first character alone, and null elsewhere loads like a
  // missing field.
  const Case cases[] = {
      {R"({"capacity_lv": 0, "last_daily_rw_claimed_day": 0})", 1, -1, {1}},
      {R"({"capacity_lv": 3, "last_daily_rw_claimed_day": 17, "characters_unlock": []})", 3, 17, {1}},
      {R"({"characters_unlock": null, "equipments": null, "equiping": null, "settingData": null})", 1, -1, {1}},
      {R"({"characters_unlock": [1, 3], "shards": 40})", 1, -1, {1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Put("GlobalData", c.stored);
    saves.Init(folder());
    const GlobalSaveData& g = saves.globalSaveData;
    EXPECT_EQ(g.capacity_lv, c.capacity_lv);
    EXPECT_EQ(g.last_daily_rw_claimed_day, c.daily);
    EXPECT_EQ(g.characters_unlock, c.unlocked);
    EXPECT_TRUE(g.equipments.empty() && g.equiping.empty());
    EXPECT_EQ(g.settingData, GlobalSaveData::SettingData{});
  }
  EXPECT_EQ(FilesAside(), 0u);
}

TEST_F(SaveDataManagerTest, OlderRunRecordTakesFreshValuesForMissingFields) {
  Put("SaveData", R"({"money": 50, "playerStatus": {"hp": 9}, "char_id": 2})");
  saves.Init(folder());
  ASSERT_TRUE(saves.data.has_value());
  // The expected record starts from the defaults, so fields missing inside playerStatus, such as
  // max_hp, are checked as well as those missing at the top.
  SaveData expected;
  expected.money = 50;
  expected.playerStatus.hp = 9;
  expected.char_id = 2;
  EXPECT_EQ(*saves.data, expected);
}

TEST_F(SaveDataManagerTest, RunWithoutCharacterIsDroppedButNotOverwritten) {
  // An explicit 0 and a record with no character id at all are both no run.
  for (const char* stored : {R"({"money": 50, "char_id": 0})", R"({"money": 50})"}) {
    Put("SaveData", stored);
    saves.Init(folder());
    EXPECT_FALSE(saves.data.has_value()) << stored;
    EXPECT_EQ(Stored("SaveData")["money"], 50) << "nothing written at load";
  }
}

TEST_F(SaveDataManagerTest, ClearedRunStaysClearedAfterARestart) {
  saves.Init(folder());
  saves.CreateNewRoundData(1);
  ASSERT_TRUE(saves.Save());
  // After clearing, loading finds no run and sets no file aside: a cleared run is a normal state
  // and not damage.
  ASSERT_TRUE(saves.ClearSaveData());
  EXPECT_FALSE(saves.data.has_value());
  saves.Init(folder());
  EXPECT_FALSE(saves.data.has_value());
  EXPECT_EQ(FilesAside(), 0u);

  // The backup holds the absence too: a damaged main file cannot bring the
  // cleared run back.
  Put("SaveData", "{ damaged");
  saves.Init(folder());
  EXPECT_FALSE(saves.data.has_value());
}

TEST_F(SaveDataManagerTest, DamagedRecordsFallBackToTheirBackupsAndAreKept) {
  saves.Init(folder());
  saves.CreateNewRoundData(1);
  saves.data->money = 10;
  saves.globalSaveData.shards = 5;
  ASSERT_TRUE(saves.Save());
  ASSERT_TRUE(saves.SaveGlobalData());
  // The second save moves the first record into the backup, so the backup is one save behind: 10
  // and 5 there, 20 and 6 in the main files. Once the main files are damaged, the older values are
  // the ones that come back.
  saves.data->money = 20;
  saves.globalSaveData.shards = 6;
  ASSERT_TRUE(saves.Save());
  ASSERT_TRUE(saves.SaveGlobalData());

  // Wrong types and a cut-off file: neither is usable, both are kept.
  Put("SaveData", R"({"money": 30, "playerStatus": {"hp": "full"}})");
  Put("GlobalData", R"({"shards": 7, "equipm)");
  saves.Init(folder());
  ASSERT_TRUE(saves.data.has_value());
  EXPECT_EQ(saves.data->money, 10);
  EXPECT_EQ(saves.globalSaveData.shards, 5);
  // One file set aside for the run and one for the profile.
  EXPECT_EQ(FilesAside(), 2u);
}

TEST_F(SaveDataManagerTest, RecordWithNoneOfItsFieldsIsDamageAndTheBackupSurvives) {
  // Valid JSON, but not a record: taken as a fresh one, the next write would
  // copy it over the good backup and the progress would be gone from both.
  for (const char* stored : {R"({})", R"({"score": 3, "name": "x"})"}) {
    SCOPED_TRACE(stored);
    // This removes the folder itself with the files set aside in the round before, so the count
    // below starts from zero and the manager has to make the folder again.
    fs::remove_all(folder());
    saves.Init(folder());
    saves.CreateNewRoundData(2);
    saves.data->money = 40;
    saves.globalSaveData.shards = 9;
    // Saving twice puts the same values into the backup too. After one save the main file would
    // hold the only copy, and Put is about to overwrite it.
    ASSERT_TRUE(saves.Save() && saves.Save());
    ASSERT_TRUE(saves.SaveGlobalData() && saves.SaveGlobalData());
    Put("SaveData", stored);
    Put("GlobalData", stored);

    saves.Init(folder());
    ASSERT_TRUE(saves.data.has_value());
    EXPECT_EQ(saves.data->money, 40);
    EXPECT_EQ(saves.globalSaveData.shards, 9);
    EXPECT_EQ(FilesAside(), 2u);
    // Writing once more after the fallback and loading again shows that the recovered profile, not
    // the planted one, is what continues.
    ASSERT_TRUE(saves.SaveGlobalData());
    saves.Init(folder());
    EXPECT_EQ(saves.globalSaveData.shards, 9);
  }
  // One known field is enough to be a record, as the run with nothing but money shows; with none,
  // the parsers refuse it.
  EXPECT_FALSE(SaveDataManager::ParseProfileRecord(json::object()).ok());
  EXPECT_EQ(SaveDataManager::ParseRunRecord(json::object()).error(), "holds none of the record's fields");
}

TEST_F(SaveDataManagerTest, WrongTypesAreRefusedFieldByField) {
  // Each of these would be read as something else (or crash a lax reader).
  const char* damaged[] = {
      R"([1, 2, 3])",
      R"({"money": 1.5})",
      R"({"money": 4294967296})",
      R"({"dead": 1})",
      R"({"bag_data": {"three": 1}})",
      R"({"bag_data": [[3, 1]]})",
      R"({"library_data": [{"id": "x"}]})",
      R"({"grocery_sold_out_item": [1, "2"]})",
      R"({"playerStatus": 25})",
  };
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(SaveDataManager::ParseRunRecord(json::parse(text)).ok());
  }
  auto wrong = SaveDataManager::ParseRunRecord(json::parse(R"({"playerStatus": {"hp": "x"}})"));
  ASSERT_FALSE(wrong.ok());
  // The error gives the path of the field inside the record, not just its last name.
  EXPECT_NE(wrong.error().find("playerStatus.hp"), std::string::npos);
}

TEST_F(SaveDataManagerTest, FailedWriteKeepsTheStoredRecord) {
  saves.Init(folder());
  saves.CreateNewRoundData(1);
  saves.data->money = 10;
  ASSERT_TRUE(saves.Save());
  // A record is written under this name before it takes the place of the stored one. A directory
  // cannot be opened for writing, so the write fails whatever rights the test runs with.
  fs::create_directory(folder() + "/SaveData.json.new");  // every later write fails
  saves.data->money = 99;
  EXPECT_FALSE(saves.Save());
  // Clearing a run is a write as well, so it fails in the same way and reports it. The run with 10
  // is still on disk and comes back at the next Init.
  EXPECT_FALSE(saves.ClearSaveData());
  saves.Init(folder());
  ASSERT_TRUE(saves.data.has_value());
  EXPECT_EQ(saves.data->money, 10);
}

}  // namespace

namespace {

// Values of the right type that no game ever writes: each would break a rule
// for good (a stopped clock, nothing wearable, no playable character).
TEST_F(SaveDataManagerTest, ImpossibleStoredValuesAreMendedAtLoad) {
  struct Case {
    const char* run;
    const char* profile;
    int32_t hour;
    int32_t capacity_lv;
    std::vector<int32_t> unlocked;
  };
  // Values outside a range move to its nearest end: hour 31 to 23 and -4 to 0, capacity -3 to 1
  // and 9 to 5. The ends themselves, 0 and 23, are left alone. The first character is added in
  // front when missing, so 3 and 4 become 1, 3 and 4.
  const Case cases[] = {
      {R"({"time_hour": 31, "char_id": 2})", R"({"shards": 1})", 23, 1, {1}},
      {R"({"time_hour": -4, "char_id": 2})", R"({"shards": 1})", 0, 1, {1}},
      {R"({"time_hour": 0, "char_id": 2})", R"({"capacity_lv": -3})", 0, 1, {1}},
      {R"({"time_hour": 23, "char_id": 2})", R"({"capacity_lv": 9})", 23, 5, {1}},
      {R"({"time_hour": 17, "char_id": 2})", R"({"characters_unlock": [3, 4], "capacity_lv": 4})", 17, 4, {1, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.run) + " " + c.profile);
    Put("SaveData", c.run);
    Put("GlobalData", c.profile);
    saves.Init(folder());
    ASSERT_TRUE(saves.data.has_value());
    EXPECT_EQ(saves.data->time_hour, c.hour);
    EXPECT_EQ(saves.globalSaveData.capacity_lv, c.capacity_lv);
    EXPECT_EQ(saves.globalSaveData.characters_unlock, c.unlocked);
    // Mending a value must not look like losing the profile, which is reported when no copy can be
    // read.
    EXPECT_FALSE(saves.profileLost());
  }
  EXPECT_EQ(FilesAside(), 0u) << "mended values are no damage";
}

TEST_F(SaveDataManagerTest, AProfileWithNoReadableCopyIsReportedLost) {
  saves.Init(folder());
  EXPECT_FALSE(saves.profileLost()) << "no profile at all is a first start";
  Put("GlobalData", "{ damaged");
  saves.Init(folder());
  EXPECT_TRUE(saves.profileLost());
  // The game goes on with a fresh profile, so profileLost is what tells this state from a first
  // start.
  EXPECT_EQ(saves.globalSaveData, GlobalSaveData{});

  // With a good backup nothing is lost.
  ASSERT_TRUE(saves.SaveGlobalData() && saves.SaveGlobalData());
  Put("GlobalData", "{ damaged");
  saves.Init(folder());
  // Init works the answer out afresh, so the loss reported earlier does not stick.
  EXPECT_FALSE(saves.profileLost());
}

}  // namespace
