// Localised text and the composite formatting of its arguments. See
// i18n_data_manager.h.
//
// Index:
//   language rule and overrides
//   number formatting (plain forms, standard and custom number formats)
//   composite formatting
//   GetText
#include "game/core/i18n_data_manager.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "game/config/config_tables.h"

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------
// Language rule and overrides

i18nDataManager& i18nDataManager::Instance() {
  // Never destroyed: labels in the scene end their language listeners while
  // the process exits, whatever order the statics go in.
  static i18nDataManager* instance = new i18nDataManager;
  return *instance;
}

i18nDataManager::Language i18nDataManager::LanguageForLocales(const std::vector<std::string>& locales) {
  if (locales.empty()) return Language::eng;
  const std::string first = Lower(locales.front());
  const std::string language = first.substr(0, first.find_first_of("_-.@"));
  return language == "zh" || language == "chinese" ? Language::zh_cn : Language::eng;
}

i18nDataManager::Language i18nDataManager::lang() const {
  if (forced_) return *forced_;
  if (decided_) return *decided_;
  const std::vector<std::string> locales = provider_ ? provider_() : vt::Platform::Instance().PreferredLocales();
  decided_ = LanguageForLocales(locales);
  vt::log::info("i18n", std::string("text language: ") + (*decided_ == Language::zh_cn ? "zh_cn" : "eng") +
                            (locales.empty() ? " (no system language)" : " (system language " + locales.front() + ")"));
  return *decided_;
}

void i18nDataManager::SetLocaleProvider(LocaleProvider provider) { provider_ = std::move(provider); }

bool i18nDataManager::SetLanguageOverride(const std::optional<std::string>& name) {
  std::optional<Language> wanted;
  if (name) {
    const std::string n = Lower(*name);
    if (n == "zh" || n == "zh_cn" || n == "zh-cn" || n == "cn" || n == "chinese") {
      wanted = Language::zh_cn;
    } else if (n == "en" || n == "eng" || n == "english") {
      wanted = Language::eng;
    } else {
      return false;
    }
  }
  // Texts shown so far are in the known language; when none is known yet no
  // text has been looked up, so there is nothing to redraw.
  const std::optional<Language> before = KnownLanguage();
  forced_ = wanted;
  if (!before || listeners_.empty() || lang() == *before) return true;
  vt::log::info("i18n", std::string("text language changed to ") + (lang() == Language::zh_cn ? "zh_cn" : "eng"));
  // A listener may register or end others: walk a copy of the numbers and
  // skip those gone meanwhile.
  std::vector<uint64_t> ids;
  for (const auto& entry : listeners_) ids.push_back(entry.first);
  for (uint64_t id : ids) {
    auto it = listeners_.find(id);
    if (it == listeners_.end()) continue;
    std::function<void()> fn = it->second;  // the call may end its own token
    if (fn) fn();
  }
  return true;
}

std::optional<i18nDataManager::Language> i18nDataManager::KnownLanguage() const {
  if (forced_) return forced_;
  return decided_;
}

i18nDataManager::LanguageListener i18nDataManager::OnLanguageChanged(std::function<void()> fn) {
  listeners_.emplace(++last_listener_, std::move(fn));
  return LanguageListener(last_listener_);
}

