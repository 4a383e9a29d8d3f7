// The exporter's cross-table checks: rows the game names, text keys in both
// languages, ids that must name a row of another table, enumeration ranges,
// and weights a draw cannot do without. See sheet_export.h.
//
// Index:
//   helpers (key lookups, messages)
//   required rows
//   texts (and the arguments the game fills them with)
//   references between tables
//   items
//   ranges and weights
#include <algorithm>
#include <cctype>
#include <set>
#include <unordered_map>

#include "game/config/required_rows.h"
#include "game/config/required_text_keys.h"
#include "game/config/sheet_export.h"
#include "game/config/text_args.h"
#include "game/core/game_types.h"
#include "game/core/i18n_data_manager.h"

namespace {

// ---------------------------------------------------------------------------
// Helpers

template <class R>
const Sheet<R>& Get(const Sheets& sheets) {
  // The lookup goes by type, which std::get allows only when each record type has exactly one
  // sheet in the tuple; adding a second sheet of the same record would stop the build here.
  return std::get<Sheet<R>>(sheets);
}

// Key → index of the last row with that key (the one the game keeps).
template <class R, class K>
std::unordered_map<K, size_t> IndexBy(const Sheet<R>& sheet, K R::*key) {
  std::unordered_map<K, size_t> index;
  // Assigning instead of emplacing is what lets the last row win: if rows 0 and 4 both have key 7,
  // the entry for 7 ends as 4.
  for (size_t i = 0; i < sheet.rows.size(); ++i) index[sheet.rows[i].*key] = i;
  return index;
}

std::string QuoteText(const std::string& text) { return "\"" + text + "\""; }

std::string RangeText(int32_t low, int32_t high) { return std::to_string(low) + "-" + std::to_string(high); }

// What every check is handed: the tables to read, the report to write to, and three indexes from
// key to position in the sheet's rows. CheckSheets fills the indexes before the first check runs;
// with an empty index every reference would look dangling. The first two members are references,
// so a Context must not outlive its caller's objects.
struct Context {
  const Sheets& sheets;
  SheetReport& report;
  std::unordered_map<int32_t, size_t> items;
  std::unordered_map<int32_t, size_t> effects;
  std::unordered_map<std::string, size_t> texts;
};

// Reports a problem in one data row. `row` is a position in sheet.rows, not a line of the
// spreadsheet; sheet.lines, which ParseRow fills in step with the rows, turns it into the line the
// designer sees. The two differ because the header, blank lines and # lines leave no row. R cannot
// be deduced from the arguments, so callers name it.
template <class R>
void Fail(Context& c, size_t row, std::string_view column, const std::string& message) {
  const Sheet<R>& sheet = Get<R>(c.sheets);
  c.report.Error(sheet.file, sheet.lines[row], column, message);
}

// For problems that no single row is to blame for, such as a missing row: the message points at
// the header line instead.
template <class R>
void FailAtHeader(Context& c, std::string_view column, const std::string& message) {
  const Sheet<R>& sheet = Get<R>(c.sheets);
  c.report.Error(sheet.file, sheet.header_line, column, message);
}

// ---------------------------------------------------------------------------
// Required rows

template <class R, class K, size_t N>
void RequireKeys(Context& c, K R::*key, const K (&required)[N], const std::string& why) {
  // The sheet is indexed once, so each required id costs one lookup. A repeated id in the sheet
  // counts as present.
  const auto index = IndexBy(Get<R>(c.sheets), key);
  for (const K& id : required) {
    if (index.count(id)) continue;
    // The message names the table's first column, whichever member `key` points to, so the two
    // should agree. The id goes through std::to_string, which is why the tables handled here are
    // those with number keys.
    FailAtHeader<R>(c, TableSchema<R>::kColumns[0].name, "required row " + std::to_string(id) + " is missing (" + why + ")");
  }
}

// The counterpart of RequireKeys for string keys, which std::to_string cannot print and which are
// quoted in the message instead.
void RequireGlobals(Context& c) {
  const auto index = IndexBy(Get<GlobalCfg>(c.sheets), &GlobalCfg::ID);
  for (std::string_view id : kRequiredGlobals) {
    // The index is keyed by std::string and its default hash takes no string_view, hence the
    // temporary string.
    if (index.count(std::string(id))) continue;
    FailAtHeader<GlobalCfg>(c, "ID", "required row " + QuoteText(std::string(id)) + " is missing (read by the game)");
  }
}

// Days and panels must be present without gaps, both ends included, and every missing number gets
// its own message. Rows outside the range are not looked at here; for panels CheckRanges refuses
// them.
void RequireRanges(Context& c) {
  const auto days = IndexBy(Get<WeekCfg>(c.sheets), &WeekCfg::index);
  for (int32_t day = kFirstDay; day <= kLastDay; ++day) {
    if (days.count(day)) continue;
    FailAtHeader<WeekCfg>(c, "index", "day " + std::to_string(day) + " has no row (days " +
                                          RangeText(kFirstDay, kLastDay) + " are required)");
  }
  const auto panels = IndexBy(Get<UICfg>(c.sheets), &UICfg::ID);
  for (int32_t panel = kFirstPanel; panel <= kLastPanel; ++panel) {
    if (panels.count(panel)) continue;
    FailAtHeader<UICfg>(c, "ID", "panel " + std::to_string(panel) + " has no row (every panel " +
                                     RangeText(kFirstPanel, kLastPanel) + " is shown by the game)");
  }
  // Capacity levels are checked by the number of rows alone. More rows than kCapacityLevels pass.
  const size_t capacity_rows = Get<CapacitiesCfg>(c.sheets).rows.size();
  if (capacity_rows < static_cast<size_t>(kCapacityLevels)) {
    FailAtHeader<CapacitiesCfg>(c, "price", "has " + std::to_string(capacity_rows) + " rows; capacity levels 1-" +
                                                std::to_string(kCapacityLevels) + " each need a price");
  }
}

// Each reason text ends up in brackets after "is missing", so it has to read well there. None of
// these steps stops at a failure, so one run lists every missing row.
void CheckRequiredRows(Context& c) {
  RequireKeys(c, &BagItemCfg::ID, kRequiredBagItems, "an item the game names by number");
  RequireKeys(c, &CharacterCfg::id, kRequiredCharacters, "the character of the first run");
  RequireKeys(c, &DeathReasonCfg::ID, kRequiredDeathReasons, "a cause of death the game records");
  RequireKeys(c, &HandBuffCfg::ID, kRequiredHandBuffs, "a hand buff the trash-bin panel shows");
  RequireKeys(c, &IARewardCfg::index, kRequiredRewardOffers, "a reward offer the game uses");
  RequireKeys(c, &ShopRdEquipmentRuleCfg::ID, kRequiredDrawRules, "1 is the common draw, 2 the advanced draw");
  RequireGlobals(c);
  RequireRanges(c);
}

// ---------------------------------------------------------------------------
// Texts

// The argument numbers a text uses, or nothing when it is not a valid format.
std::optional<std::set<int>> Holes(const std::string& text) {
  // A trial run with 32 integer zeros as arguments. Only whether Format succeeds matters, and the
  // formatted text is thrown away. The scan below leans on this: it does no checking of its own
  // and would count a brace without digits as hole 0.
  vt::Args probe(32, std::any(int32_t{0}));
  if (!i18nDataManager::Format(text, probe)) return std::nullopt;
  std::set<int> holes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') continue;
    // A doubled brace is a literal one, so both characters are stepped over. In "{{x}} {1}" the
    // first pair is skipped this way and the result is just {1}.
    if (i + 1 < text.size() && text[i + 1] == '{') {
      ++i;
      continue;
    }
    // Reads the number after the brace, letting spaces come first, and ignores whatever follows
    // the digits. "{0} of {1}" gives the set {0, 1}, and a hole used twice is kept once.
    size_t j = i + 1;
    while (j < text.size() && text[j] == ' ') ++j;
    int index = 0;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) index = index * 10 + (text[j++] - '0');
    holes.insert(index);
    // j is the first character after the digits; the loop's own ++i then moves past it.
    i = j;
  }
  return holes;
}

