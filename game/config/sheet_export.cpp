// Spreadsheet parsing, encoding and the whole export. The cross-table checks
// are in sheet_checks.cpp. See sheet_export.h.
#include "game/config/sheet_export.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <unistd.h>

#include "engine/platform/files.h"

namespace {

std::string Where(const std::string& file, int line, std::string_view column) {
  std::string out = file;
  if (line > 0) out += ":" + std::to_string(line);
  out += ": ";
  if (!column.empty()) out += std::string(column) + ": ";
  return out;
}

std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> cells;
  size_t start = 0;
  while (true) {
    const size_t at = line.find('\t', start);
    if (at == std::string_view::npos) {
      cells.push_back(line.substr(start));
      return cells;
    }
    cells.push_back(line.substr(start, at - start));
    start = at + 1;
  }
}

bool IsBlank(std::string_view line) {
  for (char c : line) {
    if (c != ' ' && c != '\t') return false;
  }
  return true;
}

std::string JoinNames(const auto& columns) {
  std::string out;
  for (const auto& column : columns) out += (out.empty() ? "" : ", ") + std::string(column.name);
  return out;
}

// Checks the header against the table's columns; answers false (with one
// message naming the first difference) when they do not match.
template <class Schema>
bool CheckHeader(const std::string& file, int line, const std::vector<std::string_view>& names,
                 SheetReport& report) {
  const auto& columns = Schema::kColumns;
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i >= names.size()) {
      report.Error(file, line, columns[i].name,
                   "the header stops before this column (expected " + JoinNames(columns) + ")");
      return false;
    }
    if (names[i] != columns[i].name) {
      report.Error(file, line, columns[i].name,
                   "header column " + std::to_string(i + 1) + " is \"" + std::string(names[i]) + "\", expected \"" +
                       std::string(columns[i].name) + "\" (columns: " + JoinNames(columns) + ")");
      return false;
    }
  }
  if (names.size() > columns.size()) {
    report.Error(file, line, names[columns.size()],
                 "the header has a column too many (expected " + JoinNames(columns) + ")");
    return false;
  }
  return true;
}

// Reports every cell of a line that is not valid UTF-8, named by its column
// (or by its position, on the header line and past the last column).
template <class Schema>
bool CheckUtf8(const std::string& file, int line, bool pastHeader, const std::vector<std::string_view>& cells,
               SheetReport& report) {
  bool ok = true;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (IsValidUtf8(cells[i])) continue;
    const std::string column = pastHeader && i < Schema::kColumns.size() ? std::string(Schema::kColumns[i].name)
                                                                          : "column " + std::to_string(i + 1);
    report.Error(file, line, column, "the cell is not valid UTF-8 (save the file as UTF-8)");
    ok = false;
  }
  return ok;
}

// Fills one field of `record` from its cell; throws CellError.
template <class R>
void ParseField(R& record, const Column<R>& column, std::string_view cell) {
  for (unsigned char c : cell) {
    if (c < 0x20 || c == 0x7F) throw CellError("the cell holds a control character");
  }
  switch (column.kind) {
    case CellKind::Int32: record.*column.i32 = ParseInt32Strict(cell); return;
    case CellKind::Float: record.*column.f32 = ParseFloatStrict(cell); return;
    case CellKind::String: record.*column.str = std::string(cell); return;
    case CellKind::ListInt: record.*column.list = SheetGenCommonFunc::GetListInt(cell, kListSeparator); return;
    case CellKind::DictIntFloat:
      record.*column.dict = SheetGenCommonFunc::GetDictIntFloat(cell, kEntrySeparator, kKeyValueSeparator);
      return;
  }
}