i18nDataManager::LanguageListener& i18nDataManager::LanguageListener::operator=(LanguageListener&& other) noexcept {
  if (this != &other) {
    reset();
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

void i18nDataManager::LanguageListener::reset() {
  if (id_ == 0) return;
  Instance().listeners_.erase(id_);
  id_ = 0;
}

void i18nDataManager::Reset() {
  provider_ = nullptr;
  forced_.reset();
  decided_.reset();
}

// ---------------------------------------------------------------------------
// Number formatting
//
// A number is first turned into decimal digits: integers exactly, 32-bit
// floats to 7 significant digits and doubles to 15 (what their values can be
// trusted to), and those digits are then rounded half away from zero to the
// places a format asks for. The plain form of a float is the shortest text
// that reads back as the same float ("1.5", "2", "0.1").

namespace {

// |value| as decimal digits with the position of the decimal point: the value
// is 0.d1d2d3... × 10^point.
struct Digits {
  std::string digits;  // no leading zeros; empty means zero
  int point = 0;
  bool negative = false;
};

Digits IntegerDigits(int64_t value) {
  Digits d;
  d.negative = value < 0;
  const uint64_t magnitude = d.negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  if (magnitude == 0) return d;
  d.digits = std::to_string(magnitude);
  d.point = static_cast<int>(d.digits.size());
  return d;
}

Digits FloatDigits(double value, int significant) {
  Digits d;
  d.negative = std::signbit(value);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, std::fabs(value));
  std::string_view text(buffer);
  const size_t e = text.find('e');
  for (char c : text.substr(0, e)) {
    if (c != '.') d.digits += c;
  }
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
  d.point = exponent + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.point = 0;
  return d;
}

// Rounds to `decimals` places after the point, half away from zero.
void RoundTo(Digits& d, int decimals) {
  const int keep = d.point + decimals;
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  if (static_cast<size_t>(keep) >= d.digits.size()) return;
  const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
  d.digits.resize(static_cast<size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    } else {
      ++d.digits[static_cast<size_t>(i)];
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.point = 0;
}

// The digits before the point ("0" when there are none).
std::string IntegerPart(const Digits& d) {
  if (d.point <= 0 || d.digits.empty()) return "0";
  std::string out = d.digits.substr(0, static_cast<size_t>(std::min<int>(d.point, static_cast<int>(d.digits.size()))));
  out.append(static_cast<size_t>(std::max<int>(0, d.point - static_cast<int>(d.digits.size()))), '0');
  return out;
}

// Exactly `places` digits after the point.
std::string FractionPart(const Digits& d, int places) {
  std::string out;
  for (int i = 0; i < places; ++i) {
    const int at = d.point + i;
    out += at >= 0 && at < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(at)] : '0';
  }
  return out;
}

std::string Grouped(const std::string& integer) {
  std::string out;
  const size_t n = integer.size();
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += integer[i];
  }
  return out;
}

// A number as the formatter sees it: its digits, and whether it came from an
// integer (which changes the defaults of some formats).
struct Number {
  Digits digits;
  bool integral = false;
  bool single = false;  // a 32-bit float
  double raw = 0;       // for the plain form and special values
};

std::string PlainFloat(double value, bool single) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  const auto result = single ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value),
                                             std::chars_format::scientific)
                             : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  const bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  const size_t e = text.find('e');
  std::string mantissa;
  for (char c : text.substr(0, e)) {
    if (c != '.') mantissa += c;
  }
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
  Digits d;
  d.digits = mantissa;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) return "0";
  d.point = exponent + 1;
  const std::string sign = negative ? "-" : "";
  // Like C#: fixed notation unless the number has more integer digits than
  // the type's precision, or is smaller than 0.0001.
  const int limit = single ? 9 : 15;
  if (d.point > limit || d.point < -3) {
    std::string out = sign + d.digits.substr(0, 1);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    const int shown = d.point - 1;
    const std::string power = std::to_string(std::abs(shown));
    return out + (shown < 0 ? "E-" : "E+") + (power.size() < 2 ? "0" : "") + power;
  }
  const int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.point);
  std::string out = sign + IntegerPart(d);
  if (decimals > 0) out += "." + FractionPart(d, decimals);
  return out;
}

std::string WithSign(const Digits& d, const std::string& body) {
  return d.negative && !d.digits.empty() ? "-" + body : body;
}