bool HasOuterSpace(const std::string& text) {
  // front() and back() must not be called on an empty string. CheckTextRows reports an empty text
  // with a message of its own.
  if (text.empty()) return false;
  const auto space = [](char ch) { return ch == ' ' || ch == '\t'; };
  if (space(text.front()) || space(text.back())) return true;
  // An ideographic space (U+3000) is as invisible in a cell.
  return text.starts_with("\xE3\x80\x80") || text.ends_with("\xE3\x80\x80");
}

// Writes the set in ascending order for a message: 0 and 2 become "{0} {2}".
std::string HolesText(const std::set<int>& holes) {
  if (holes.empty()) return "none";
  std::string out;
  for (int h : holes) out += (out.empty() ? "{" : " {") + std::to_string(h) + "}";
  return out;
}

// Checks each text row by itself, then that the keys named by code exist. The tests do not exclude
// one another, so a single row can produce several messages.
void CheckTextRows(Context& c) {
  const Sheet<i18nCfg>& sheet = Get<i18nCfg>(c.sheets);
  for (size_t i = 0; i < sheet.rows.size(); ++i) {
    const i18nCfg& row = sheet.rows[i];
    const std::string key = QuoteText(row.ID);
    if (row.zh_cn.empty()) Fail<i18nCfg>(c, i, "zh_cn", "text " + key + " has no Chinese text");
    if (row.eng.empty()) Fail<i18nCfg>(c, i, "eng", "text " + key + " has no English text");
    const auto zh = Holes(row.zh_cn);
    const auto en = Holes(row.eng);
    if (!zh) Fail<i18nCfg>(c, i, "zh_cn", "text " + key + " is not a valid format (check its braces; {{ and }} are literal ones)");
    if (!en) Fail<i18nCfg>(c, i, "eng", "text " + key + " is not a valid format (check its braces; {{ and }} are literal ones)");
    // Sets are compared, so the languages may order or repeat their holes differently: "{1} of
    // {0}" agrees with "{0}/{1}". When either text has no valid format the comparison is skipped,
    // because that text was reported just above.
    if (zh && en && *zh != *en) {
      Fail<i18nCfg>(c, i, "eng", "text " + key + " uses holes " + HolesText(*en) + " but zh_cn uses " + HolesText(*zh));
    }
    // Code that puts a text beside another adds the space itself; a space
    // kept at the end of a text doubles it, or vanishes in a spreadsheet.
    if (HasOuterSpace(row.zh_cn)) Fail<i18nCfg>(c, i, "zh_cn", "text " + key + " has white space at its start or end");
    if (HasOuterSpace(row.eng)) Fail<i18nCfg>(c, i, "eng", "text " + key + " has white space at its start or end");
  }
  for (std::string_view key : kRequiredTextKeys) {
    // Only the row's existence is tested. A row with an empty text passes here, as the loop above
    // has already reported it.
    if (c.texts.count(std::string(key))) continue;
    FailAtHeader<i18nCfg>(c, "ID", "text key " + QuoteText(std::string(key)) + " is used by the game but has no row");
  }
}

