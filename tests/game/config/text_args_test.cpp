// The argument counts the exporter holds texts to (text_args.h) against the
// GetText calls in the game's sources: a call that passes a key more or fewer
// arguments than the list says, or takes its key from a column the list does
// not know, fails here, so the list cannot drift from the code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <set>

#include "game/config/required_text_keys.h"
#include "game/config/table_schema.h"
#include "game/config/text_args.h"

namespace {

// What the note on i18nText's own lookup names: its key is a fixed label's,
// checked where the labels are made (FindLabelKeys).
constexpr std::string_view kLabelKeys = "i18nText.i18nKey";

// One call of GetText as written in a source file.
struct Call {
  int line = 0;
  std::string key;                 // the literal key, or empty when the key is an expression
  std::optional<int> args;         // nothing when the arguments are not a brace list
  std::optional<std::string> column;  // "Table.column" from a "text key from" comment
};

std::string Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return std::string(text);
}

// Splits `text` at the commas outside brackets and string literals; answers
// the pieces and where the closing bracket that ends the list is (npos when
// it never closes).
std::vector<std::string> SplitTopLevel(std::string_view text, size_t& end) {
  std::vector<std::string> pieces;
  std::string current;
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      const size_t close = text.find(c, i + 1);  // the keys and arguments here hold no escaped quotes
      if (close == std::string_view::npos) break;
      current += text.substr(i, close - i + 1);
      i = close;
      continue;
    }
    if (c == '(' || c == '{' || c == '[') ++depth;
    if (c == ')' || c == '}' || c == ']') {
      if (depth == 0) {
        pieces.push_back(Trim(current));
        end = i;
        return pieces;
      }
      --depth;
    }
    if (c == ',' && depth == 0) {
      pieces.push_back(Trim(current));
      current.clear();
      continue;
    }
    current += c;
  }
  end = std::string_view::npos;
  return pieces;
}

// The number of values in a brace list "{a, f(b, c)}", or nothing when
// `argument` is not one (a variable the reader cannot count).
std::optional<int> BraceListSize(std::string argument) {
  for (std::string_view prefix : {"vt::Args", "Args"}) {
    if (argument.starts_with(prefix)) argument = Trim(std::string_view(argument).substr(prefix.size()));
  }
  if (argument.size() < 2 || argument.front() != '{' || argument.back() != '}') return std::nullopt;
  size_t end = 0;
  const std::vector<std::string> values = SplitTopLevel(std::string_view(argument).substr(1), end);
  if (values.size() == 1 && values[0].empty()) return 0;
  return static_cast<int>(values.size());
}

