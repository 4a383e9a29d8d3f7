// The scripted driver: runs a parsed scenario against the live game, headless,
// one fixed-step frame at a time. Taps go through real hit-testing (the pointer
// is injected into vt::Input and the UI event system decides what it hits), so
// a scenario fails when a player's tap would not reach the element.
//
// Paths are slash-separated object names from a root: "UIPanelBag/btn_close"
// for UI, "MapView/library" for world objects (tapped at their position through
// the main camera). "**/btn_sleep" names the one active object whose path ends
// so, at any depth, so a scenario survives a change of nesting. Canvas
// coordinates (tap-at, drag) have their origin at the lower-left corner of the
// canvas, y up, 900 units wide.
//
// Seen, for `expect PATH visible|hidden` and `tap-if`: a UI element is seen
// when the inspector calls it visible (active, not transparent, not collapsed,
// on the canvas, not clipped away); a world object when it is active, its
// position is on screen and no UI element lies over that point.
//
// Depends on: script.h, engine/app, engine/ui/inspect.h, engine/ui/lint.h,
// engine/camera, engine/physics, engine/platform.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/result.h"
#include "engine/script/script.h"

namespace vt {
class GameObject;
}

namespace vt::script {

struct DriverConfig {
  std::string shotsFolder = ".";  // where shot and dump write
  std::string saveFolder = ".";   // where expect-file reads: the game's writable folder
  // What "ad next complete|fail|close" tells the offline ad provider; unset:
  // the command is logged and ignored.
  std::function<void(const std::string&)> adNext;
};

// The object a script path names. A plain path finds the object whether it
// is active or not. A "**/" path finds the one active object whose path ends
// with the rest (index steps such as "content/3" work as in GameObject::Find);
// when none is active but some inactive one matches, that one, so it reads as
// hidden. Answers nullptr when nothing matches; fails when several active
// objects match, listing them.
Result<GameObject*> FindObject(std::string_view path);

// Whether a person sees the object now (the rule of `expect visible`); the
// error says why not. The bots read the screen with it.
Result<> CheckSeen(GameObject& obj);

class Driver {
 public:
  // Starts keeping every line the log writes, for expect-log: make the driver
  // before the scene whose lines a script checks.
  Driver(std::vector<Command> commands, DriverConfig config);
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Runs the script to its end or its first failure. Returns 0 when every
  // command succeeded (quit included), 1 otherwise; failures are logged with the
  // script line, what was expected and what was found.
  int Run();

  // Runs one command as Run would, for callers that build their commands as
  // they go (the bots): true when it succeeded.
  bool RunCommand(const Command& c) { return Execute(c); }

  // The first failure's message, empty when none.
  const std::string& failure() const { return failure_; }

 private:
  bool Execute(const Command& c);
  bool Fail(const Command& c, const std::string& message);
  Result<GameObject*> Target(const Command& c);
  bool Tap(const Command& c);
  static void LogTap(const std::string& path, Vec2 at);
  bool TapIf(const Command& c);
  bool Hold(const Command& c);
  bool Press(Vec2 screen, double holdSeconds = 0);
  bool Drag(const Command& c);
  bool Expect(const Command& c);
  bool ExpectMeasure(const Command& c);  // width or x
  bool ExpectLog(const Command& c);
  bool ExpectLogCount(const Command& c);
  bool ExpectFile(const Command& c);
  bool Lint(const Command& c);
  bool Shot(const Command& c);
  bool Dump(const Command& c);

  std::vector<Command> commands_;
  DriverConfig config_;
  std::string failure_;
  // The lines logged since the driver was made ("channel: message"); the log
  // may be written from worker threads, so they sit behind a lock.
  struct LogLines;
  std::shared_ptr<LogLines> log_lines_;
  int log_listener_ = 0;
  // Where the next expect-log starts looking: just past the last match.
  size_t log_cursor_ = 0;
};

}  // namespace vt::script
