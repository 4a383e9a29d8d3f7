// Parsing of scenario scripts. See script.h for the language.
#include "engine/script/script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/platform/files.h"

namespace vt::script {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits a line into words; a word in double quotes may hold spaces and the
// escapes \" and \\. Answers an error text, empty when the line split.
std::string Tokenize(const std::string& line, std::vector<std::string>& words) {
  size_t i = 0;
  while (i < line.size()) {
    if (IsBlank(line[i])) {
      ++i;
      continue;
    }
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '\\' && i < line.size()) {
          word.push_back(line[i++]);
          continue;
        }
        if (c == '"') {
          closed = true;
          break;
        }
        word.push_back(c);
      }
      if (!closed) return "unterminated quoted text";
    } else {
      while (i < line.size() && !IsBlank(line[i])) word.push_back(line[i++]);
    }
    words.push_back(std::move(word));
  }
  return {};
}

// What a line must not hold: a byte-order mark past the start of the file (a
// pasted fragment), or control characters (a binary file, a stray NUL).
std::string CheckBytes(const std::string& line) {
  if (line.find(kBom) != std::string::npos) return "a byte-order mark in the middle of the script";
  for (unsigned char c : line) {
    if (c < 0x20 && c != '\t' && c != '\r') return "control character " + std::to_string(c) + " in the line";
  }
  return {};
}