// Every call `x.GetText(...)` or `x->GetText(...)` in `source`; the
// declaration and definition are not calls and are skipped.
std::vector<Call> FindCalls(const std::string& source) {
  static const std::regex kColumnNote(R"(text key from (\w+\.\w+))");
  std::vector<Call> calls;
  for (size_t at = source.find("GetText("); at != std::string::npos; at = source.find("GetText(", at + 1)) {
    const bool member_call = at > 0 && (source[at - 1] == '.' || (at > 1 && source.compare(at - 2, 2, "->") == 0));
    if (!member_call) continue;
    Call call;
    call.line = 1 + static_cast<int>(std::count(source.begin(), source.begin() + static_cast<long>(at), '\n'));
    size_t end = 0;
    const std::vector<std::string> parts = SplitTopLevel(std::string_view(source).substr(at + 8), end);
    if (parts.empty()) continue;
    const std::string& key = parts[0];
    if (key.size() >= 2 && key.front() == '"' && key.back() == '"') call.key = key.substr(1, key.size() - 2);
    call.args = parts.size() == 1 ? std::optional<int>(0) : BraceListSize(parts[1]);
    // The note sits on the call's line or the line above it.
    const size_t line_start = source.rfind('\n', at);
    const size_t above_start = line_start == std::string::npos ? 0 : source.rfind('\n', line_start - 1);
    const size_t from = above_start == std::string::npos ? 0 : above_start;
    const std::string lines = source.substr(from, source.find('\n', at) - from);
    std::smatch match;
    if (std::regex_search(lines, match, kColumnNote)) call.column = match[1].str();
    calls.push_back(call);
  }
  return calls;
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

const TextColumnArgCount* ColumnEntry(const std::string& name) {
  for (const TextColumnArgCount& entry : kTextColumnArgCounts) {
    if (std::string(entry.table) + "." + std::string(entry.column) == name) return &entry;
  }
  return nullptr;
}

TEST(TextArgsTest, CallReaderCountsArguments) {
  struct Case {
    const char* source;
    const char* key;
    std::optional<int> args;
    std::optional<std::string> column;
  };
  const Case cases[] = {
      {R"(t.GetText("a.b"))", "a.b", 0, {}},
      {R"(t.GetText("a.b", {}))", "a.b", 0, {}},
      {R"(t->GetText("a.b", {x, f(y, z), "p, q"}))", "a.b", 3, {}},
      {"t.GetText(\"a.b\",\n    vt::Args{std::any(1), g({2, 3})})", "a.b", 2, {}},
      {R"(t.GetText("a.b", args))", "a.b", std::nullopt, {}},
      {"// text key from BagItemCfg.name\nt.GetText(row.name)", "", 0, "BagItemCfg.name"},
      {"t.GetText(row.desc, {n});  // text key from BagItemSpecialDescCfg.desc", "", 1, "BagItemSpecialDescCfg.desc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const std::vector<Call> calls = FindCalls(c.source);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].key, c.key);
    EXPECT_EQ(calls[0].args, c.args);
    EXPECT_EQ(calls[0].column, c.column);
  }
  EXPECT_TRUE(FindCalls("std::string i18nDataManager::GetText(const std::string& key) const {").empty());
  EXPECT_TRUE(FindCalls("  std::string GetText(const std::string& key) const;").empty());
}

bool FilledPerRow(const std::string& name) {
  for (const TextColumnName& entry : kTextColumnsFilledPerRow) {
    if (std::string(entry.table) + "." + std::string(entry.column) == name) return true;
  }
  return false;
}

TEST(TextArgsTest, EveryGetTextCallMatchesTheArgumentList) {
  const std::set<std::string_view> required(std::begin(kRequiredTextKeys), std::end(kRequiredTextKeys));
  const std::filesystem::path root = std::filesystem::path(VT_SOURCE_DIR) / "game";
  int seen = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const auto extension = entry.path().extension();
    if (extension != ".cpp" && extension != ".h") continue;
    for (const Call& call : FindCalls(ReadAll(entry.path()))) {
      ++seen;
      const std::string where = std::filesystem::relative(entry.path(), VT_SOURCE_DIR).string() + ":" +
                                std::to_string(call.line);
      SCOPED_TRACE(where);
      if (call.column && FilledPerRow(*call.column)) continue;  // each row's holes are checked by the exporter
      ASSERT_TRUE(call.args.has_value()) << "pass the arguments as a brace list so they can be counted";
      if (!call.key.empty()) {
        EXPECT_TRUE(required.count(call.key)) << "add \"" << call.key << "\" to required_text_keys.h";
        EXPECT_EQ(*call.args, TextArgCountFor(call.key))
            << "\"" << call.key << "\" is passed " << *call.args << " arguments; set its count in text_args.h";
        continue;
      }
      ASSERT_TRUE(call.column.has_value())
          << "the key is an expression; name the column it comes from (\"// text key from Table.column\")";
      if (*call.column == kLabelKeys) {
        EXPECT_EQ(*call.args, 0) << "a fixed label's text takes no arguments";
        continue;
      }
      const TextColumnArgCount* column = ColumnEntry(*call.column);
      ASSERT_NE(column, nullptr) << *call.column << " is not in kTextColumnArgCounts";
      EXPECT_EQ(*call.args, column->count) << *call.column << " is passed " << *call.args << " arguments";
    }
  }
  // The game has calls; finding none would mean the reader is broken, not the code clean.
  EXPECT_GE(seen, 3);
}

// Fixed labels (i18nText) get their keys where the layout makes them: as the
// first argument of i18nText's constructor or the second of the AddText…
// helpers. Keys written out there must be required keys too, and must not
// be texts the code fills with arguments.
std::vector<std::pair<int, std::string>> FindLabelKeys(const std::string& source) {
  static const std::regex kMaker(R"((i18nText>\(|AddText\w*\())");
  std::vector<std::pair<int, std::string>> keys;
  for (auto it = std::sregex_iterator(source.begin(), source.end(), kMaker); it != std::sregex_iterator(); ++it) {
    const size_t at = static_cast<size_t>(it->position() + it->length());
    const size_t position = it->str().starts_with("i18nText") ? 0 : 1;
    size_t end = 0;
    const std::vector<std::string> parts = SplitTopLevel(std::string_view(source).substr(at), end);
    if (parts.size() <= position) continue;
    const std::string& key = parts[position];
    if (key.size() < 2 || key.front() != '"' || key.back() != '"') continue;  // a declaration, or a key passed on
    const int line = 1 + static_cast<int>(std::count(source.begin(), source.begin() + static_cast<long>(at), '\n'));
    keys.emplace_back(line, key.substr(1, key.size() - 2));
  }
  return keys;
}

TEST(TextArgsTest, FixedLabelKeysAreRequiredAndTakeNoArguments) {
  EXPECT_EQ(FindLabelKeys(R"(x.AddComponent<i18nText>("a.b"); AddTextButton(root, "c.d", {.name = "btn", .sprite = "s"});)"),
            (std::vector<std::pair<int, std::string>>{{1, "a.b"}, {1, "c.d"}}));
  EXPECT_TRUE(FindLabelKeys("vt::Label& AddTextLabel(vt::GameObject& parent, const char* key);").empty());

  const std::set<std::string_view> required(std::begin(kRequiredTextKeys), std::end(kRequiredTextKeys));
  const std::filesystem::path root = std::filesystem::path(VT_SOURCE_DIR) / "game";
  int seen = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const auto extension = entry.path().extension();
    if (extension != ".cpp" && extension != ".h") continue;
    for (const auto& [line, key] : FindLabelKeys(ReadAll(entry.path()))) {
      ++seen;
      SCOPED_TRACE(std::filesystem::relative(entry.path(), VT_SOURCE_DIR).string() + ":" + std::to_string(line));
      EXPECT_TRUE(required.count(key)) << "add \"" << key << "\" to required_text_keys.h";
      EXPECT_EQ(TextArgCountFor(key), 0) << "\"" << key << "\" has holes; a fixed label cannot fill them";
    }
  }
  EXPECT_GE(seen, 3) << "the reader found no fixed labels; it is broken, not the code clean";
}

TEST(TextArgsTest, TheListsNameRealKeysAndColumns) {
  const std::set<std::string_view> required(std::begin(kRequiredTextKeys), std::end(kRequiredTextKeys));
  std::set<std::string_view> listed;
  for (const TextArgCount& entry : kTextArgCounts) {
    SCOPED_TRACE(std::string(entry.key));
    EXPECT_TRUE(required.count(entry.key)) << "a key the code formats must be a required text key";
    EXPECT_TRUE(listed.insert(entry.key).second) << "listed twice";
    EXPECT_GT(entry.count, 0) << "a key passed no arguments needs no entry";
  }
  for (const TextColumnArgCount& entry : kTextColumnArgCounts) {
    SCOPED_TRACE(std::string(entry.table) + "." + std::string(entry.column));
    bool found = false;
    ForEachTable([&](auto schema) {
      using Schema = decltype(schema);
      if (Schema::kName != entry.table) return;
      for (const auto& column : Schema::kColumns) {
        found = found || (column.name == entry.column && column.kind == CellKind::String);
      }
    });
    EXPECT_TRUE(found) << "names no string column of a table";
  }
}

}  // namespace