// Parses one data row into `sheet`; answers false when it was refused.
template <class Schema>
bool ParseRow(Sheet<typename Schema::RecordType>& sheet, int line, const std::vector<std::string_view>& cells,
              SheetReport& report) {
  using R = typename Schema::RecordType;
  const auto& columns = Schema::kColumns;
  if (cells.size() != columns.size()) {
    const size_t shown = std::min(cells.size(), columns.size() - 1);
    report.Error(sheet.file, line, columns[shown].name,
                 "the row has " + std::to_string(cells.size()) + " cells but the header names " +
                     std::to_string(columns.size()) + " (a tab too many or too few?)");
    return false;
  }
  R record;
  bool ok = true;
  for (size_t i = 0; i < columns.size(); ++i) {
    try {
      ParseField(record, columns[i], cells[i]);
    } catch (const CellError& e) {
      report.Error(sheet.file, line, columns[i].name,
                   std::string(e.what()) + " (a " + std::string(CellKindName(columns[i].kind)) + " column)");
      ok = false;
    }
  }
  if (!ok) return false;
  if constexpr (!std::is_same_v<decltype(Schema::kKey), const std::nullptr_t>) {
    if constexpr (std::is_same_v<std::decay_t<decltype(record.*Schema::kKey)>, std::string>) {
      if ((record.*Schema::kKey).empty()) {
        report.Error(sheet.file, line, columns[0].name, "the key cell is empty");
        return false;
      }
    }
  }
  sheet.lines.push_back(line);
  sheet.rows.push_back(std::move(record));
  sheet.cells.emplace_back(cells.begin(), cells.end());
  return true;
}

// Warns about repeated row keys: the game keeps the later row, which is
// rarely what the designer meant.
template <class Schema>
void WarnRepeatedKeys(const Sheet<typename Schema::RecordType>& sheet, SheetReport& report) {
  if constexpr (!std::is_same_v<decltype(Schema::kKey), const std::nullptr_t>) {
    std::map<std::decay_t<decltype(sheet.rows[0].*Schema::kKey)>, int> first;
    for (size_t i = 0; i < sheet.rows.size(); ++i) {
      const auto key = sheet.rows[i].*Schema::kKey;
      auto [it, fresh] = first.emplace(key, sheet.lines[i]);
      if (fresh) continue;
      report.Warning(sheet.file, sheet.lines[i], Schema::kColumns[0].name,
                     "repeated key " + KeyText<Schema>(sheet.rows[i]) + ": this row replaces the one on line " +
                         std::to_string(it->second));
    }
  }
}

// A refused export: every problem, one per line, then the warnings.
vt::Error Refusal(const SheetReport& report) {
  std::string message;
  for (const auto* lines : {&report.errors(), &report.warnings()}) {
    for (const std::string& line : *lines) message += (message.empty() ? "" : "\n") + line;
  }
  return vt::Fail(message);
}


}  // namespace

void SheetReport::Error(const std::string& file, int line, std::string_view column, const std::string& message) {
  errors_.push_back(Where(file, line, column) + message);
}

void SheetReport::Warning(const std::string& file, int line, std::string_view column, const std::string& message) {
  warnings_.push_back(Where(file, line, column) + "warning: " + message);
}

template <class R>
Sheet<R> ParseSheet(const std::string& file, std::string_view text, SheetReport& report) {
  using Schema = TableSchema<R>;
  Sheet<R> sheet;
  sheet.file = file;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark from some editors
  int line_number = 0;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (IsBlank(line) || line.front() == '#') continue;
    // A tab is a single byte in UTF-8, so the line splits safely before the
    // encoding is checked, and a bad byte can be named by its column.
    const std::vector<std::string_view> cells = SplitTabs(line);
    if (!CheckUtf8<Schema>(file, line_number, sheet.header_line != 0, cells, report)) continue;
    if (sheet.header_line == 0) {
      if (!CheckHeader<Schema>(file, line_number, cells, report)) return sheet;
      sheet.header_line = line_number;
      continue;
    }
    ParseRow<Schema>(sheet, line_number, cells, report);
  }
  if (sheet.header_line == 0) report.Error(file, 0, "", "no header line (expected " + JoinNames(Schema::kColumns) + ")");
  WarnRepeatedKeys<Schema>(sheet, report);
  return sheet;
}

// The parse of every table, for tests and the export.
#define VT_PARSE_SHEET(Record) \
  template Sheet<Record> ParseSheet<Record>(const std::string&, std::string_view, SheetReport&);