// Plain decimals only: strtod would also take hex ("0x10"), "inf" and "nan",
// none of which a scenario means.
bool IsDecimal(const std::string& w) {
  size_t i = 0;
  if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
  size_t digits = 0;
  while (i < w.size() && std::isdigit(static_cast<unsigned char>(w[i]))) ++i, ++digits;
  if (i < w.size() && w[i] == '.') {
    ++i;
    while (i < w.size() && std::isdigit(static_cast<unsigned char>(w[i]))) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < w.size() && (w[i] == 'e' || w[i] == 'E')) {
    ++i;
    if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
    size_t exponent = 0;
    while (i < w.size() && std::isdigit(static_cast<unsigned char>(w[i]))) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == w.size();
}

std::string ToNumber(const std::string& word, float& out) {
  if (!IsDecimal(word)) return "'" + word + "' is not a decimal number";
  double value = std::strtod(word.c_str(), nullptr);
  // Huge values are refused by each command's own limit; held to what a float
  // can take first, since converting a larger double is undefined.
  out = static_cast<float>(std::clamp(value, -3.0e38, 3.0e38));
  return {};
}

constexpr float kMaxSeconds = 3600;
constexpr float kMaxFrames = 216000;

struct Shape {
  const char* word;
  Op op;
  int numbers;  // how many numeric arguments follow
};

constexpr Shape kNumeric[] = {
    {"wait", Op::Wait, 1}, {"frames", Op::Frames, 1}, {"tap-at", Op::TapAt, 2}, {"drag", Op::Drag, 5}};

// An hour of game time is far more than any scenario needs, and keeps the
// counts well inside what the frame loop can take.
std::string CheckLimits(const Command& c) {
  float first = c.numbers.empty() ? 0 : c.numbers[0];
  switch (c.op) {
    case Op::Frames:
      if (first < 0) return "frames must not be negative";
      if (first > kMaxFrames) return "frames is limited to 216000";
      if (first != std::floor(first)) return "frames takes a whole number";
      return {};
    case Op::Wait:
      if (first < 0) return "wait must not be negative";
      if (first > kMaxSeconds) return "wait is limited to 3600 seconds";
      return {};
    case Op::Drag:
      if (c.numbers[4] < 0 || c.numbers[4] > kMaxSeconds) return "a drag lasts 0 to 3600 seconds";
      return {};
    default: return {};
  }
}

// A path names objects from a root: no empty names, and "**" only as the
// whole first step with something after it.
std::string CheckPath(const std::string& path) {
  std::string_view rest = path;
  if (rest.starts_with("**/")) rest.remove_prefix(3);
  if (rest.empty()) return "'" + path + "' names no object";
  size_t start = 0;
  while (start <= rest.size()) {
    size_t end = rest.find('/', start);
    if (end == std::string_view::npos) end = rest.size();
    std::string_view step = rest.substr(start, end - start);
    if (step.empty()) return "'" + path + "' has an empty name between slashes";
    if (step.find("**") != std::string_view::npos) return "'" + path + "': ** may only start a path, as **/";
    start = end + 1;
  }
  return {};
}

std::string ParsePathCommand(const std::vector<std::string>& w, Command& command, Op op, size_t numbers) {
  const std::string& head = w[0];
  if (w.size() != 2 + numbers)
    return numbers == 0 ? head + " takes one path" : head + " takes a path and " + std::to_string(numbers) + " number(s)";
  command.op = op;
  command.path = w[1];
  if (std::string bad = CheckPath(command.path); !bad.empty()) return bad;
  for (size_t i = 2; i < w.size(); ++i) {
    float value = 0;
    if (std::string bad = ToNumber(w[i], value); !bad.empty()) return bad;
    command.numbers.push_back(value);
  }
  if (op == Op::Hold && (command.numbers[0] < 0 || command.numbers[0] > kMaxSeconds))
    return "a hold lasts 0 to 3600 seconds";
  return {};
}

std::string ParseExpect(const std::vector<std::string>& w, Command& command) {
  if (w.size() == 4 && w[2] == "text") {
    command.op = Op::ExpectText;
    command.text = w[3];
  } else if (w.size() == 3 && (w[2] == "visible" || w[2] == "hidden")) {
    command.op = w[2] == "visible" ? Op::ExpectVisible : Op::ExpectHidden;
  } else if (w.size() == 4 && (w[2] == "width" || w[2] == "x" || w[2] == "y")) {
    command.op = w[2] == "width" ? Op::ExpectWidth : w[2] == "x" ? Op::ExpectX : Op::ExpectY;
    float width = 0;
    if (std::string bad = ToNumber(w[3], width); !bad.empty()) return bad;
    command.numbers.push_back(width);
  } else {
    return "expect takes PATH text \"...\", PATH visible, PATH hidden, PATH width N, PATH x N or PATH y N";
  }
  command.path = w[1];
  return CheckPath(command.path);
}

std::string ParseLogCount(const std::vector<std::string>& w, Command& command) {
  if (w.size() != 3 || w[1].empty()) return "expect-log-count takes a text and a count";
  float count = 0;
  if (std::string bad = ToNumber(w[2], count); !bad.empty()) return bad;
  if (count < 0 || count != std::floor(count) || count > kMaxFrames)
    return "expect-log-count takes a whole count from 0";
  command.op = Op::ExpectLogCount;
  command.text = w[1];
  command.numbers.push_back(count);
  return {};
}

// A plain file name, so a script can read what the game wrote in its save
// folder and nothing outside it.
std::string ParseFileExpect(const std::vector<std::string>& w, Command& command) {
  const bool contains = w.size() == 4 && w[2] == "contains" && !w[3].empty();
  const bool missing = w.size() == 3 && w[2] == "missing";
  if (!contains && !missing) return "expect-file takes NAME contains \"...\" or NAME missing";
  if (!CheckOutputName(w[1])) return "expect-file: '" + w[1] + "' must be a plain file name inside the save folder";
  command.op = contains ? Op::ExpectFile : Op::ExpectNoFile;
  command.path = w[1];
  if (contains) command.text = w[3];
  return {};
}

// Parses one non-empty, non-comment line into `command`; returns an error text.
std::string ParseLine(const std::vector<std::string>& w, Command& command) {
  const std::string& head = w[0];
  for (const Shape& shape : kNumeric) {
    if (head != shape.word) continue;
    if (static_cast<int>(w.size()) != shape.numbers + 1)
      return head + " takes " + std::to_string(shape.numbers) + " number(s)";
    command.op = shape.op;
    for (size_t i = 1; i < w.size(); ++i) {
      float value = 0;
      if (std::string bad = ToNumber(w[i], value); !bad.empty()) return bad;
      command.numbers.push_back(value);
    }
    return CheckLimits(command);
  }
  if (head == "tap") return ParsePathCommand(w, command, Op::Tap, 0);
  if (head == "tap-if") return ParsePathCommand(w, command, Op::TapIf, 0);
  if (head == "hold") return ParsePathCommand(w, command, Op::Hold, 1);
  if (head == "expect") return ParseExpect(w, command);
  if (head == "expect-log") {
    if (w.size() != 2 || w[1].empty()) return "expect-log takes one text, in quotes when it holds spaces";
    command.op = Op::ExpectLog;
    command.text = w[1];
    return {};
  }
  if (head == "expect-log-count") return ParseLogCount(w, command);
  if (head == "expect-file") return ParseFileExpect(w, command);
  if (head == "key") {
    if (w.size() != 2 || w[1] != "back") return "the only key is 'key back'";
    command.op = Op::KeyBack;
    return {};
  }
  if (head == "ad") {
    if (w.size() != 3 || w[1] != "next" || (w[2] != "complete" && w[2] != "fail" && w[2] != "close"))
      return "ad takes 'next complete', 'next fail' or 'next close'";
    command.op = Op::AdNext;
    command.text = w[2];
    return {};
  }
  if (head == "shot" || head == "dump") {
    if (w.size() != 2) return head + " takes one name";
    command.op = head == "shot" ? Op::Shot : Op::Dump;
    command.text = w[1];
    Result<> name = CheckOutputName(command.text);
    return name ? std::string() : name.error();
  }
  if (head == "lint" || head == "quit") {
    if (w.size() != 1) return head + " takes nothing";
    command.op = head == "lint" ? Op::Lint : Op::Quit;
    return {};
  }
  return "unknown command '" + head + "'";
}

}  // namespace

