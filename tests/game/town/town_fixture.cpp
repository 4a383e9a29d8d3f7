// The town tests' world (see town_fixture.h).
#include "tests/game/town/town_fixture.h"


#include "engine/app/app.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_rig.h"
#include "engine/core/log.h"
#include "engine/platform/input.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/survival/save_data_manager.h"
#include "game/town/building.h"
#include "game/town/daylight_filter.h"
#include "game/town/map_view.h"
#include "game/town/town_templates.h"
#include "game/town/weather_filter.h"

// Starts a headless game, builds the town as a run would, and gives tests pointer input in canvas
// units plus a searchable copy of the log. The run record and the templates come before the
// objects that use them, and the objects are instantiated before their instances are read and
// given data. Input helpers queue pointer events and step frames, so their effects are visible
// when they return.
void TownTest::SetUp() {
  // Every line reaches the listener (the tests read the town's log), none the terminal.
  vt::log::set_sink([](vt::log::Level, std::string_view, std::string_view) {});
  // A failed ASSERT inside a helper only leaves that helper; the wrapper makes it end SetUp too.
  ASSERT_NO_FATAL_FAILURE(
      game_.StartApp({.name = "town", .width = 900, .height = 1600, .locales = {}, .logLevel = vt::log::Level::Debug}));
  listener_ = vt::log::add_listener([this](vt::log::Level, std::string_view channel, std::string_view message) {
    lines_.push_back(std::string(channel) + ": " + std::string(message));
  });
  ASSERT_NO_FATAL_FAILURE(game_.LoadGame(""));  // the town tests read no texts
  SaveDataManager::Instance().CreateNewRoundData(1);
  RegisterTownTemplates();
  ASSERT_NE(vt::GameObject::Instantiate(MapView::kCamTemplate), nullptr);
  ASSERT_NE(vt::GameObject::Instantiate(DaylightFilter::kTemplate), nullptr);
  ASSERT_NE(vt::GameObject::Instantiate(WeatherFilter::kTemplate), nullptr);
  ASSERT_NE(vt::GameObject::Instantiate(MapView::kTemplate), nullptr);
  map = MapView::Instance();
  daylight = DaylightFilter::Instance();
  weather = WeatherFilter::Instance();
  ASSERT_TRUE(map && daylight && weather);
  weather->SetData();
  map->SetData();
  map->Show();
  weather->Refresh();
  vt::App::Step();
  vt::App::Step();
}

void TownTest::TearDown() {
  // The awaited building is static state, so a test that sets it would otherwise block taps in the
  // next one.
  Building::SetNeedClickBuilding(nullptr);
  game_.Stop();
  // The listener captures this fixture and writes to lines_, so it goes before the fixture does,
  // but after Stop, whose log lines it can still take.
  vt::log::remove_listener(listener_);
  vt::log::set_sink(nullptr);
  vt::log::set_level(vt::log::Level::Info);
}

vt::Vec2 TownTest::Screen(vt::Vec2 canvas) { return vt::ui::CanvasToScreen(canvas); }

vt::Vec2 TownTest::WorldUnder(vt::Vec2 canvas) { return vt::Camera::main()->ScreenToWorldPoint(Screen(canvas)); }

void TownTest::Drag(vt::Vec2 from, const std::vector<vt::Vec2>& path) {
  vt::Input::AddPointerEvent(Screen(from), true);
  vt::App::Step();
  for (vt::Vec2 p : path) {
    vt::Input::AddPointerMove(Screen(p));
    vt::App::Step();
  }
  // With an empty path the release lands on the press point, which makes the gesture a press and
  // release in place.
  vt::Input::AddPointerEvent(Screen(path.empty() ? from : path.back()), false);
  vt::App::Step();
  vt::App::Step();
}

void TownTest::TapCanvas(vt::Vec2 canvas) { TapScreen(Screen(canvas)); }

void TownTest::TapBuilding(const std::string& name) {
  vt::GameObject* b = map->gameObject().Find(name);
  ASSERT_NE(b, nullptr) << name;
  // Frame the building's middle, then tap a little above where it stands.
  map->virtualCamera.get()->transform().setPosition(b->transform().position() + vt::Vec2{0, 1});
  // The camera takes its place from the rig during a frame, so the tap point below is only right
  // after stepping.
  vt::App::Step();
  vt::App::Step();
  vt::Camera* cam = vt::Camera::main();
  // Projected through the camera rather than assumed near the screen's centre, because the view
  // stops at the map's edges and may not reach the position asked for.
  TapScreen(cam->WorldToScreenPoint(b->transform().position() + vt::Vec2{0, 0.5f}));
}

int TownTest::Logged(const std::string& text) const {
  int n = 0;
  // Counts matching lines, not occurrences within a line. Lines pile up through the whole test, so
  // a test of one step compares the count before and after.
  for (const std::string& line : lines_) n += line.find(text) != std::string::npos ? 1 : 0;
  return n;
}

// The rig is where the view is asked to be and the camera where it is; comparing both shows a rig
// that ran past an edge while the camera stopped.
vt::Vec2 TownTest::RigPosition() const { return map->virtualCamera.get()->transform().position(); }

vt::Vec2 TownTest::CameraPosition() const { return vt::Camera::main()->transform().position(); }
