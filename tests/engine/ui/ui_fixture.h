// A small UI world for the engine/ui tests: a 540 × 960 output (a 900 × 1600
// canvas at 0.6 pixels per unit), one root canvas with a hit-tester, helpers
// to make elements and to press, move and release the pointer in canvas units
// through whole frames.
#pragma once

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/time/frame.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace vt::testing {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A root canvas (with a raycaster) at a sorting order.
  GameObject& MakeCanvas(const char* name, int sortingOrder = 0);
  // A fixed-size element with an Image centred at a canvas-space offset from
  // the parent's centre.
  GameObject& MakeBox(const char* name, GameObject& parent, Vec2 size, Vec2 pos = {0, 0});
  Button& MakeButton(const char* name, GameObject& parent, Vec2 size, Vec2 pos, int* clicks);

  // Pointer in canvas units; each call runs one frame.
  void Down(Vec2 canvasPos);
  void MoveTo(Vec2 canvasPos);
  void Up(Vec2 canvasPos);
  void Tap(Vec2 canvasPos);  // down and up within one frame
  void Frames(int n);

  GameObject* canvas = nullptr;

 private:
  void RunFrame();
  ui::PointerFrame next_;
};

}  // namespace vt::testing
