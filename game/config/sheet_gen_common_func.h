// The two cell parsers of the spreadsheets: a list of integers ("3;5;8", or
// "NULL" for none) and a map from integer to float ("3;0.5|14;-2", empty for
// none). The reader runs them on the cells stored in Config.data; the exporter
// runs the same code on the spreadsheets, so a cell the exporter accepts is a
// cell the game reads.
//
// A malformed cell throws CellError with a message that quotes the cell.
//
// Depends on game/config/ordered_map.h.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/ordered_map.h"

// Effect cells: effect id → amount, in the order written.
using IntFloatDict = OrderedMap<int32_t, float>;

class CellError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SheetGenCommonFunc {
 public:
  // "NULL" gives an empty list; otherwise every piece between separators must
  // be a decimal integer (white space around it allowed).
  static std::vector<int32_t> GetListInt(std::string_view text, char separator);
  // Entries split at `entrySeparator`, key and value at `kvSeparator`. An
  // empty key or a missing value counts as 0, so an empty cell is {0 → 0}.
  // A key given twice is an error.
  static IntFloatDict GetDictIntFloat(std::string_view text, char entrySeparator, char kvSeparator);
};

// Strict forms for the exporter's plain number columns: the whole cell must
// be the number, with no white space.
int32_t ParseInt32Strict(std::string_view text);
float ParseFloatStrict(std::string_view text);

// The lenient forms the cell parsers use: white space around the number is
// allowed, a leading '+' too. Throw CellError naming `text`.
int32_t ParseInt32Lenient(std::string_view text);
float ParseFloatLenient(std::string_view text);