std::string ArgumentsText(int count) {
  if (count == 0) return "no arguments";
  return std::to_string(count) + (count == 1 ? " argument" : " arguments");
}

// The most arguments the game passes each text it formats, and how it comes
// to format it ("" for a key the code names, else the column the key is in).
struct ArgLimit {
  // Holes are numbered from 0, so a count of 2 covers {0} and {1}, and {2} is the first one
  // refused.
  int count;
  // Serves the error message only and plays no part in the comparison.
  std::string source;
};

// Finds the table and column that `entry` names and records a limit for each text key in that
// column. The names are only known at run time while the record types are fixed at compile time,
// so it walks through all tables and compares names. An entry that matches no table or column adds
// nothing and raises no error.
void LimitTextsOfColumn(const Sheets& sheets, const TextColumnArgCount& entry,
                        std::unordered_map<std::string, ArgLimit>& limits) {
  ForEachTable([&](auto schema) {
    using Schema = decltype(schema);
    using R = typename Schema::RecordType;
    // This leaves the lambda for one table only; ForEachTable goes on to the next.
    if (Schema::kName != entry.table) return;
    for (const Column<R>& column : Schema::kColumns) {
      // The kind is tested because the loop below reads through column.str, which is the member
      // pointer for string columns.
      if (column.name != entry.column || column.kind != CellKind::String) continue;
      const ArgLimit limit{entry.count, "as a " + std::string(entry.column) + " of " + std::string(entry.table)};
      for (const R& row : Get<R>(sheets).rows) {
        // A key reached two ways must fit the one that passes fewer.
        auto [it, fresh] = limits.try_emplace(row.*column.str, limit);
        // If a key already has a limit of 2 and this column passes 1, the limit becomes 1 along
        // with this column's source. On a tie the earlier entry stays.
        if (!fresh && limit.count < it->second.count) it->second = limit;
      }
    }
  });
}

