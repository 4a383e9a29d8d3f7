// The town tests' world: a headless 900 x 1600 screen with the configuration
// loaded, a run record, the town's templates and one of each town object
// (MapCam, Daylight Filter, WeatherFilter, MapView), as the run loading makes
// them. Taps and drags go through the real event system and camera phase.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "tests/game/support/headless_game_fixture.h"

class MapView;
class DaylightFilter;
class WeatherFilter;

class TownTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Canvas units (900 wide) to screen pixels and back through the main camera.
  static vt::Vec2 Screen(vt::Vec2 canvas);
  static vt::Vec2 WorldUnder(vt::Vec2 canvas);
  // A press at `from`, moves through `path` (one frame each), release at the last point.
  void Drag(vt::Vec2 from, const std::vector<vt::Vec2>& path);
  void TapCanvas(vt::Vec2 canvas);
  // Taps a building where the player sees it (the view moved there first).
  void TapBuilding(const std::string& name);
  // Log lines written since SetUp that hold `text`.
  int Logged(const std::string& text) const;
  vt::Vec2 RigPosition() const;
  vt::Vec2 CameraPosition() const;

  MapView* map = nullptr;
  DaylightFilter* daylight = nullptr;
  WeatherFilter* weather = nullptr;

 private:
  HeadlessGame game_;
  std::vector<std::string> lines_;
  int listener_ = -1;
};
