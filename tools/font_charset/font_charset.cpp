// Gathering the texts the game can draw and the characters they need. See
// font_charset.h.
#include "tools/font_charset/font_charset.h"

#include <algorithm>
#include <set>
#include <type_traits>

#include "engine/core/utf8.h"
#include "engine/platform/files.h"
#include "game/config/config_manager.h"
#include "game/config/table_schema.h"

namespace font_charset {
namespace {

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}


// Walks one C++ source the way the compiler reads its tokens, just far enough
// to tell literals from comments, digit separators and raw strings.
class LiteralScanner {
 public:
  // Keeps a reference and a view, not copies, so name and source must outlive the scanner. Run
  // moves the result out, so one scanner serves one run.
  LiteralScanner(const std::string& name, std::string_view source) : name_(name), src_(source) {}

  std::vector<ShownText> Run() {
    while (i_ < src_.size()) Step();
    return std::move(found_);
  }

 private:
  // Each branch moves i_ forward, which is what ends Run. Whatever passes over a newline must add
  // it to line_; the // branch stops before it and leaves the counting to the first branch.
  void Step() {
    const char c = src_[i_];
    if (c == '\n') {
      ++line_;
      ++i_;
    } else if (src_.substr(i_, 2) == "//") {
      while (i_ < src_.size() && src_[i_] != '\n') ++i_;
    } else if (src_.substr(i_, 2) == "/*") {
      SkipBlockComment();
    } else if (c == '"') {
      const std::string_view prefix = WordBefore();
      const bool raw = prefix == "R" || prefix == "u8R" || prefix == "uR" || prefix == "UR" || prefix == "LR";
      raw ? ReadRaw() : ReadQuoted('"');
    } else if (c == '\'') {
      // 1'000'000: inside a number the quote only separates digits.
      const std::string_view prefix = WordBefore();
      // In 1'000'000 the words before the quotes are 1 and 000, both starting with a digit, so the
      // quotes are stepped over. In U'字' the word is U, so a literal is read.
      if (!prefix.empty() && IsDigit(prefix.front())) {
        ++i_;
      } else {
        ReadQuoted('\'');
      }
    } else {
      if (IsWordChar(c) && (i_ == 0 || !IsWordChar(src_[i_ - 1]))) word_start_ = i_;
      ++i_;
    }
  }

  // The identifier or number that ends right before the current character.
  std::string_view WordBefore() const {
    // word_start_ still points at an older word unless a word character stands right before i_;
    // without this test the quote in 1 + 'x' would be taken for a digit separator.
    if (i_ == 0 || !IsWordChar(src_[i_ - 1])) return {};
    return src_.substr(word_start_, i_ - word_start_);
  }

  void SkipBlockComment() {
    const size_t end = src_.find("*/", i_ + 2);
    const size_t stop = end == std::string_view::npos ? src_.size() : end + 2;
    line_ += static_cast<int>(std::count(src_.begin() + i_, src_.begin() + stop, '\n'));
    i_ = stop;
  }

  void ReadQuoted(char quote) {
    const int line = line_;
    std::string text;
    ++i_;
    while (i_ < src_.size() && src_[i_] != quote) {
      if (src_[i_] == '\n') break;  // unterminated: the compiler says so, not us
      if (src_[i_] == '\\') {
        ReadEscape(text);
        continue;
      }
      text += src_[i_++];
    }
    if (i_ < src_.size() && src_[i_] == quote) ++i_;
    Found(line, std::move(text));
  }

  // At a backslash inside a literal: appends what the escape stands for.
  void ReadEscape(std::string& text) {
    ++i_;
    if (i_ >= src_.size()) return;
    const char c = src_[i_++];
    switch (c) {
      case '\n': ++line_; return;  // a line continuation
      case 'n': text += '\n'; return;
      case 't': text += '\t'; return;
      case 'r': text += '\r'; return;
      case 'a': text += '\a'; return;
      case 'b': text += '\b'; return;
      case 'f': text += '\f'; return;
      case 'v': text += '\v'; return;
      case 'x': text += static_cast<char>(ReadNumber(16, 8) & 0xFF); return;
      case 'u': vt::AppendUtf8(text, ReadNumber(16, 4)); return;
      case 'U': vt::AppendUtf8(text, ReadNumber(16, 8)); return;
      default: break;
    }
    if (c >= '0' && c <= '7') {
      // The first octal digit is already consumed, so step back and let ReadNumber take it: \101
      // is 64 + 0 + 1 = 65, the letter A.
      --i_;
      text += static_cast<char>(ReadNumber(8, 3) & 0xFF);
      return;
    }
    text += c;  // \\ \" \' \?
  }

