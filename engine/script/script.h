// Scenario scripts: the text the scripted driver runs, one command per line.
//
//   # a comment
//   wait 1.5                 frames 10
//   tap UIPanelBag/btn_close tap-if **/btn_ok        hold world/map/building_0 0.8
//   tap-at 450 800           drag 100 800 700 800 0.4
//   key back                 expect PATH text "…" | visible | hidden | width N | x N | y N
//                            (x, y: a UI element's anchored position; a world
//                            object's world position, where a camera rig is)
//   expect-log "text"        a line holding the text was logged after the
//                            line the previous expect-log matched (so a run of
//                            them checks an order)
//   expect-log-count "text" N   exactly N lines logged so far hold the text
//                            (0: none did), wherever they are
//   expect-file NAME contains "text"   the file NAME in the save folder holds
//                            the text (a record the game wrote, say)
//   expect-file NAME missing there is no file NAME in the save folder
//   ad next complete|fail|close                    shot NAME     dump FILE
//   lint                     quit
//
// A path is slash-separated object names from a root; one that starts with
// "**/" names the one active object whose path ends so, at any depth.
// Numbers are plain decimals ("1.5", "2e3"); frame counts are whole. Shot and
// dump names are single file names, so nothing is written outside the shots
// folder. A UTF-8 byte-order mark at the very start is skipped.
//
// Parsing is separate from running so that a typo fails before the game starts,
// with the file and line named. Depends on engine/core/result.h and the
// standard library.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace vt::script {

enum class Op {
  Wait, Frames, Tap, TapIf, Hold, TapAt, Drag, KeyBack,
  ExpectText, ExpectVisible, ExpectHidden, ExpectWidth, ExpectX, ExpectY, ExpectLog, ExpectLogCount, ExpectFile, ExpectNoFile, AdNext, Shot, Dump, Lint, Quit
};

struct Command {
  Op op = Op::Quit;
  int line = 0;            // 1-based line in the script, for messages
  std::string path;        // Tap, TapIf, Hold, Expect*; ExpectFile, ExpectNoFile: the file name
  std::string text;        // ExpectText, ExpectLog*, ExpectFile: the expected text; AdNext: complete|fail|close;
                           // Shot/Dump: the name
  std::vector<float> numbers;  // Wait {s}, Frames {n}, Hold {s}, TapAt {x, y}, Drag {x1, y1, x2, y2, s},
                               // ExpectWidth {w}, ExpectX {x}, ExpectY {y}, ExpectLogCount {n}
};

// Scripts are small text files; anything larger is not a script.
constexpr std::size_t kMaxScriptBytes = 1 << 20;

// Parses a whole script; `name` is used in messages only ("name:line: what").
Result<std::vector<Command>> Parse(const std::string& source, const std::string& name);

// Reads and parses a script file. A missing file, something that is not a
// regular file (a folder, /dev/zero) or a file over kMaxScriptBytes is an
// error naming it.
Result<std::vector<Command>> ParseFile(const std::string& path);

// Good when `name` is a plain file name that stays inside the shots folder;
// otherwise says what is wrong with it.
Result<> CheckOutputName(std::string_view name);

// The command's source form, for logs ("tap UIPanelBag/btn_close").
std::string Describe(const Command& command);

}  // namespace vt::script