// "F2", "N0", "D3", "P1", "G": a letter and an optional precision.
std::optional<std::string> StandardFormat(Number n, char letter, int precision) {
  switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'D': {
      if (!n.integral) return std::nullopt;
      std::string integer = n.digits.digits.empty() ? "0" : IntegerPart(n.digits);
      if (precision > static_cast<int>(integer.size())) integer.insert(0, static_cast<size_t>(precision) - integer.size(), '0');
      return WithSign(n.digits, integer);
    }
    case 'F':
    case 'N':
    case 'P': {
      const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
      const int places = precision < 0 ? 2 : precision;
      if (upper == 'P' && !n.digits.digits.empty()) n.digits.point += 2;
      RoundTo(n.digits, places);
      std::string integer = IntegerPart(n.digits);
      if (upper != 'F') integer = Grouped(integer);
      std::string body = integer + (places > 0 ? "." + FractionPart(n.digits, places) : "");
      if (upper == 'P') body += " %";
      return WithSign(n.digits, body);
    }
    default: return std::nullopt;
  }
}

// Custom formats built of '0' (a digit, always shown), '#' (a digit, shown
// when significant), one '.', ',' (thousands groups), '%' (× 100) and literal
// text (quoted with ' or ", or escaped with \).
std::optional<std::string> CustomFormat(Number n, std::string_view format) {
  // A first pass finds the shape: placeholders before and after the point.
  int integer_zeros = 0, fraction_zeros = 0, fraction_places = 0;
  bool seen_point = false, grouping = false, percent = false, any_placeholder = false;
  int first_zero = -1;  // integer placeholders from the first '0' on are always shown
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '\\') {
      ++i;
      continue;
    }
    if (c == '\'' || c == '"') {
      const size_t close = format.find(c, i + 1);
      if (close == std::string_view::npos) return std::nullopt;
      i = close;
      continue;
    }
    if (c == '0' || c == '#') {
      any_placeholder = true;
      if (seen_point) {
        ++fraction_places;
        if (c == '0') fraction_zeros = fraction_places;
      } else if (c == '0' || first_zero >= 0) {
        if (first_zero < 0) first_zero = integer_zeros;
        ++integer_zeros;
      } else {
        ++integer_zeros;
      }
    } else if (c == '.') {
      seen_point = true;
    } else if (c == ',' && !seen_point) {
      grouping = true;
    } else if (c == '%') {
      percent = true;
    }
  }
  if (!any_placeholder) return std::string(format);
  if (percent && !n.digits.digits.empty()) n.digits.point += 2;
  RoundTo(n.digits, fraction_places);

  const int shown_zeros = first_zero < 0 ? 0 : integer_zeros - first_zero;
  std::string integer = n.digits.digits.empty() || n.digits.point <= 0 ? "" : IntegerPart(n.digits);
  if (static_cast<int>(integer.size()) < shown_zeros) integer.insert(0, static_cast<size_t>(shown_zeros) - integer.size(), '0');
  if (grouping) integer = Grouped(integer);
  std::string fraction = FractionPart(n.digits, fraction_places);
  while (static_cast<int>(fraction.size()) > fraction_zeros && !fraction.empty() && fraction.back() == '0') fraction.pop_back();

  // A second pass writes the literals where they stand: the whole integer
  // part at the first integer placeholder, the fraction at the point.
  std::string out;
  bool integer_written = false, point_passed = false;
  size_t fraction_at = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '\\') {
      if (i + 1 < format.size()) out += format[++i];
      continue;
    }
    if (c == '\'' || c == '"') {
      const size_t close = format.find(c, i + 1);
      out += format.substr(i + 1, close - i - 1);
      i = close;
      continue;
    }
    if ((c == '0' || c == '#') && !point_passed) {
      if (!integer_written) out += integer;
      integer_written = true;
      continue;
    }
    if ((c == '0' || c == '#') && point_passed) {
      if (fraction_at < fraction.size()) out += fraction[fraction_at];
      ++fraction_at;
      continue;
    }
    if (c == '.' && !point_passed) {
      if (!integer_written) out += integer;
      integer_written = true;
      point_passed = true;
      if (!fraction.empty()) out += '.';
      continue;
    }
    if (c == ',' && !point_passed) continue;
    out += c;
  }
  return WithSign(n.digits, out);
}

