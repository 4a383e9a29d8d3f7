// Cell parsers for list and map cells, and the number parsing they share with
// the exporter. See sheet_gen_common_func.h.
#include "game/config/sheet_gen_common_func.h"

#include <charconv>
#include <cmath>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Returns a view into the caller's characters, so it must not outlive them. Text that is all white
// space comes back empty, which callers then have to handle.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::string QuoteCell(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Pieces between separators; an empty stretch at either end or between two
// separators is a piece of its own.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  // One separator more means one piece more, so the result always holds at least one piece: ""
  // gives one empty piece and "3;5;" gives "3", "5" and "". GetDictIntFloat relies on this when it
  // reads parts[0] unchecked.
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

// Parses `text` but quotes `shown` in errors, so the lenient callers can pass trimmed text and
// still show the cell as it was written.
int32_t ParseInt32Core(std::string_view text, std::string_view shown) {
  std::string_view digits = text;
  // from_chars takes a leading '-' but no '+', so one '+' is dropped here. Without the check after
  // it, "+-5" would then pass as -5.
  if (!digits.empty() && digits.front() == '+') {
    digits.remove_prefix(1);
    if (!digits.empty() && digits.front() == '-') throw CellError(QuoteCell(shown) + " is not a whole number");
  }
  if (digits.empty() || digits.front() == '+') throw CellError(QuoteCell(shown) + " is not a whole number");
  int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error == std::errc::result_out_of_range) throw CellError(QuoteCell(shown) + " does not fit in 32 bits");
  // from_chars stops at the first character it can't use and still reports success, so "3.5" would
  // read as 3 if the end weren't compared.
  if (error != std::errc() || end != digits.data() + digits.size()) {
    throw CellError(QuoteCell(shown) + " is not a whole number");
  }
  return value;
}

// Decimal notation only: sign, digits with an optional '.', optional
// exponent. from_chars alone would also take "inf", "nan" and hex forms.
bool LooksDecimal(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  // Counts digits on both sides of the point together: "5." and ".5" pass, "." and "-" do not.
  size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    size_t exponent = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == text.size();
}

float ParseFloatCore(std::string_view text, std::string_view shown) {
  if (!LooksDecimal(text)) throw CellError(QuoteCell(shown) + " is not a decimal number");
  std::string_view body = text;
  // front() needs a non-empty text, which LooksDecimal has already ensured. It also allows just
  // one sign, so no '-' can follow the '+' removed here.
  if (body.front() == '+') body.remove_prefix(1);
  float value = 0;
  const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
  // The error code is the same for too large and too small, so the size is measured again as a
  // double: 1e-50 becomes 0, while 1e40 is refused.
  if (error == std::errc::result_out_of_range) {
    // Underflow is harmless (the value is just tiny); overflow is not a number
    // the game can use.
    if (std::abs(std::strtod(std::string(body).c_str(), nullptr)) < 1.0) return 0.0f;
    throw CellError(QuoteCell(shown) + " is too large for a 32-bit float");
  }
  if (error != std::errc() || end != body.data() + body.size()) {
    throw CellError(QuoteCell(shown) + " is not a decimal number");
  }
  return value;
}

}  // namespace

int32_t ParseInt32Strict(std::string_view text) {
  // An empty cell equals its trimmed self and passes this test; ParseInt32Core then refuses it.
  if (text != Trim(text)) throw CellError(QuoteCell(text) + " has white space around the number");
  return ParseInt32Core(text, text);
}

float ParseFloatStrict(std::string_view text) {
  if (text != Trim(text)) throw CellError(QuoteCell(text) + " has white space around the number");
  return ParseFloatCore(text, text);
}

int32_t ParseInt32Lenient(std::string_view text) { return ParseInt32Core(Trim(text), text); }

float ParseFloatLenient(std::string_view text) { return ParseFloatCore(Trim(text), text); }

std::vector<int32_t> SheetGenCommonFunc::GetListInt(std::string_view text, char separator) {
  std::vector<int32_t> list;
  if (text == "NULL") return list;
  if (text.empty()) throw CellError("an empty list cell must be written NULL");
  for (std::string_view piece : Split(text, separator)) {
    // Tested before parsing so that "3;;5" or a trailing separator gets its own message instead of
    // a complaint about an empty number.
    if (Trim(piece).empty()) throw CellError("empty entry in list cell " + QuoteCell(text));
    try {
      list.push_back(ParseInt32Lenient(piece));
    } catch (const CellError& e) {
      throw CellError(std::string(e.what()) + " in list cell " + QuoteCell(text));
    }
  }
  return list;
}

IntFloatDict SheetGenCommonFunc::GetDictIntFloat(std::string_view text, char entrySeparator, char kvSeparator) {
  IntFloatDict dict;
  for (std::string_view piece : Split(text, entrySeparator)) {
    const std::vector<std::string_view> parts = Split(piece, kvSeparator);
    int32_t key = 0;
    float value = 0;
    try {
      // Only a truly empty key defaults to 0; a blank one such as " " is parsed and refused.
      // Likewise "3" gives 3 → 0, but "3;" has an empty second part and throws.
      if (!parts[0].empty()) key = ParseInt32Lenient(parts[0]);
      if (parts.size() > 1) value = ParseFloatLenient(parts[1]);
    } catch (const CellError& e) {
      throw CellError(std::string(e.what()) + " in map cell " + QuoteCell(text));
    }
    // Keys are compared as numbers, so "3;1|+3;2" is a repeat. A trailing '|' adds an entry for
    // key 0, which clashes if 0 was already given.
    if (dict.contains(key)) throw CellError("repeated key " + std::to_string(key) + " in map cell " + QuoteCell(text));
    dict[key] = value;
  }
  return dict;
}