// A text that names a hole the game passes no argument for is shown as
// written, braces and all; refuse it in either language.
void CheckTextArguments(Context& c) {
  std::unordered_map<std::string, ArgLimit> limits;
  // Keys named by code go in before the columns, so when the counts are equal the message carries
  // no column note.
  for (std::string_view key : kRequiredTextKeys) limits.emplace(std::string(key), ArgLimit{TextArgCountFor(key), ""});
  for (const TextColumnArgCount& entry : kTextColumnArgCounts) LimitTextsOfColumn(c.sheets, entry, limits);

  const Sheet<i18nCfg>& sheet = Get<i18nCfg>(c.sheets);
  for (size_t i = 0; i < sheet.rows.size(); ++i) {
    const i18nCfg& row = sheet.rows[i];
    auto limit = limits.find(row.ID);
    // A key that is neither named by code nor found in a listed column has no known limit, so its
    // holes are not judged here.
    if (limit == limits.end()) continue;
    const std::pair<const std::string*, std::string_view> languages[] = {{&row.zh_cn, "zh_cn"}, {&row.eng, "eng"}};
    for (const auto& [text, column] : languages) {
      const auto holes = Holes(*text);
      // The set is sorted, so its last element is the highest hole, and if that one fits the lower
      // ones do too. With a count of 2, a highest hole of 1 passes and 2 is refused. An invalid
      // format is passed over because CheckTextRows has reported it.
      if (!holes || holes->empty() || *holes->rbegin() < limit->second.count) continue;
      const std::string& source = limit->second.source;
      Fail<i18nCfg>(c, i, column, "text " + QuoteText(row.ID) + " uses {" + std::to_string(*holes->rbegin()) +
                                      "} but the game passes it " + ArgumentsText(limit->second.count) +
                                      (source.empty() ? "" : " (" + source + ")"));
    }
  }
}

template <class R>
void CheckTextColumn(Context& c, std::string R::*member, std::string_view column) {
  const Sheet<R>& sheet = Get<R>(c.sheets);
  for (size_t i = 0; i < sheet.rows.size(); ++i) {
    const std::string& key = sheet.rows[i].*member;
    // An empty cell gets its own message, since a report about a key "" would not tell the
    // designer much.
    if (key.empty()) {
      Fail<R>(c, i, column, "the text key is empty");
    } else if (!c.texts.count(key)) {
      Fail<R>(c, i, column, "text key " + QuoteText(key) + " is not in i18nCfg");
    }
  }
}

// Each call gives the column twice, as a member pointer that is read and as a name that is
// printed. The compiler cannot tell when the two disagree, so change them together.
void CheckTextColumns(Context& c) {
  CheckTextColumn(c, &BagItemCfg::name, "name");
  CheckTextColumn(c, &BagItemCfg::desc, "desc");
  CheckTextColumn(c, &BagItemSpecialDescCfg::desc, "desc");
  CheckTextColumn(c, &BoardTipsCfg::tips, "tips");
  CheckTextColumn(c, &CharacterCfg::name, "name");
  CheckTextColumn(c, &CharacterCfg::desc, "desc");
  CheckTextColumn(c, &CharacterCfg::attr_desc, "attr_desc");
  CheckTextColumn(c, &DeathReasonCfg::name, "name");
  CheckTextColumn(c, &EffectCfg::name, "name");
  CheckTextColumn(c, &EffectCfg::desc, "desc");
  CheckTextColumn(c, &WeekCfg::name, "name");
  CheckTextColumn(c, &WeekCfg::weather_name, "weather_name");
  CheckTextColumn(c, &WeekCfg::weather_desc, "weather_desc");
}

