// Which path start-up takes from what the save folder holds (the first-launch
// path replaces the run record with a new tutorial run, so a returning player
// whose profile was lost must never be sent down it), and the end of a run as
// the flow handles it: the record is written at once, a win drops the run.
#include "game/flow/game_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/world.h"
#include "game/core/game_types.h"
#include "game/survival/save_data_manager.h"
#include "tests/game/survival/survival_fixture.h"

namespace {

using Path = GameManager::StartPath;

class StartPathTest : public SurvivalTest {
 protected:
  void Put(const std::string& key, const std::string& bytes) {
    std::ofstream(folder() + "/" + key + ".json", std::ios::binary | std::ios::trunc) << bytes;
  }
  void Clear() {
    for (const auto& entry : std::filesystem::directory_iterator(folder())) std::filesystem::remove_all(entry);
  }
  SaveDataManager& saves = SaveDataManager::Instance();
};

TEST_F(StartPathTest, OnlyAProfileThatWasNeverThereMeansAFirstLaunch) {
  const char* kRun = R"({"money": 77, "char_id": 3})";
  struct Case {
    const char* what;
    const char* profile;  // nullptr: no file
    const char* run;
    Path path;
  };
  const Case cases[] = {
      {"nothing stored", nullptr, nullptr, Path::FirstLaunch},
      {"tutorial done", R"({"tutorial_complete": true})", nullptr, Path::Lobby},
      {"tutorial under way", R"({"tutorial_complete": false, "tutorial_step": 3})", kRun, Path::FirstLaunch},
      {"profile damaged, no backup", "{ \"shards\": 4", kRun, Path::Lobby},
      {"profile of the wrong shape", R"({"tutorial_complete": "yes"})", nullptr, Path::Lobby},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clear();
    if (c.profile) Put("GlobalData", c.profile);
    if (c.run) Put("SaveData", c.run);
    saves.Init(folder());
    EXPECT_EQ(GameManager::ChooseStartPath(saves), c.path);
  }
}

TEST_F(StartPathTest, ALostProfileKeepsTheRunAndStaysReturningAfterARestart) {
  Put("GlobalData", "{ damaged");
  Put("SaveData", R"({"money": 77, "char_id": 3})");
  saves.Init(folder());
  ASSERT_TRUE(saves.profileLost());
  GameManager::KeepReturningPlayer(saves);

  // The damaged file is aside now; without the stand-in written at once the
  // next start would look like a first one.
  saves.Init(folder());
  EXPECT_FALSE(saves.profileLost());
  EXPECT_TRUE(saves.globalSaveData.tutorial_complete);
  EXPECT_EQ(GameManager::ChooseStartPath(saves), Path::Lobby);
  ASSERT_TRUE(saves.data.has_value());
  EXPECT_EQ(saves.data->money, 77);
  EXPECT_EQ(saves.data->char_id, 3);
}

TEST_F(StartPathTest, AnEndedRunIsWrittenAtOnce) {
  vt::World::Reset();
  GameManager& game = vt::GameObject::Create("GameManager").AddComponent<GameManager>();
  NewRun();
  saves.data->money = 12;
  game.OnGameOver({std::any(DeathReason::Starving)});
  EXPECT_EQ(game.state(), FlowState::RunOver);
  saves.Init(folder());
  ASSERT_TRUE(saves.data.has_value());
  EXPECT_TRUE(saves.data->dead);
  EXPECT_EQ(saves.data->dead_reason, static_cast<int32_t>(DeathReason::Starving));
  EXPECT_EQ(saves.data->money, 12);

  game.OnWin({});
  saves.Init(folder());
  EXPECT_FALSE(saves.data.has_value());
  vt::World::Reset();
}

}  // namespace