  // Stops early at the first character that is no digit of the base, answering 0 if there was
  // none. Eight hex digits just fit 32 bits, so value cannot overflow.
  uint32_t ReadNumber(int base, int maxDigits) {
    uint32_t value = 0;
    for (int n = 0; n < maxDigits && i_ < src_.size(); ++n) {
      const int digit = HexValue(src_[i_]);
      if (digit < 0 || digit >= base) break;
      value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
      ++i_;
    }
    return value;
  }

  // R"delim( ... )delim": nothing inside is an escape.
  void ReadRaw() {
    const int line = line_;
    const size_t open = src_.find('(', i_);
    if (open == std::string_view::npos) {
      i_ = src_.size();
      return;
    }
    // i_ is at the opening quote, so the delimiter lies between it and the parenthesis. For R"x(a
    // ")" b)x" close is )x", and the )" inside does not end the text.
    const std::string close = ")" + std::string(src_.substr(i_ + 1, open - i_ - 1)) + "\"";
    const size_t end = src_.find(close, open);
    const size_t stop = end == std::string_view::npos ? src_.size() : end;
    std::string text(src_.substr(open + 1, stop - open - 1));
    line_ += static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    i_ = std::min(src_.size(), stop + close.size());
    Found(line, std::move(text));
  }

  void Found(int line, std::string text) {
    if (text.empty()) return;
    found_.push_back({name_ + ":" + std::to_string(line), std::move(text)});
  }

  const std::string& name_;
  std::string_view src_;
  size_t i_ = 0;
  size_t word_start_ = 0;
  int line_ = 1;
  std::vector<ShownText> found_;
};

template <class Schema>
void AddTableTexts(std::vector<ShownText>& out) {
  using Record = typename Schema::RecordType;
  const auto add = [&](const Record& record) {
    const std::string key = KeyText<Schema>(record);
    for (const Column<Record>& column : Schema::kColumns) {
      if (column.kind != CellKind::String) continue;
      std::string where(Schema::kName);
      if (!key.empty()) where += " " + key;
      where += " " + std::string(column.name);
      out.push_back({std::move(where), record.*column.str});
    }
  };
  const auto& manager = Schema::Manager::Instance();
  // A schema whose kKey is declared as nullptr_t is read through List(), the others through the
  // entries of Dict(). With if constexpr only the matching call is compiled for a schema.
  if constexpr (std::is_same_v<decltype(Schema::kKey), const std::nullptr_t>) {
    for (const Record& record : manager.List()) add(record);
  } else {
    for (const auto& entry : manager.Dict()) add(entry.second);
  }
}

std::string RelativeName(const std::filesystem::path& file, const std::filesystem::path& root) {
  std::error_code ec;
  std::filesystem::path relative = std::filesystem::relative(file, root, ec);
  // Falls back to the full path when there is none relative to root. Forward slashes on every
  // platform let callers compare names with "game/".
  if (ec || relative.empty()) return file.generic_string();
  return relative.generic_string();
}

}  // namespace

// Reads what the managers hold at the moment, so it belongs between LoadConfig and ResetAll, as in
// GatherTexts.
std::vector<ShownText> ConfigTexts() {
  std::vector<ShownText> out;
  ForEachTable([&](auto schema) { AddTableTexts<decltype(schema)>(out); });
  return out;
}

std::vector<ShownText> SourceLiterals(const std::string& name, std::string_view source) {
  return LiteralScanner(name, source).Run();
}