// A character's attribute line is its attr_desc text filled with attr_param.
void CheckAttributeLines(Context& c) {
  const Sheet<CharacterCfg>& sheet = Get<CharacterCfg>(c.sheets);
  const Sheet<i18nCfg>& texts = Get<i18nCfg>(c.sheets);
  for (size_t i = 0; i < sheet.rows.size(); ++i) {
    const CharacterCfg& row = sheet.rows[i];
    auto found = c.texts.find(row.attr_desc);
    // An unknown key has already been reported by CheckTextColumns.
    if (found == c.texts.end()) continue;
    // The English text is enough: CheckTextRows has already reported a row whose two valid texts
    // use different holes. found->second is a position in this same i18nCfg sheet.
    const auto holes = Holes(texts.rows[found->second].eng);
    if (!holes || holes->empty()) continue;
    const int highest = *holes->rbegin();
    // Two numbers fill {0} and {1}, so a text whose highest hole is {2} needs a third. Numbers the
    // text does not use are allowed.
    if (highest < static_cast<int>(row.attr_param.size())) continue;
    Fail<CharacterCfg>(c, i, "attr_param",
                       "attr_desc " + QuoteText(row.attr_desc) + " uses {" + std::to_string(highest) + "} but attr_param gives " +
                           std::to_string(row.attr_param.size()) + " numbers");
  }
}

// ---------------------------------------------------------------------------
// References between tables

void CheckItemRef(Context& c, auto fail, int32_t id, const std::string& what) {
  // The caller's `fail` knows the table, row and column, while this function supplies only the
  // wording. Id 0 gets no exemption, so a caller for which 0 means "none" has to test for it
  // first.
  if (c.items.count(id)) return;
  fail(what + " " + std::to_string(id) + " is not in BagItemCfg");
}

template <class R>
void CheckEffectCell(Context& c, const IntFloatDict R::*member) {
  const Sheet<R>& sheet = Get<R>(c.sheets);
  for (size_t i = 0; i < sheet.rows.size(); ++i) {
    for (const auto& [id, value] : sheet.rows[i].*member) {
      if (id == 0 || c.effects.count(id)) continue;  // key 0 is the "no effect" entry of an empty cell
      // The column name is fixed, so a member passed in must belong to a column called "effect",
      // as it does in both calls.
      Fail<R>(c, i, "effect", "effect id " + std::to_string(id) + " is not in EffectCfg");
    }
  }
}

void CheckReferences(Context& c) {
  CheckEffectCell(c, &BagItemCfg::effect);
  CheckEffectCell(c, &WeekCfg::effect);

  const auto& special = Get<BagItemSpecialDescCfg>(c.sheets);
  for (size_t i = 0; i < special.rows.size(); ++i) {
    CheckItemRef(c, [&](const std::string& m) { Fail<BagItemSpecialDescCfg>(c, i, "ID", m); }, special.rows[i].ID, "item");
  }
  const auto& characters = Get<CharacterCfg>(c.sheets);
  for (size_t i = 0; i < characters.rows.size(); ++i) {
    const CharacterCfg& row = characters.rows[i];
    // 0 stands for a character without an item and is not looked up.
    if (row.bag_item_id != 0) {
      CheckItemRef(c, [&](const std::string& m) { Fail<CharacterCfg>(c, i, "bag_item_id", m); }, row.bag_item_id, "item");
    }
    // unock_param is read as effect and goal for this unlock type only; other types keep whatever
    // they have there.
    if (row.unlock_type != static_cast<int32_t>(CharacterUnlockType::AttrGoal)) continue;
    // The size test has to come first, because the next branch reads element 0. A cell giving 3
    // and 50 means effect 3 with a goal of 50, and only the 3 can be looked up.
    if (row.unock_param.size() != 2) {
      Fail<CharacterCfg>(c, i, "unock_param", "an attribute goal needs two numbers: effect id;goal");
    } else if (!c.effects.count(row.unock_param[0])) {
      Fail<CharacterCfg>(c, i, "unock_param", "effect id " + std::to_string(row.unock_param[0]) + " is not in EffectCfg");
    }
  }
  const auto& rules = Get<LibraryItemRuleCfg>(c.sheets);
  for (size_t i = 0; i < rules.rows.size(); ++i) {
    const LibraryItemRuleCfg& row = rules.rows[i];
    CheckItemRef(c, [&](const std::string& m) { Fail<LibraryItemRuleCfg>(c, i, "ID", m); }, row.ID, "item");
    // extra_id is looked up for this rule type alone; in other rows its value is not examined.
    if (row.type == static_cast<int32_t>(LibraryItemRuleType::Depending)) {
      CheckItemRef(c, [&](const std::string& m) { Fail<LibraryItemRuleCfg>(c, i, "extra_id", m); }, row.extra_id,
                   "the needed item");
    }
  }
  const auto& trash = Get<TrashItemCfg>(c.sheets);
  for (size_t i = 0; i < trash.rows.size(); ++i) {
    CheckItemRef(c, [&](const std::string& m) { Fail<TrashItemCfg>(c, i, "ID", m); }, trash.rows[i].ID, "item");
  }
}