VT_PARSE_SHEET(BagItemCfg)
VT_PARSE_SHEET(BagItemSpecialDescCfg)
VT_PARSE_SHEET(BoardTipsCfg)
VT_PARSE_SHEET(CapacitiesCfg)
VT_PARSE_SHEET(CharacterCfg)
VT_PARSE_SHEET(DeathReasonCfg)
VT_PARSE_SHEET(EffectCfg)
VT_PARSE_SHEET(GlobalCfg)
VT_PARSE_SHEET(HandBuffCfg)
VT_PARSE_SHEET(i18nCfg)
VT_PARSE_SHEET(IARewardCfg)
VT_PARSE_SHEET(LibraryItemRuleCfg)
VT_PARSE_SHEET(ShopRdEquipmentRuleCfg)
VT_PARSE_SHEET(TrashItemCfg)
VT_PARSE_SHEET(UICfg)
VT_PARSE_SHEET(WeekCfg)
#undef VT_PARSE_SHEET

std::vector<uint8_t> EncodeSheets(const Sheets& sheets) {
  DynamicPacket packet;
  ForEachTable([&](auto schema) {
    using Schema = decltype(schema);
    using R = typename Schema::RecordType;
    const Sheet<R>& sheet = std::get<Sheet<R>>(sheets);
    packet.PackWriteInt32(static_cast<int32_t>(sheet.rows.size()));
    for (size_t row = 0; row < sheet.rows.size(); ++row) {
      for (size_t i = 0; i < Schema::kColumns.size(); ++i) {
        const Column<R>& column = Schema::kColumns[i];
        const R& record = sheet.rows[row];
        switch (column.kind) {
          case CellKind::Int32: packet.PackWriteInt32(record.*column.i32); break;
          case CellKind::Float: packet.PackWriteFloat(record.*column.f32); break;
          case CellKind::String: packet.PackWriteString(record.*column.str); break;
          // List and map cells are stored as the designer wrote them.
          case CellKind::ListInt:
          case CellKind::DictIntFloat: packet.PackWriteString(sheet.cells[row][i]); break;
        }
      }
    }
  });
  DynamicPacket file;
  file.PackWriteInt32(static_cast<int32_t>(packet.Bytes().size()));
  file.mWriter.WriteBytes(packet.Bytes());
  return file.Bytes();
}

vt::Result<SheetExport> ExportSheets(const std::string& tablesDir) {
  SheetReport report;
  Sheets sheets;
  ForEachTable([&](auto schema) {
    using Schema = decltype(schema);
    using R = typename Schema::RecordType;
    const std::string path = (std::filesystem::path(tablesDir) / (std::string(Schema::kName) + ".tsv")).string();
    vt::Result<std::string> text = vt::ReadWholeFile(path);
    if (!text) {
      report.Error(path, 0, "", "the spreadsheet is missing or cannot be read (" + text.error() + ")");
      return;
    }
    std::get<Sheet<R>>(sheets) = ParseSheet<R>(path, *text, report);
  });
  // Cross-table checks on half-parsed sheets would only repeat the parse
  // errors as missing rows, so they wait until every sheet parses.
  if (report.errors().empty()) CheckSheets(sheets, report);
  if (!report.errors().empty()) return Refusal(report);
  SheetExport result{EncodeSheets(sheets), report.warnings()};

  // Read the packet back with the game's own reader: a table the exporter
  // writes but the game cannot read must never ship.
  DynamicPacket check(std::span(result.bytes).subspan(4));
  try {
    ForEachTable([&](auto schema) { ReadTableRows<decltype(schema)>(check); });
  } catch (const std::exception& e) {
    report.Error(tablesDir, 0, "", std::string("the written packet does not read back: ") + e.what());
    return Refusal(report);
  }
  return result;
}

vt::Result<> WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  if (!folder.empty()) {
    vt::Result<> made = vt::RealFiles().MakeFolders(folder);
    if (!made) return made;
  }
  // The process id keeps two exports of one file from sharing a temporary file.
  const std::string temp = path + ".tmp" + std::to_string(::getpid());
  return vt::WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                             vt::RealFiles(), temp);
}
