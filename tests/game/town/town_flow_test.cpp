// The run's loading builds the town and the return to the lobby takes it
// down again, through the real flow from a saved run: MapView, MapCam and
// the two filters exist only during the run, and a second run in the same
// process has one of each, each listening once.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/core/event_manager.h"
#include "game/flow/game_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/town/daylight_filter.h"
#include "game/town/map_view.h"
#include "game/town/weather_filter.h"
#include "tests/game/support/headless_game_fixture.h"

namespace {

// A profile past the tutorial and a run in its fifth evening, to resume.
void WriteSavedRun(const std::string& folder) {
  std::ofstream(folder + "/GlobalData.json") << R"({"tutorial_complete": true, "tutorial_step": 9,
        "capacity_lv": 2, "characters_unlock": [1]})";
  std::ofstream(folder + "/SaveData.json") << R"({"money": 5, "day_idx": 5, "time_hour": 20, "char_id": 1})";
}

class TownFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vt::log::set_sink([](vt::log::Level, std::string_view, std::string_view) {});
    listener_ = vt::log::add_listener([this](vt::log::Level, std::string_view channel, std::string_view message) {
      lines_.push_back(std::string(channel) + ": " + std::string(message));
    });
    ASSERT_NO_FATAL_FAILURE(game_.StartApp(
        {.name = "town_flow", .width = 900, .height = 1600, .logLevel = vt::log::Level::Info, .prepareFolder = WriteSavedRun}));
    BuildFirstScene();
  }

  void TearDown() override {
    game_.Stop();
    vt::log::remove_listener(listener_);
    vt::log::set_sink(nullptr);
  }

  // Frames until the flow is in `wanted` (at most 20 s of game time).
  bool ReachState(FlowState wanted) {
    for (int i = 0; i < 1200; ++i) {
      if (GameManager* game = GameManager::Instance(); game && game->state() == wanted) return true;
      vt::App::Step();
    }
    return false;
  }

  int Logged(const std::string& text) const {
    int n = 0;
    for (const std::string& line : lines_) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }

  static bool TownExists() {
    return MapView::Instance() || WeatherFilter::Instance() || DaylightFilter::Instance() ||
           vt::World::Instance().FindRoot(MapView::kTemplate) || vt::World::Instance().FindRoot(MapView::kCamTemplate);
  }

 private:
  HeadlessGame game_;
  std::vector<std::string> lines_;
  int listener_ = -1;
};

TEST_F(TownFlowTest, ARunBuildsTheTownAndTheLobbyTakesItDown) {
  ASSERT_TRUE(ReachState(FlowState::Lobby));
  EXPECT_FALSE(TownExists());
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    GameManager::Instance()->StartGame();
    ASSERT_TRUE(ReachState(FlowState::InRun));
    vt::App::Step();
    ASSERT_NE(MapView::Instance(), nullptr);
    EXPECT_TRUE(MapView::Instance()->building_clickable);
    EXPECT_TRUE(MapView::Instance()->gameObject().activeInHierarchy());
    ASSERT_NE(DaylightFilter::Instance(), nullptr);
    EXPECT_FLOAT_EQ(DaylightFilter::Instance()->spr.get()->color().a, DaylightFilter::night_color.a);  // 20:00
    ASSERT_NE(WeatherFilter::Instance(), nullptr);
    EXPECT_EQ(WeatherFilter::Instance()->KindAt(5), WeatherKind::Fog);
    EXPECT_EQ(WeatherFilter::Instance()->cur_filter.get(), WeatherFilter::Instance()->tran_filters[5].get());
    EXPECT_NE(vt::Camera::main(), nullptr);

    // One filter and one map listen, once each.
    const int before = Logged("WeatherFilter: day");
    EventManager::Instance().PostEvent(GameEventType::DayPass);
    EXPECT_EQ(Logged("WeatherFilter: day") - before, 1);
    const int tints = Logged("Daylight Filter:");
    EventManager::Instance().PostEvent(GameEventType::HourPass);
    EXPECT_EQ(Logged("Daylight Filter:") - tints, 1);

    GameManager::Instance()->ReturnToMenu();
    ASSERT_TRUE(ReachState(FlowState::Lobby));
    vt::App::Step();
    EXPECT_FALSE(TownExists());
    EXPECT_EQ(vt::Camera::main(), nullptr);
    EventManager::Instance().PostEvent(GameEventType::DayPass);
    EventManager::Instance().PostEvent(GameEventType::HourPass);
  }
}

}  // namespace
