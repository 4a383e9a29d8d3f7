// A headless run inside the trash bin for the scene and panel tests: the
// shipped configuration and texts, a fresh run record, the panel manager
// with the in-game panels fetched, the sound manager, and the trash-bin view
// made by its own loading (TrashBinView::LoadViewAsset). A flow stand-in
// marks the run dead on GameOver (registered first, as the flow's own handler
// is), so the scene sees what it sees in the game. Frames step a fixed 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/args.h"
#include "game/core/event_manager.h"
#include "game/core/game_types.h"
#include "tests/game/support/headless_game_fixture.h"

class TrashBinView;
class UIPanelTrashBin;

class TrashSceneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void SetLanguage(const std::string& lang);
  // Starts a visit (what the bin's building does) and answers the panel.
  UIPanelTrashBin& StartVisit();
  void Seconds(double s);
  // Taps the one active UI element whose path ends with path, as a finger
  // would; fails the test when the tap would not reach it.
  void Tap(const std::string& path);
  // Whether an active UI element's path ends with path.
  bool Showing(const std::string& path) const;
  void Frames(int n);

  // Objects under item_root named name (the items' template keys, or
  // "genIndicator"), destroyed ones not counted.
  int CountUnderItemRoot(const std::string& name) const;
  // Items (everything that is not an indicator) under item_root.
  int CountItems() const;

  // Records every post of the given events, with the game time of the post.
  void Record(std::vector<GameEventType> types);
  std::vector<GameEventType> posted;
  std::vector<double> posted_at;
  int CountPosted(GameEventType type) const;

  // Draws the screen and saves it as <build>/shots/trash/<name>.png.
  std::string Shot(const std::string& name);

  TrashBinView* view = nullptr;

 private:
  HeadlessGame game_;
  std::vector<EventManager::Subscription> recorders_;
};