// Splits a custom format at its unquoted ';' into up to three sections:
// positive (and zero), negative, zero.
std::vector<std::string_view> Sections(std::string_view format) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '\\') {
      ++i;
    } else if (c == '\'' || c == '"') {
      const size_t close = format.find(c, i + 1);
      i = close == std::string_view::npos ? format.size() : close;
    } else if (c == ';') {
      out.push_back(format.substr(start, i - start));
      start = i + 1;
    }
  }
  out.push_back(format.substr(start));
  return out;
}

// Picks the section for the number's sign; a negative section is written
// as it stands, without a minus sign of its own.
std::optional<std::string> SectionedFormat(Number n, std::string_view format) {
  const std::vector<std::string_view> sections = Sections(format);
  if (sections.size() == 1) return CustomFormat(n, format);
  const bool zero = n.digits.digits.empty();
  if (zero && sections.size() >= 3 && !sections[2].empty()) return CustomFormat(n, sections[2]);
  if (n.digits.negative && !zero && !sections[1].empty()) {
    n.digits.negative = false;
    return CustomFormat(n, sections[1]);
  }
  return CustomFormat(n, sections[0]);
}

std::optional<std::string> FormatNumber(const Number& n, const std::string& format) {
  if (format.empty() || format == "G" || format == "g") {
    if (n.integral) return WithSign(n.digits, n.digits.digits.empty() ? "0" : IntegerPart(n.digits));
    return PlainFloat(n.raw, n.single);
  }
  if (!n.integral && !std::isfinite(n.raw)) return PlainFloat(n.raw, n.single);
  if (std::isalpha(static_cast<unsigned char>(format[0]))) {
    const std::string_view rest(format.data() + 1, format.size() - 1);
    int precision = -1;
    bool digits_only = rest.size() <= 2;
    for (char c : rest) digits_only = digits_only && std::isdigit(static_cast<unsigned char>(c));
    if (digits_only) {
      if (!rest.empty()) std::from_chars(rest.data(), rest.data() + rest.size(), precision);
      return StandardFormat(n, format[0], precision);
    }
  }
  return SectionedFormat(n, format);
}

Number IntegerNumber(int64_t value) {
  Number n;
  n.digits = IntegerDigits(value);
  n.integral = true;
  n.raw = static_cast<double>(value);
  return n;
}

Number FloatNumber(double value, bool single) {
  Number n;
  n.single = single;
  n.raw = value;
  if (std::isfinite(value)) n.digits = FloatDigits(value, single ? 7 : 15);
  return n;
}

}  // namespace

