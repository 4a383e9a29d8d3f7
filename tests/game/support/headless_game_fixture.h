// The start-up the headless game tests share: a fresh save folder under
// /tmp, the app with no window and a silent sound driver, and then the
// shipped configuration, the texts, the save records in that folder, a fresh
// event bus and an empty template list. A fixture holds one HeadlessGame,
// starts it in SetUp (under ASSERT_NO_FATAL_FAILURE) and stops it in
// TearDown, which puts every game singleton back and removes the folder.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/time/routines.h"

namespace vt {
class GameObject;
}

// A folder of its own under /tmp for one test, removed with everything in it
// by Remove or when it goes.
class TempFolder {
 public:
  TempFolder() = default;
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() { Remove(); }

  // Makes /tmp/vt_<name>_XXXXXX; fails the test when it cannot.
  void Make(const std::string& name);
  void Remove();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct HeadlessGameSetup {
  // Part of the save folder's name, to tell the tests' leftovers apart.
  std::string name = "game";
  uint64_t seed = 1;
  // The surface in pixels; 0 keeps the app's own (540 x 960).
  int width = 0;
  int height = 0;
  // The system language, where a setting follows it.
  std::vector<std::string> locales = {"en_US"};
  vt::log::Level logLevel = vt::log::Level::Error;
  // Writes into the save folder before the app starts (records to resume).
  std::function<void(const std::string& folder)> prepareFolder;
};

class HeadlessGame {
 public:
  // The save folder and the app on it, with motion on and the world empty.
  void StartApp(const HeadlessGameSetup& setup);
  // The game's data over the started app: the shipped Config.data, the
  // texts in `language` ("en", "zh"; empty leaves them as they are), the
  // save records in the folder, the asset manager, the bus and no templates.
  void LoadGame(const std::string& language = "en");
  // Both of the above.
  void Start(const HeadlessGameSetup& setup, const std::string& language = "en");
  // Clears the world and every game singleton, shuts the app down and
  // removes the folder. Safe after a start that failed half-way.
  void Stop();

  const std::string& folder() const { return folder_.path(); }

 private:
  TempFolder folder_;
  // The level before StartApp, put back by Stop.
  std::optional<vt::log::Level> saved_log_level_;
};

// Steps frames until the routine has ended, at most maxFrames; whether it did.
bool RunToEnd(vt::Routine routine, int maxFrames = 600);

// A press and a release at a screen point, a frame each, as a finger would.
void TapScreen(vt::Vec2 screenPoint);
// Taps the element where a finger would; fails the test (and taps nothing)
// when the tap would not reach it.
void TapElement(vt::GameObject& target);
// Draws the screen and saves it as <build>/shots/<folder>/<name>.png.
std::string SaveShot(const std::string& folder, const std::string& name);

// Forces the text language ("zh" or "en") and settles it now, as a shown
// text would.
void SetTestLanguage(const std::string& lang);