// ---------------------------------------------------------------------------
// Items

bool IsSpecial(BagItemSubType sub) {
  return sub == BagItemSubType::Special || sub == BagItemSubType::SpecialBigHand ||
         sub == BagItemSubType::DoubleMushromRec;
}

// A special item's extra line is its BagItemSpecialDescCfg text; the special
// and big-hand kinds fill it with the value of the item's first effect.
void CheckSpecialItem(Context& c, size_t i, const std::unordered_map<int32_t, size_t>& lines) {
  const BagItemCfg& item = Get<BagItemCfg>(c.sheets).rows[i];
  // sub_type has not been range-checked yet at this point, since CheckRanges runs later.
  const auto sub = static_cast<BagItemSubType>(item.sub_type);
  if (!IsSpecial(sub)) return;
  // There is no return after this message, so an item that also lacks an effect gets both reports
  // in one run.
  if (!lines.count(item.ID)) {
    Fail<BagItemCfg>(c, i, "sub_type", "special item " + std::to_string(item.ID) +
                                           " has no row in BagItemSpecialDescCfg, so its special line stays empty");
  }
  if (sub == BagItemSubType::DoubleMushromRec) return;  // its line shows the warning rate, not an effect
  // An empty effect cell reads as the single "no effect" entry 0.
  if (!item.effect.empty() && item.effect.begin()->first != 0) return;
  Fail<BagItemCfg>(c, i, "effect",
                   "a special item shows the value of its first effect in its special line, but its first effect is empty");
}

// Effects of kind 0 have no rule that applies them: 11, the weather's health
// per hour, is read from the day alone. On an item one would only mislead.
void CheckItems(Context& c) {
  const Sheet<BagItemCfg>& items = Get<BagItemCfg>(c.sheets);
  const Sheet<EffectCfg>& effects = Get<EffectCfg>(c.sheets);
  // Built once here and passed to CheckSpecialItem for each item, rather than indexed again per
  // row.
  const auto lines = IndexBy(Get<BagItemSpecialDescCfg>(c.sheets), &BagItemSpecialDescCfg::ID);
  for (size_t i = 0; i < items.rows.size(); ++i) {
    for (const auto& [id, value] : items.rows[i].effect) {
      auto found = c.effects.find(id);
      if (found == c.effects.end()) continue;  // a dangling id is reported with the references
      // The index gives the effect's position, and the row there gives its kind.
      if (effects.rows[found->second].type != static_cast<int32_t>(EffectType::None)) continue;
      Fail<BagItemCfg>(c, i, "effect", "effect " + std::to_string(id) + " is of kind 0 (none), so on an item it does nothing");
    }
    CheckSpecialItem(c, i, lines);
  }
}

// Asset keys name sprites, sounds and templates by base name. Templates are
// registered by code at run time, so here only their form is checked: a
// name of letters, digits and underscores.
bool IsAssetName(const std::string& key) {
  // "icon_2" passes and "2nd_icon" does not. The cast matters because isdigit is undefined for
  // negative values, which bytes of non-ASCII text become where char is signed.
  if (key.empty() || std::isdigit(static_cast<unsigned char>(key[0]))) return false;
  return std::all_of(key.begin(), key.end(), [](char ch) {
    return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_';
  });
}

template <class R>
void CheckAssetColumn(Context& c, std::string R::*member, std::string_view column) {
  const Sheet<R>& sheet = Get<R>(c.sheets);
  for (size_t i = 0; i < sheet.rows.size(); ++i) {
    const std::string& key = sheet.rows[i].*member;
    // An empty cell fails this test too, so none of the columns checked this way may be left
    // blank.
    if (IsAssetName(key)) continue;
    Fail<R>(c, i, column, "asset key " + QuoteText(key) + " is not a name (letters, digits and _, not starting with a digit)");
  }
}

