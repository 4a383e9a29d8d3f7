// The exporter's core: reads the sixteen spreadsheets (data/tables/<Record>.tsv),
// checks them, and writes Config.data in the layout the game's reader reads.
// The columns come from the same table descriptions the reader uses
// (table_schema.h), and cells are parsed with the same cell parsers.
//
// Spreadsheet format: UTF-8, tab-separated, one row per line; lines starting
// with '#' are comments and blank lines are ignored; the first other line is
// the header, which must name the columns exactly and in order. A cell holds
// the text that goes into the file as it stands (no quoting).
//
// Every problem is reported as "file:line: column: message", and all of them
// are collected so a designer can fix several in one go: a refused export is
// one error whose message holds every problem, one per line. The tool binary
// is tools/config_export; tests call ExportSheets directly.
//
// Depends on game/config/table_schema.h, game/config/required_rows.h,
// game/config/required_text_keys.h, game/config/text_args.h,
// game/core/i18n_data_manager.h (the format check of texts),
// engine/core/result.h.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/result.h"
#include "game/config/table_schema.h"

// The rows of one spreadsheet as parsed, with where each came from.
template <class R>
struct Sheet {
  std::string file;           // the path shown in messages
  int header_line = 0;        // 0 when the file is missing or has no header
  std::vector<int> lines;     // line of each row, 1-based
  std::vector<R> rows;        // in file order, repeats included
  std::vector<std::vector<std::string>> cells;  // the raw cells of each row
};

using Sheets = std::tuple<Sheet<BagItemCfg>, Sheet<BagItemSpecialDescCfg>, Sheet<BoardTipsCfg>, Sheet<CapacitiesCfg>,
                          Sheet<CharacterCfg>, Sheet<DeathReasonCfg>, Sheet<EffectCfg>, Sheet<GlobalCfg>,
                          Sheet<HandBuffCfg>, Sheet<i18nCfg>, Sheet<IARewardCfg>, Sheet<LibraryItemRuleCfg>,
                          Sheet<ShopRdEquipmentRuleCfg>, Sheet<TrashItemCfg>, Sheet<UICfg>, Sheet<WeekCfg>>;

// Collects "file:line: column: message" lines.
class SheetReport {
 public:
  void Error(const std::string& file, int line, std::string_view column, const std::string& message);
  void Warning(const std::string& file, int line, std::string_view column, const std::string& message);
  const std::vector<std::string>& errors() const { return errors_; }
  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  std::vector<std::string> errors_;
  std::vector<std::string> warnings_;
};

// What an accepted export gives.
struct SheetExport {
  std::vector<uint8_t> bytes;         // the whole Config.data, length prefix included
  std::vector<std::string> warnings;  // worth showing, but no reason to refuse
};

// Reads, checks and encodes every spreadsheet under `tablesDir`. A refusal's
// message lists every problem, one per line, followed by the warnings.
vt::Result<SheetExport> ExportSheets(const std::string& tablesDir);

// Parses one spreadsheet's text (exposed for tests). `file` names it in messages.
template <class R>
Sheet<R> ParseSheet(const std::string& file, std::string_view text, SheetReport& report);

// The cross-table checks: required rows and text keys, dangling ids, ranges
// and weights. Run after every sheet parsed.
void CheckSheets(const Sheets& sheets, SheetReport& report);

// Encodes parsed sheets as a whole Config.data (length prefix included).
std::vector<uint8_t> EncodeSheets(const Sheets& sheets);

// Writes `bytes` to `path` through a temporary file in the same folder, so a
// failed write never leaves a half file behind.
vt::Result<> WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);
