// The list and map cell parsers, on the cells the tables use and the ones
// that must be refused.
#include <gtest/gtest.h>

#include "game/config/sheet_gen_common_func.h"

namespace {

// Runs GetListInt and GetDictIntFloat over tables of cell texts, one table of accepted cells and
// one of refused cells for each parser. Accepted cells are compared with the whole parsed result;
// refused cells must throw a CellError whose text contains the given part. List entries are split
// at ';', while dictionary entries are split at '|' and their key and value at ';'. The two
// parsers differ on an empty cell: the list refuses it and wants NULL, the dictionary reads it as
// key 0 with value 0.
TEST(SheetGenCommonFuncTest, GetListIntCells) {
  struct Case {
    const char* cell;
    std::vector<int32_t> list;
  };
  const Case cases[] = {
      {"NULL", {}},
      {"3;5;8", {3, 5, 8}},
      {" 4; -2 ", {4, -2}},
      {"+7", {7}},
      {"-2147483648;2147483647", {INT32_MIN, INT32_MAX}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(SheetGenCommonFunc::GetListInt(c.cell, ';'), c.list);
  }
}

TEST(SheetGenCommonFuncTest, GetListIntRefusals) {
  struct Case {
    const char* cell;
    const char* message;
  };
  // Each separator has an entry on both sides, so "1;2;" holds a third, empty one, and a lone
  // space is empty once trimmed. 2147483648 is one more than the largest int32_t.
  const Case cases[] = {
      {"", "must be written NULL"},
      {";", "empty entry"},
      {"1;;2", "empty entry"},
      {"1;2;", "empty entry"},
      {" ", "empty entry"},
      {"null", "is not a whole number"},
      {"1.5", "is not a whole number"},
      {"1 2", "is not a whole number"},
      {"+-3", "is not a whole number"},
      {"2147483648", "does not fit in 32 bits"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    try {
      SheetGenCommonFunc::GetListInt(c.cell, ';');
      ADD_FAILURE() << "accepted";
    } catch (const CellError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(SheetGenCommonFuncTest, GetDictIntFloatCells) {
  using Entries = std::vector<std::pair<int32_t, float>>;
  struct Case {
    const char* cell;
    // A vector of pairs rather than a map, so the comparison also checks the order of the entries.
    Entries entries;
  };
  // A missing key or value reads as zero: "12;1.5|13" gives 13 the value 0, and ";4" gives key 0
  // the value 4. Fields after the second are ignored.
  const Case cases[] = {
      {"", {{0, 0.0f}}},  // the way to write "no effect"
      {"3;0.5|14;-2", {{3, 0.5f}, {14, -2.0f}}},
      {"12;1.5|13", {{12, 1.5f}, {13, 0.0f}}},
      {"7", {{7, 0.0f}}},
      {";4", {{0, 4.0f}}},
      {"3;0.5|", {{3, 0.5f}, {0, 0.0f}}},  // a trailing empty entry is one more "no effect" entry
      {"1;2;junk after the value", {{1, 2.0f}}},
      {"14;-2|3;0.5", {{14, -2.0f}, {3, 0.5f}}},  // the order written is kept
      {" 5 ; 1e2 ", {{5, 100.0f}}},
      {"5;1e-60", {{5, 0.0f}}},  // too small to represent: zero, not an error
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    const IntFloatDict dict = SheetGenCommonFunc::GetDictIntFloat(c.cell, '|', ';');
    // Exact float comparison works because the expected values, such as 0.5 and 100, have exact
    // binary forms.
    EXPECT_EQ(Entries(dict.begin(), dict.end()), c.entries);
  }
}

TEST(SheetGenCommonFuncTest, GetDictIntFloatRefusals) {
  struct Case {
    const char* cell;
    const char* message;
  };
  // Empty entries count as key 0, so "|3;0.5|" yields the keys 0, 3, 0 and fails on the second 0.
  // "1;" is refused although "7" alone is accepted: once the ';' is written, a value must follow.
  // 1e50 is beyond the largest float, about 3.4e38.
  const Case cases[] = {
      {"5;1|5;2", "repeated key 5"},
      {"|", "repeated key 0"},  // two empty entries are key 0 twice
      {"|3;0.5|", "repeated key 0"},
      {"3;0.5||", "repeated key 0"},
      {"x;1", "is not a whole number"},
      {"1;", "is not a decimal number"},
      {"1;1,5", "is not a decimal number"},
      {"1;nan", "is not a decimal number"},
      {"1;inf", "is not a decimal number"},
      {"1;0x10", "is not a decimal number"},
      {"1;1e50", "too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    try {
      SheetGenCommonFunc::GetDictIntFloat(c.cell, '|', ';');
      ADD_FAILURE() << "accepted";
    } catch (const CellError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
