// Scenario scripts: the text the scripted driver runs, one command per line.
//
//   # a comment
//   wait 1.5                 frames 10
//   tap UIPanelBag/btn_close tap-at 450 800       drag 100 800 700 800 0.4
//   key back                 expect PATH text "…" | visible | hidden
//   ad next complete|fail|close                    shot NAME     dump FILE     quit
//
// Parsing is separate from running so that a typo fails before the game starts,
// with the file and line named. Depends on nothing but the standard library.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vt::script {

enum class Op { Wait, Frames, Tap, TapAt, Drag, KeyBack, ExpectText, ExpectVisible, ExpectHidden, AdNext, Shot, Dump, Quit };

struct Command {
  Op op = Op::Quit;
  int line = 0;            // 1-based line in the script, for messages
  std::string path;        // Tap, Expect*
  std::string text;        // ExpectText: the expected text; AdNext: complete|fail|close; Shot/Dump: the name
  std::vector<float> numbers;  // Wait {s}, Frames {n}, TapAt {x, y}, Drag {x1, y1, x2, y2, s}
};

struct ParseResult {
  std::vector<Command> commands;
  std::string error;  // "file:line: what is wrong"; empty when the script parsed
  bool ok() const { return error.empty(); }
};

// Parses a whole script; `name` is used in messages only.
ParseResult Parse(const std::string& source, const std::string& name);

// Reads and parses a script file; a missing file is an error naming it.
ParseResult ParseFile(const std::string& path);

// The command's source form, for logs ("tap UIPanelBag/btn_close").
std::string Describe(const Command& command);

}  // namespace vt::script
