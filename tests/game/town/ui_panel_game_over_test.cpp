// The revive of the game-over panel: what it restores, what it pays, the
// order of its events, that the record is written, and that a run revives
// only once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "game/survival/save_data_manager.h"
#include "game/town/ui_panel_game_over.h"
#include "tests/game/survival/survival_fixture.h"

namespace {

class ReviveTest : public SurvivalTest {
 protected:
  void SetUp() override {
    SurvivalTest::SetUp();
    // The panel as the game builds it (its pictures stay unloaded).
    RegisterUIPanelGameOverTemplate();
    panel_ = vt::ObjectRef(vt::Templates::Build(UIPanelGameOver::kTemplate, nullptr));
    Record({GameEventType::Heal, GameEventType::Revive, GameEventType::MoneyChanged});
    DeadRun();
  }
  // A run that starved, with distinct ceilings and a little money.
  void DeadRun() {
    std::filesystem::remove(folder() + "/SaveData.json");
    NewRun();
    SaveData& run = Run();
    run.dead = true;
    run.dead_reason = static_cast<int32_t>(DeathReason::Starving);
    run.money = 7;
    run.playerStatus.hp = 0;
    run.playerStatus.max_hp = 31;
    run.playerStatus.satiety = 0;
    run.playerStatus.max_satiety = 27;
    posted.clear();
  }
  void TearDown() override {
    vt::World::Reset();
    SurvivalTest::TearDown();
  }
  static SaveData& Run() { return *SaveDataManager::Instance().data; }
  UIPanelGameOver& Panel() { return *panel_.get()->GetComponent<UIPanelGameOver>(); }
  std::string Stored() const {
    std::ifstream in(folder() + "/SaveData.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  vt::ObjectRef panel_;
};

TEST_F(ReviveTest, RestoresTheRunPaysByTheDayAndTellsTheBusInOrder) {
  struct Case {
    int32_t day_idx;
    bool disable_hp_rec;
    int32_t hp;
    int32_t money;
  };
  const Case cases[] = {
      {3, false, 31, 7 + 800},
      {0, false, 31, 7 + 200},
      // A run that may not heal gets its satiety back and keeps its health.
      {5, true, 0, 7 + 1200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day_idx);
    DeadRun();
    Run().day_idx = c.day_idx;
    Run().playerStatus.disable_hp_rec = c.disable_hp_rec;
    ASSERT_TRUE(Panel().Revive());
    EXPECT_TRUE(Run().revived);
    EXPECT_FALSE(Run().dead);
    EXPECT_EQ(Run().playerStatus.hp, c.hp);
    EXPECT_EQ(Run().playerStatus.satiety, 27);
    EXPECT_EQ(Run().money, c.money);
    // AddMoney's own MoneyChanged first, then the revive's three.
    EXPECT_EQ(posted, (std::vector<GameEventType>{GameEventType::MoneyChanged, GameEventType::Heal,
                                                  GameEventType::Revive, GameEventType::MoneyChanged}));
    EXPECT_NE(Stored().find("\"revived\": true"), std::string::npos);
  }
}

TEST_F(ReviveTest, ASecondRewardRevivesNothing) {
  ASSERT_TRUE(Panel().Revive());
  Run().dead = true;
  Run().playerStatus.satiety = 0;
  posted.clear();
  EXPECT_FALSE(Panel().Revive());
  EXPECT_TRUE(Run().dead);
  EXPECT_EQ(Run().playerStatus.satiety, 0);
  EXPECT_EQ(Run().money, 7 + 200);
  EXPECT_TRUE(posted.empty());
  // Nor does one that arrives after the run was dropped.
  SaveDataManager::Instance().ClearSaveData();
  EXPECT_FALSE(Panel().Revive());
}

}  // namespace
