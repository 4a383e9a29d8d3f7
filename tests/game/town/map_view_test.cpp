// The town map: one-to-one dragging with the edge rule, taps by ray cast,
// the blocked and tutorial-awaited taps, and the map's lifetime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/camera/camera_rig.h"
#include "engine/scene/world.h"
#include "engine/app/app.h"
#include "game/core/event_manager.h"
#include "game/town/building.h"
#include "game/town/map_view.h"
#include "tests/game/town/town_fixture.h"

namespace {

constexpr float kTol = 0.02f;
// How far the view's centre can go on a 900 x 1600 screen (10.8 x 19.2 units).
constexpr float kMaxX = 11 - 10.8f / 2;
constexpr float kMaxY = 13.9f - 19.2f / 2;

// The map point under the finger stays under it, whatever the path.
TEST_F(TownTest, DragMovesTheViewOneToOne) {
  const vt::Vec2 start{450, 800};
  const std::vector<std::vector<vt::Vec2>> paths = {
      {{430, 800}, {350, 760}, {250, 700}},
      {{450, 830}, {480, 900}, {520, 1000}, {600, 1100}},
      {{470, 790}, {460, 760}, {440, 780}},
  };
  for (const auto& path : paths) {
    SCOPED_TRACE(path.size());
    map->virtualCamera.get()->transform().setPosition({0, 0});
    vt::App::Step();
    const vt::Vec2 grabbed = WorldUnder(start);
    Drag(start, path);
    const vt::Vec2 now = WorldUnder(path.back());
    EXPECT_NEAR(now.x, grabbed.x, kTol);
    EXPECT_NEAR(now.y, grabbed.y, kTol);
    EXPECT_NEAR(RigPosition().x, CameraPosition().x, kTol);
  }
}

// Past each edge the rig stays at the edge (the view never runs past it), and
// the first move back moves the view at once, by the finger's distance.
TEST_F(TownTest, DraggingPastAnEdgeAndBackHasNoDeadZone) {
  struct Case {
    const char* edge;
    vt::Vec2 far;    // the finger's far point, far past the edge
    vt::Vec2 back;   // then a second drag back by 200 canvas units
    vt::Vec2 edgeAt; // the view's centre at the edge
  };
  const float back = 200 * 10.8f / 900;  // 200 canvas units in world units
  const Case cases[] = {
      {"left", {4000, 800}, {250, 800}, {-kMaxX, 0}},
      {"right", {-3100, 800}, {650, 800}, {kMaxX, 0}},
      {"top", {450, -3000}, {450, 1000}, {0, kMaxY}},
      {"bottom", {450, 4600}, {450, 600}, {0, -kMaxY}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edge);
    map->virtualCamera.get()->transform().setPosition({0, 0});
    vt::App::Step();
    vt::App::Step();
    Drag({450, 800}, {{450 + (c.far.x - 450) / 2, 800 + (c.far.y - 800) / 2}, c.far, c.far});
    EXPECT_NEAR(CameraPosition().x, c.edgeAt.x, kTol);
    EXPECT_NEAR(CameraPosition().y, c.edgeAt.y, kTol);
    EXPECT_NEAR(RigPosition().x, c.edgeAt.x, kTol) << "the rig ran past the edge";
    EXPECT_NEAR(RigPosition().y, c.edgeAt.y, kTol) << "the rig ran past the edge";

    Drag({450, 800}, {c.back});
    const vt::Vec2 moved = CameraPosition() - c.edgeAt;
    EXPECT_NEAR(moved.length(), back, kTol) << "the view did not follow the way back at once";
  }
}

TEST_F(TownTest, TapsPickTheBuildingUnderTheFingerAndDragsPickNothing) {
  std::vector<std::string> hits;
  const char* names[] = {"trashBin", "recycling_station", "library", "chair", "inn", "grocery", "hospital", "board"};
  for (const char* name : names) {
    Building* b = map->gameObject().Find(name)->GetComponent<Building>();
    ASSERT_NE(b, nullptr) << name;
    b->SetData([&hits, name] { hits.push_back(name); });
  }
  for (const char* name : names) {
    SCOPED_TRACE(name);
    hits.clear();
    TapBuilding(name);
    EXPECT_EQ(hits, std::vector<std::string>{name});
  }
  // A drag that starts and ends on the bench opens nothing.
  hits.clear();
  TapBuilding("chair");
  hits.clear();
  const vt::Vec2 on = {450, 800 - 0.5f * 900 / 10.8f};
  Drag(on, {{470, on.y}, {500, on.y}, {450, on.y}});
  EXPECT_TRUE(hits.empty());
  // The next plain tap answers again.
  TapCanvas(on);
  EXPECT_EQ(hits, std::vector<std::string>{"chair"});
  // Bare ground picks nothing.
  hits.clear();
  map->virtualCamera.get()->transform().setPosition({0, 0});
  vt::App::Step();
  vt::App::Step();
  TapCanvas({450, 800});
  EXPECT_TRUE(hits.empty());
}

TEST_F(TownTest, BuildingTapsAskForTheirPanelOnlyWhileClickable) {
  const std::pair<const char*, const char*> panels[] = {
      {"recycling_station", "UIPanelRecycling"}, {"library", "UIPanelLibrary"}, {"chair", "UIPanelChair"},
      {"inn", "UIPanelInn"},  {"grocery", "UIPanelGrocery"}, {"hospital", "UIPanelHospital"},
      {"board", "UIPanelBoard"},
  };
  for (const auto& [building, panel] : panels) {
    SCOPED_TRACE(building);
    const std::string asked = std::string("building ") + building + ": ShowUI " + panel;
    map->building_clickable = false;
    TapBuilding(building);
    EXPECT_EQ(Logged(asked), 0);
    EXPECT_EQ(Logged(std::string("building ") + building + ": taps are blocked"), 1);
    map->building_clickable = true;
    TapBuilding(building);
    EXPECT_EQ(Logged(asked), 1);
  }
  // Without a trash-bin view the bin says so and the map stays.
  TapBuilding("trashBin");
  EXPECT_EQ(Logged("there is no trash-bin view"), 1);
  EXPECT_TRUE(map->gameObject().activeSelf());
}

TEST_F(TownTest, AnAwaitedBuildingIsTheOnlyOneThatAnswers) {
  int clicks = 0;
  EventManager::Instance().RegisterEvent(
      GameEventType::BuildingClick, EventManager::ActionParams([&clicks](const vt::Args&) { ++clicks; }, this, "count"));
  std::vector<std::string> hits;
  for (const char* name : {"library", "chair"})
    map->gameObject().Find(name)->GetComponent<Building>()->SetData([&hits, name] { hits.push_back(name); });

  Building::SetNeedClickBuilding(map->library.get());
  TapBuilding("chair");
  EXPECT_TRUE(hits.empty());
  EXPECT_EQ(clicks, 0);
  TapBuilding("library");
  EXPECT_EQ(hits, std::vector<std::string>{"library"});
  EXPECT_EQ(clicks, 1);

  // No tutorial waiting: every building answers and none posts the event.
  Building::SetNeedClickBuilding(nullptr);
  TapBuilding("chair");
  EXPECT_EQ(hits, (std::vector<std::string>{"library", "chair"}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(TownTest, TheBounceReturnsToRestingScale) {
  vt::Transform& t = map->chair.get()->transform();
  TapBuilding("chair");
  TapBuilding("chair");  // a second tap mid-bounce does not stack
  bool grew = false;
  for (int i = 0; i < 30; ++i) {
    grew = grew || t.localScale().x > 1.01f;
    vt::App::Step();
  }
  EXPECT_TRUE(grew);
  EXPECT_NEAR(t.localScale().x, 1, 1e-3f);
  EXPECT_NEAR(t.localScale().y, 1, 1e-3f);
}

TEST_F(TownTest, TheFocusRigTakesTheViewAndGivesItBack) {
  map->FocusToBuilding(*map->inn.get());
  EXPECT_EQ(map->buildFocusCam.get()->priority(), MapView::kFocusPriority);
  for (int i = 0; i < 120; ++i) vt::App::Step();
  EXPECT_EQ(vt::CameraRig::live(), map->buildFocusCam.get());
  map->ReleaseFocus();
  EXPECT_EQ(map->buildFocusCam.get()->priority(), MapView::kFocusIdlePriority);
  for (int i = 0; i < 120; ++i) vt::App::Step();
  EXPECT_EQ(vt::CameraRig::live(), map->virtualCamera.get());
}

TEST_F(TownTest, ClearRemovesTheMapAndItsListening) {
  map->Clear();
  EXPECT_EQ(MapView::Instance(), nullptr);
  vt::App::Step();
  EXPECT_EQ(vt::World::Instance().FindRoot(MapView::kTemplate), nullptr);
  // An hour passing after the map is gone reaches nobody (and crashes nothing).
  EventManager::Instance().PostEvent(GameEventType::HourPass);
}

}  // namespace