Result<> CheckOutputName(std::string_view name) {
  if (name.empty()) return Fail("an empty name");
  // A leading dot covers "." and ".." and keeps hidden files out of the folder.
  if (name.front() == '.') return Fail("'" + std::string(name) + "' must not start with a dot");
  if (name.find_first_of("/\\") != std::string_view::npos)
    return Fail("'" + std::string(name) + "' must be a plain file name inside the shots folder");
  return Ok();
}

Result<std::vector<Command>> Parse(const std::string& source, const std::string& name) {
  std::string_view text = source;
  if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))
    return Fail(name + ": the script is UTF-16; save it as UTF-8");
  std::vector<Command> commands;
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    auto where = [&] { return name + ":" + std::to_string(number) + ": "; };
    if (std::string bad = CheckBytes(line); !bad.empty()) return Fail(where() + bad);
    std::vector<std::string> words;
    if (std::string bad = Tokenize(line, words); !bad.empty()) return Fail(where() + bad);
    if (words.empty() || words[0].starts_with('#')) continue;
    Command command;
    command.line = number;
    if (std::string bad = ParseLine(words, command); !bad.empty()) return Fail(where() + bad);
    commands.push_back(std::move(command));
  }
  // An empty script runs nothing and passes, which hides a wrong file name or
  // a script that lost its body.
  if (commands.empty()) return Fail(name + ": the script has no command");
  return commands;
}

Result<std::vector<Command>> ParseFile(const std::string& path) {
  // The one whole-file reader refuses folders, devices and pipes (/dev/zero
  // would never end) and anything over the bound.
  Result<std::string> bytes = ReadWholeFile(path, kMaxScriptBytes);
  if (!bytes) return bytes.error_only();
  return Parse(*bytes, path);
}

std::string Describe(const Command& c) {
  auto num = [](float v) {
    std::ostringstream s;
    s << v;
    return s.str();
  };
  switch (c.op) {
    case Op::Wait: return "wait " + num(c.numbers[0]);
    case Op::Frames: return "frames " + num(c.numbers[0]);
    case Op::Tap: return "tap " + c.path;
    case Op::TapIf: return "tap-if " + c.path;
    case Op::Hold: return "hold " + c.path + " " + num(c.numbers[0]);
    case Op::TapAt: return "tap-at " + num(c.numbers[0]) + " " + num(c.numbers[1]);
    case Op::Drag:
      return "drag " + num(c.numbers[0]) + " " + num(c.numbers[1]) + " " + num(c.numbers[2]) + " " +
             num(c.numbers[3]) + " " + num(c.numbers[4]);
    case Op::KeyBack: return "key back";
    case Op::ExpectText: return "expect " + c.path + " text \"" + c.text + "\"";
    case Op::ExpectVisible: return "expect " + c.path + " visible";
    case Op::ExpectHidden: return "expect " + c.path + " hidden";
    case Op::ExpectWidth: return "expect " + c.path + " width " + num(c.numbers[0]);
    case Op::ExpectX: return "expect " + c.path + " x " + num(c.numbers[0]);
    case Op::ExpectY: return "expect " + c.path + " y " + num(c.numbers[0]);
    case Op::ExpectLog: return "expect-log \"" + c.text + "\"";
    case Op::ExpectLogCount: return "expect-log-count \"" + c.text + "\" " + num(c.numbers[0]);
    case Op::ExpectFile: return "expect-file " + c.path + " contains \"" + c.text + "\"";
    case Op::ExpectNoFile: return "expect-file " + c.path + " missing";
    case Op::AdNext: return "ad next " + c.text;
    case Op::Shot: return "shot " + c.text;
    case Op::Dump: return "dump " + c.text;
    case Op::Lint: return "lint";
    case Op::Quit: return "quit";
  }
  return "?";
}

}  // namespace vt::script