std::vector<std::filesystem::path> SourceFiles(const std::vector<std::filesystem::path>& folders) {
  std::vector<std::filesystem::path> files;
  for (const std::filesystem::path& folder : folders) {
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string extension = it->path().extension().string();
      if (it->is_regular_file() && (extension == ".cpp" || extension == ".h")) files.push_back(it->path());
    }
  }
  // Directory order is unspecified; sorting makes the order of the texts, and so the place
  // FindMissing names for a character, the same on each run.
  std::sort(files.begin(), files.end());
  return files;
}

vt::Result<std::vector<ShownText>> GatherTexts(const Inputs& inputs) {
  vt::Result<> loaded = ConfigManager::LoadConfig(inputs.configData);
  if (!loaded) return loaded.error_only();
  std::vector<ShownText> texts = ConfigTexts();
  ConfigManager::ResetAll();
  if (texts.empty()) return vt::Fail(inputs.configData + ": holds no text at all");
  for (const std::filesystem::path& folder : inputs.codeFolders) {
    // SourceFiles would pass over a missing folder without a word and its characters would go
    // unnoticed, hence the check beforehand.
    if (!std::filesystem::is_directory(folder)) return vt::Fail(folder.string() + ": no such code folder");
  }
  for (const std::filesystem::path& file : SourceFiles(inputs.codeFolders)) {
    vt::Result<std::string> source = vt::ReadWholeFile(file.string());
    if (!source) return source.error_only();
    std::vector<ShownText> literals = SourceLiterals(RelativeName(file, inputs.root), *source);
    texts.insert(texts.end(), literals.begin(), literals.end());
  }
  for (const std::filesystem::path& file : inputs.textFiles) {
    vt::Result<std::string> text = vt::ReadWholeFile(file.string());
    if (!text) return text.error_only();
    texts.push_back({RelativeName(file, inputs.root), std::move(*text)});
  }
  return texts;
}

std::vector<uint32_t> Codepoints(std::string_view utf8) {
  std::vector<uint32_t> out;
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(utf8[k]); };
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = byte(i);
    // The lead byte tells how many continuation bytes follow: leading bits 110 mean one, 1110 two,
    // 11110 three. A stray continuation byte or any other value gives -1 and is skipped alone.
    const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) {
      ++i;
      continue;
    }
    // The mask keeps the lead's payload bits. 金 is E9 87 91: the lead gives 9, the next byte makes
    // it 0x247, the last 0x91D1.
    uint32_t cp = extra == 0 ? c : c & (0x3Fu >> extra);
    int k = 1;
    for (; k <= extra; ++k) {
      if (i + k >= utf8.size() || (byte(i + k) & 0xC0) != 0x80) break;
      cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // A broken sequence loses only the bytes that fitted: in E4 B8 followed by b, k ends at 2 and
    // reading goes on at b.
    if (k <= extra) {
      i += k;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

bool IsControl(uint32_t codepoint) { return codepoint < 0x20 || (codepoint >= 0x7F && codepoint < 0xA0); }

// The set gives ascending order without repeats, and the 95 printable ASCII characters are there
// even when texts is empty.
std::vector<uint32_t> Charset(const std::vector<ShownText>& texts) {
  std::set<uint32_t> chars;
  for (uint32_t c = 0x20; c < 0x7F; ++c) chars.insert(c);
  for (const ShownText& text : texts) {
    for (uint32_t cp : Codepoints(text.text)) {
      if (!IsControl(cp)) chars.insert(cp);
    }
  }
  return {chars.begin(), chars.end()};
}

std::string EncodeUtf8(const std::vector<uint32_t>& codepoints) {
  std::string out;
  for (uint32_t cp : codepoints) vt::AppendUtf8(out, cp);
  return out;
}

std::vector<MissingGlyph> FindMissing(const std::vector<ShownText>& texts,
                                      const std::function<bool(uint32_t)>& hasGlyph) {
  std::vector<MissingGlyph> missing;
  std::set<uint32_t> seen;
  for (const ShownText& text : texts) {
    for (uint32_t cp : Codepoints(text.text)) {
      // The order matters: insert marks the character before hasGlyph is asked, so each is looked
      // up once and reported with the first text that has it.
      if (IsControl(cp) || !seen.insert(cp).second || hasGlyph(cp)) continue;
      missing.push_back({cp, text.where, text.text});
    }
  }
  return missing;
}

}  // namespace font_charset