void CheckAssetColumns(Context& c) {
  CheckAssetColumn(c, &BagItemCfg::asset_path, "asset_path");
  CheckAssetColumn(c, &CharacterCfg::icon, "icon");
  CheckAssetColumn(c, &HandBuffCfg::asset_path, "asset_path");
  CheckAssetColumn(c, &TrashItemCfg::asset_path, "asset_path");
  CheckAssetColumn(c, &UICfg::asset_path, "asset_path");
  CheckAssetColumn(c, &WeekCfg::weather_icon_asset, "weather_icon_asset");
  CheckAssetColumn(c, &WeekCfg::weather_sfx, "weather_sfx");
  CheckAssetColumn(c, &WeekCfg::enemy_combol, "enemy_combol");
}

// ---------------------------------------------------------------------------
// Ranges and weights

template <class R>
void CheckRange(Context& c, int32_t R::*member, std::string_view column, int32_t low, int32_t high,
                const std::string& what) {
  const Sheet<R>& sheet = Get<R>(c.sheets);
  for (size_t i = 0; i < sheet.rows.size(); ++i) {
    const int32_t value = sheet.rows[i].*member;
    // Both bounds are inclusive.
    if (value >= low && value <= high) continue;
    Fail<R>(c, i, column, std::to_string(value) + " is not " + what + " (" + RangeText(low, high) + ")");
  }
}

// Most upper bounds of enumerations are plain numbers that do not follow the enum. When an enum
// gains a value, its bound here has to be raised, or the exporter will refuse rows that use it.
void CheckRanges(Context& c) {
  CheckRange(c, &BagItemCfg::type, "type", 0, 4, "a BagItemType");
  CheckRange(c, &BagItemCfg::sub_type, "sub_type", 0, 7, "a BagItemSubType");
  CheckRange(c, &BagItemCfg::rarity, "rarity", 0, kRarityCount - 1, "a rarity");
  // With INT32_MAX as the upper bound the check comes down to "not negative".
  CheckRange(c, &BagItemCfg::price, "price", 0, INT32_MAX, "a price");
  CheckRange(c, &CapacitiesCfg::price, "price", 0, INT32_MAX, "a price");
  CheckRange(c, &CharacterCfg::unlock_type, "unlock_type", 0, 2, "a CharacterUnlockType");
  CheckRange(c, &DeathReasonCfg::ID, "ID", 0, 5, "a DeathReason");
  CheckRange(c, &EffectCfg::type, "type", 0, 5, "an EffectType");
  CheckRange(c, &HandBuffCfg::ID, "ID", 0, 3, "a HandBuff");
  CheckRange(c, &IARewardCfg::type, "type", 0, 2, "a GetRewardWay");
  CheckRange(c, &LibraryItemRuleCfg::type, "type", 0, 3, "a LibraryItemRuleType");
  CheckRange(c, &LibraryItemRuleCfg::weight, "weight", 0, INT32_MAX, "a weight");
  // Together with RequireRanges this makes the panel ids match kFirstPanel to kLastPanel exactly:
  // no gaps and no others.
  CheckRange(c, &UICfg::ID, "ID", kFirstPanel, kLastPanel, "a panel");
  CheckRange(c, &UICfg::tag, "tag", 0, 2, "a UITag");
  CheckRange(c, &WeekCfg::sfx_vol, "sfx_vol", 0, 100, "a volume in percent");
}

// Sums weights in 64 bits (the game sums in 32; a sum that overflows there
// is refused too).
bool CheckWeights(const std::vector<int32_t>& weights, std::string& problem) {
  int64_t sum = 0;
  for (int32_t w : weights) {
    // Refusing negatives first also means a sum of 0 below can only come from weights that are all
    // 0, or from an empty list, which both callers rule out by checking the size. `problem` is
    // written only when the answer is false.
    if (w < 0) {
      problem = "weight " + std::to_string(w) + " is negative";
      return false;
    }
    sum += w;
  }
  // Two weights of 2000000000 each fit in 32 bits, but their sum of 4000000000 is above 2147483647
  // and is refused.
  if (sum > INT32_MAX) {
    problem = "the weights add up past the 32-bit range";
    return false;
  }
  if (sum == 0) {
    problem = "the weights add up to 0, so nothing can ever be picked";
    return false;
  }
  return true;
}

