// Parsing of scenario scripts. See script.h for the language.
#include "engine/script/script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vt::script {
namespace {

// Splits a line into words; a word in double quotes may hold spaces and the
// escapes \" and \\.
bool Tokenize(const std::string& line, std::vector<std::string>& words, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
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
      if (!closed) {
        error = "unterminated quoted text";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word.push_back(line[i++]);
    }
    words.push_back(std::move(word));
  }
  return true;
}

bool ToNumber(const std::string& word, float& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  errno = 0;
  double value = std::strtod(word.c_str(), &end);
  if (errno != 0 || end != word.c_str() + word.size() || !std::isfinite(value)) return false;
  out = static_cast<float>(value);
  return true;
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
      if (!ToNumber(w[i], value)) return "'" + w[i] + "' is not a number";
      command.numbers.push_back(value);
    }
    if (command.op == Op::Frames && command.numbers[0] < 0) return "frames must not be negative";
    if (command.op == Op::Wait && command.numbers[0] < 0) return "wait must not be negative";
    // An hour of game time is far more than any scenario needs, and keeps the
    // counts well inside what the frame loop can take.
    if (command.op == Op::Frames && command.numbers[0] > kMaxFrames) return "frames is limited to 216000";
    if (command.op == Op::Wait && command.numbers[0] > kMaxSeconds) return "wait is limited to 3600 seconds";
    if (command.op == Op::Drag && (command.numbers[4] < 0 || command.numbers[4] > kMaxSeconds))
      return "a drag lasts 0 to 3600 seconds";
    return {};
  }
  if (head == "tap") {
    if (w.size() != 2) return "tap takes one path";
    command.op = Op::Tap;
    command.path = w[1];
    return {};
  }
  if (head == "key") {
    if (w.size() != 2 || w[1] != "back") return "the only key is 'key back'";
    command.op = Op::KeyBack;
    return {};
  }
  if (head == "expect") {
    if (w.size() == 4 && w[2] == "text") {
      command.op = Op::ExpectText;
      command.path = w[1];
      command.text = w[3];
      return {};
    }
    if (w.size() == 3 && (w[2] == "visible" || w[2] == "hidden")) {
      command.op = w[2] == "visible" ? Op::ExpectVisible : Op::ExpectHidden;
      command.path = w[1];
      return {};
    }
    return "expect takes PATH text \"...\", PATH visible or PATH hidden";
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
    return {};
  }
  if (head == "quit") {
    if (w.size() != 1) return "quit takes nothing";
    command.op = Op::Quit;
    return {};
  }
  return "unknown command '" + head + "'";
}

}  // namespace

ParseResult Parse(const std::string& source, const std::string& name) {
  ParseResult result;
  std::istringstream in(source);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::vector<std::string> words;
    std::string error;
    if (!Tokenize(line, words, error)) {
      result.error = name + ":" + std::to_string(number) + ": " + error;
      return result;
    }
    if (words.empty() || words[0].starts_with('#')) continue;
    Command command;
    command.line = number;
    error = ParseLine(words, command);
    if (!error.empty()) {
      result.error = name + ":" + std::to_string(number) + ": " + error;
      result.commands.clear();
      return result;
    }
    result.commands.push_back(std::move(command));
  }
  return result;
}

ParseResult ParseFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {{}, path + ": cannot open the script"};
  std::ostringstream text;
  text << file.rdbuf();
  return Parse(text.str(), path);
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
    case Op::TapAt: return "tap-at " + num(c.numbers[0]) + " " + num(c.numbers[1]);
    case Op::Drag:
      return "drag " + num(c.numbers[0]) + " " + num(c.numbers[1]) + " " + num(c.numbers[2]) + " " +
             num(c.numbers[3]) + " " + num(c.numbers[4]);
    case Op::KeyBack: return "key back";
    case Op::ExpectText: return "expect " + c.path + " text \"" + c.text + "\"";
    case Op::ExpectVisible: return "expect " + c.path + " visible";
    case Op::ExpectHidden: return "expect " + c.path + " hidden";
    case Op::AdNext: return "ad next " + c.text;
    case Op::Shot: return "shot " + c.text;
    case Op::Dump: return "dump " + c.text;
    case Op::Quit: return "quit";
  }
  return "?";
}

}  // namespace vt::script
