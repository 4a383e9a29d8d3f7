// The night tint by the hour and the weather overlay by the day.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/app/app.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_rig.h"
#include "engine/scene/world.h"
#include "engine/ui/panel.h"
#include "game/config/config_tables.h"
#include "game/config/config_manager.h"
#include "game/core/event_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/town/daylight_filter.h"
#include "game/town/map_view.h"
#include "game/town/weather_filter.h"
#include "game/town/weather_layer.h"
#include "tests/game/ui/template_check_fixture.h"
#include "game/town/town_templates.h"
#include "tests/game/town/town_fixture.h"

namespace {

float TintAlpha(const DaylightFilter& f) { return f.spr.get()->color().a; }

TEST_F(TownTest, TheNightTintFollowsTheHourWhileTheMapIsShown) {
  const struct {
    int hour;
    bool night;
  } cases[] = {{5, true}, {6, false}, {12, false}, {17, false}, {18, true}, {23, true}, {0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hour);
    SaveDataManager::Instance().data->time_hour = c.hour;
    EventManager::Instance().PostEvent(GameEventType::HourPass);
    EXPECT_FLOAT_EQ(TintAlpha(*daylight), c.night ? DaylightFilter::night_color.a : 0);
    EXPECT_EQ(DaylightFilter::TintAt(c.hour).a, c.night ? DaylightFilter::night_color.a : 0);
  }
  // Hidden (inside a bin), the map stops listening: the tint keeps its hour
  // and is not drawn; showing the map again refreshes it.
  SaveDataManager::Instance().data->time_hour = 20;
  EventManager::Instance().PostEvent(GameEventType::HourPass);
  map->Hide();
  SaveDataManager::Instance().data->time_hour = 9;
  EventManager::Instance().PostEvent(GameEventType::HourPass);
  vt::App::Step();
  EXPECT_FLOAT_EQ(TintAlpha(*daylight), DaylightFilter::night_color.a);
  EXPECT_FALSE(daylight->spr.get()->enabled());
  map->Show();
  vt::App::Step();
  EXPECT_FLOAT_EQ(TintAlpha(*daylight), 0);
  EXPECT_TRUE(daylight->spr.get()->enabled());
}

// One overlay per day index, the look its week row names, on each DayPass.
TEST_F(TownTest, TheWeatherOverlayFollowsTheDay) {
  const WeatherKind expected[] = {WeatherKind::Sunny, WeatherKind::Cloudy, WeatherKind::Drizzle, WeatherKind::Windy,
                                  WeatherKind::Storm, WeatherKind::Fog,    WeatherKind::Snow,    WeatherKind::Sunny};
  ASSERT_EQ(weather->tran_filters.size(), 8u);
  for (int day = 0; day < 8; ++day) {
    SCOPED_TRACE(day);
    SaveDataManager::Instance().data->day_idx = day;
    EventManager::Instance().PostEvent(GameEventType::DayPass);
    const WeekCfg* row = WeekCfgMgr::Instance().GetDataByindex(day);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(weather->KindAt(day), WeatherKindOfIcon(row->weather_icon_asset));
    EXPECT_EQ(weather->KindAt(day), expected[day]);
    int active = 0;
    for (int d = 0; d < 8; ++d) active += weather->tran_filters[d].get()->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 1);
    EXPECT_EQ(weather->cur_filter.get(), weather->tran_filters[day].get());
  }
  // A day past the list shows nothing rather than failing.
  SaveDataManager::Instance().data->day_idx = 9;
  weather->Refresh();
  EXPECT_EQ(weather->cur_filter.get(), nullptr);
  // Cleared, it hears no more days.
  weather->Clear();
  EXPECT_EQ(WeatherFilter::Instance(), nullptr);
  EventManager::Instance().PostEvent(GameEventType::DayPass);
  vt::App::Step();
}

// Particles stay round the view however far it jumps; the storm flashes now
// and then, never more than a few times a minute, and not with reduced motion.
TEST_F(TownTest, WeatherParticlesWrapRoundTheViewAndTheStormFlashesRarely) {
  SaveDataManager::Instance().data->day_idx = 4;
  weather->Refresh();
  WeatherLayer* storm = weather->cur_filter.get()->GetComponent<WeatherLayer>();
  ASSERT_EQ(storm->kind(), WeatherKind::Storm);
  EXPECT_GT(storm->particleCount(), 100u);
  map->virtualCamera.get()->transform().setPosition({5, -4});
  for (int i = 0; i < 60 * 30; ++i) {
    vt::App::Step();
    ASSERT_LE(storm->flashAlpha(), WeatherLayer::kFlashAlpha + 1e-4f);
  }
  EXPECT_GE(storm->flashes(), 30 / 8);
  EXPECT_LE(storm->flashes(), 30 / 3 + 1);
  const vt::Rect view = vt::Camera::main()->viewRect();
  const WeatherLook& look = LookOf(WeatherKind::Storm);
  const float m = std::max(look.particles[0].margin, look.particles[1].margin);
  int inside = 0, total = 0;
  for (vt::GameObject* group : weather->cur_filter.get()->children()) {
    if (group->name().rfind("particles_", 0) != 0) continue;
    for (vt::GameObject* p : group->children()) {
      const vt::Vec2 at = p->transform().position();
      ++total;
      inside += at.x >= view.x - m - 1 && at.x <= view.x + view.w + m + 1 && at.y >= view.y - m && at.y <= view.y + view.h + m;
    }
  }
  EXPECT_EQ(inside, total);

  vt::ui::SetReducedMotion(true);
  const int before = storm->flashes();
  for (int i = 0; i < 60 * 20; ++i) vt::App::Step();
  EXPECT_EQ(storm->flashes(), before);
}

TEST(TownTemplatesTest, TheMapAndTheWeatherDeclareTheArtTheyDraw) {
  ASSERT_TRUE(ConfigManager::LoadConfig(std::string(VT_DATA_DIR) + "/Config/Config.data").ok());
  vt::testing::ExpectTemplatesComplete(RegisterTownTemplates, {MapView::kTemplate, WeatherFilter::kTemplate});
  ConfigManager::ResetAll();
}

}  // namespace