std::optional<std::string> i18nDataManager::FormatArg(const std::any& arg, const std::string& format) {
  if (const auto* v = std::any_cast<int32_t>(&arg)) return FormatNumber(IntegerNumber(*v), format);
  if (const auto* v = std::any_cast<int64_t>(&arg)) return FormatNumber(IntegerNumber(*v), format);
  if (const auto* v = std::any_cast<uint32_t>(&arg)) return FormatNumber(IntegerNumber(*v), format);
  if (const auto* v = std::any_cast<int16_t>(&arg)) return FormatNumber(IntegerNumber(*v), format);
  if (const auto* v = std::any_cast<uint16_t>(&arg)) return FormatNumber(IntegerNumber(*v), format);
  if (const auto* v = std::any_cast<int8_t>(&arg)) return FormatNumber(IntegerNumber(*v), format);
  if (const auto* v = std::any_cast<uint8_t>(&arg)) return FormatNumber(IntegerNumber(*v), format);
  if (const auto* v = std::any_cast<long long>(&arg)) return FormatNumber(IntegerNumber(static_cast<int64_t>(*v)), format);
  if (const auto* v = std::any_cast<long>(&arg)) return FormatNumber(IntegerNumber(static_cast<int64_t>(*v)), format);
  if (const auto* v = std::any_cast<uint64_t>(&arg)) {
    return FormatNumber(IntegerNumber(static_cast<int64_t>(std::min<uint64_t>(*v, INT64_MAX))), format);
  }
  if (const auto* v = std::any_cast<float>(&arg)) return FormatNumber(FloatNumber(*v, true), format);
  if (const auto* v = std::any_cast<double>(&arg)) return FormatNumber(FloatNumber(*v, false), format);
  if (const auto* v = std::any_cast<std::string>(&arg)) return *v;
  if (const auto* v = std::any_cast<std::string_view>(&arg)) return std::string(*v);
  if (const auto* v = std::any_cast<const char*>(&arg)) return *v ? std::string(*v) : std::string();
  if (const auto* v = std::any_cast<char*>(&arg)) return *v ? std::string(*v) : std::string();
  if (const auto* v = std::any_cast<bool>(&arg)) return std::string(*v ? "True" : "False");
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// Composite formatting

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a run of decimal digits at `i` (bounded, so a huge number cannot
// overflow); answers false when there is none.
bool ReadSmallNumber(std::string_view text, size_t& i, int& value) {
  const size_t start = i;
  value = 0;
  while (i < text.size() && IsDigit(text[i])) {
    if (value > 100000) return false;
    value = value * 10 + (text[i] - '0');
    ++i;
  }
  return i > start;
}

void SkipSpaces(std::string_view text, size_t& i) {
  while (i < text.size() && text[i] == ' ') ++i;
}

}  // namespace

std::optional<std::string> i18nDataManager::Format(const std::string& format, const vt::Args& args) {
  const std::string_view text(format);
  std::string out;
  out.reserve(text.size() + 16);
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '}') {
      if (i + 1 < text.size() && text[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      return std::nullopt;  // a lone closing brace
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    // A placeholder: {index[,alignment][:format]}
    ++i;
    SkipSpaces(text, i);
    int index = 0;
    if (!ReadSmallNumber(text, i, index)) return std::nullopt;
    SkipSpaces(text, i);
    int width = 0;
    bool left = false;
    if (i < text.size() && text[i] == ',') {
      ++i;
      SkipSpaces(text, i);
      if (i < text.size() && text[i] == '-') left = true, ++i;
      if (!ReadSmallNumber(text, i, width)) return std::nullopt;
      SkipSpaces(text, i);
    }
    std::string item_format;
    if (i < text.size() && text[i] == ':') {
      const size_t close = text.find('}', i + 1);
      if (close == std::string_view::npos) return std::nullopt;
      item_format = std::string(text.substr(i + 1, close - i - 1));
      i = close;
    }
    if (i >= text.size() || text[i] != '}') return std::nullopt;
    ++i;
    if (static_cast<size_t>(index) >= args.size()) return std::nullopt;
    std::optional<std::string> value = FormatArg(args[static_cast<size_t>(index)], item_format);
    if (!value) return std::nullopt;
    // Width counts characters, not bytes, so Chinese text pads correctly.
    int length = 0;
    for (unsigned char b : *value) length += (b & 0xC0) != 0x80;
    const std::string pad(static_cast<size_t>(std::max(0, width - length)), ' ');
    out += left ? *value + pad : pad + *value;
  }
  return out;
}

// ---------------------------------------------------------------------------
// GetText

std::string i18nDataManager::GetText(const std::string& key, const vt::Args& args) const {
  const i18nCfg* row = i18nCfgMgr::Instance().GetDataByID(key);
  if (!row) return "#ERROR#";
  const std::string& text = lang() == Language::zh_cn ? row->zh_cn : row->eng;
  if (text.find_first_of("{}") == std::string::npos) return text;
  std::optional<std::string> formatted = Format(text, args);
  if (formatted) return *formatted;
  vt::log::warning("i18n", "text \"" + key + "\" does not fit its " + std::to_string(args.size()) +
                               " argument(s); shown unformatted");
  return text;
}