void CheckDrawRules(Context& c) {
  // The rarities that at least one library item has. The loop over the rules uses it to find
  // rarities that could be drawn with nothing to give.
  std::set<int32_t> rarities_with_items;
  for (const BagItemCfg& item : Get<BagItemCfg>(c.sheets).rows) {
    if (item.type == static_cast<int32_t>(BagItemType::LibraryItem)) rarities_with_items.insert(item.rarity);
  }
  const auto& rules = Get<ShopRdEquipmentRuleCfg>(c.sheets);
  for (size_t i = 0; i < rules.rows.size(); ++i) {
    const std::vector<int32_t>& weights = rules.rows[i].weights;
    std::string problem;
    if (weights.size() != static_cast<size_t>(kRarityCount)) {
      Fail<ShopRdEquipmentRuleCfg>(c, i, "weights", "gives " + std::to_string(weights.size()) + " weights; rarities 0-" +
                                                       std::to_string(kRarityCount - 1) + " need one each");
    } else if (!CheckWeights(weights, problem)) {
      Fail<ShopRdEquipmentRuleCfg>(c, i, "weights", problem);
    }
    // Runs even when the count or the sum was refused above, so it is bounded by the weights the
    // row really has and not by kRarityCount.
    for (size_t rarity = 0; rarity < weights.size(); ++rarity) {
      // A rarity of weight 0 cannot be drawn and needs no item. With weights 70, 30, 0 and library
      // items of rarity 0 only, rarity 1 is reported and rarity 2 is not.
      if (weights[rarity] <= 0 || rarities_with_items.count(static_cast<int32_t>(rarity))) continue;
      Fail<ShopRdEquipmentRuleCfg>(c, i, "weights", "rarity " + std::to_string(rarity) + " has weight " +
                                                       std::to_string(weights[rarity]) +
                                                       " but no library item (type 4) of that rarity");
    }
  }
  const auto& trash = Get<TrashItemCfg>(c.sheets);
  for (size_t i = 0; i < trash.rows.size(); ++i) {
    const std::vector<int32_t>& weights = trash.rows[i].base_weights;
    std::string problem;
    // The size is tested before the sum, so a row with the wrong number of weights gets that
    // message alone.
    if (weights.size() != static_cast<size_t>(kTrashBinAreas)) {
      Fail<TrashItemCfg>(c, i, "base_weights", "gives " + std::to_string(weights.size()) + " weights; the bin has " +
                                                   std::to_string(kTrashBinAreas) +
                                                   " areas (top;middle;bottom), one weight each");
    } else if (!CheckWeights(weights, problem)) {
      Fail<TrashItemCfg>(c, i, "base_weights", problem);
    }
  }
}

}  // namespace

// Runs all cross-table checks and adds what they find to `report`; nothing is returned, and the
// caller looks at the report's errors. ExportSheets calls it only when every sheet has parsed
// without errors, as rows refused by the parser would show up here as missing.
void CheckSheets(const Sheets& sheets, SheetReport& report) {
  Context c{sheets, report, {}, {}, {}};
  // The indexes must be filled before any check, since the checks look ids and text keys up in
  // them.
  c.items = IndexBy(Get<BagItemCfg>(sheets), &BagItemCfg::ID);
  c.effects = IndexBy(Get<EffectCfg>(sheets), &EffectCfg::ID);
  c.texts = IndexBy(Get<i18nCfg>(sheets), &i18nCfg::ID);
  // From here on no check depends on another's outcome, so their order only decides the order of
  // the messages. Several do stay silent about a fault that another one reports, so taking one out
  // can let such a fault through.
  CheckRequiredRows(c);
  CheckTextRows(c);
  CheckTextArguments(c);
  CheckTextColumns(c);
  CheckAttributeLines(c);
  CheckReferences(c);
  CheckItems(c);
  CheckAssetColumns(c);
  CheckRanges(c);
  CheckDrawRules(c);
}
