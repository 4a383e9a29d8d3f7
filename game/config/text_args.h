// How many arguments the game's code passes when it fills in a text, so the
// exporter can refuse a text whose holes ask for more: such a text is shown
// as written, braces and all, instead of filled in.
//
// Two lists, one per way the code names a text:
// - kTextArgCounts: keys written in the code ("ui.chair.02"). Every key the
//   code names is in kRequiredTextKeys; one that is missing here is formatted
//   with no arguments at all, so its text must have no holes.
// - kTextColumnArgCounts: keys the code takes out of a table column (the
//   special line of an item is its BagItemSpecialDescCfg desc). Every row's
//   text in that column gets the same arguments. A column whose count varies
//   by row (a character's attr_desc, filled with its attr_param) has a check
//   of its own in sheet_checks.cpp instead.
//
// A text may use fewer holes than it is given (a language may leave a value
// out); it may never use more.
//
// tests/game/config/text_args_test.cpp reads every GetText call in game/ and
// holds it against these lists. A call whose key is not a literal names the
// column it comes from in a comment on its line or the line above:
// "// text key from BagItemSpecialDescCfg.desc".
//
// Depends on nothing.
#pragma once

#include <string_view>

struct TextArgCount {
  std::string_view key;
  int count;
};

// Keep in key order, as kRequiredTextKeys is.
inline constexpr TextArgCount kTextArgCounts[] = {
    {"char.unlock.tips.01", 2},  // the effect's name, the goal to reach
    {"effect.desc.01", 1},       // the text size of the tip
    {"effect.desc.03", 2},       // the text size, satiety lost per hour
    {"sleep.weather.tips", 2},   // the warning red as RRGGBB, health per hour
    {"ui.chair.02", 2},          // health restored per hour, the weather line
    {"ui.chair.03", 1},          // hours of a nap
    {"ui.gameover.02", 2},       // the cause of death, the day's name
    {"ui.gameover.05", 1},       // the revive money
    {"ui.menu.equipment.4", 1},  // the item that must be worn first
    {"ui.menu.equipment.7", 1},  // the worn item that needs this one
    {"ui.menu.shop.buy", 1},     // the number of draws
    {"ui.panel.warning.02", 2},  // the attribute, the action
    {"ui.recycling.03", 1},      // how many are sold
    // The visit summary.
    {"ui.summary.total.03", 1},  // how many of the item the visit brought
};

struct TextColumnArgCount {
  std::string_view table;   // the record name, "BagItemSpecialDescCfg"
  std::string_view column;  // a string column holding text keys
  int count;
};

inline constexpr TextColumnArgCount kTextColumnArgCounts[] = {
    {"BagItemCfg", "name", 0},
    {"BagItemCfg", "desc", 0},
    {"BagItemSpecialDescCfg", "desc", 1},  // the item's number, coloured
    {"BoardTipsCfg", "tips", 0},           // the loading screen and the notice board show tips as they are
    {"CharacterCfg", "desc", 0},
    {"CharacterCfg", "name", 0},
    {"DeathReasonCfg", "name", 0},         // itself an argument of ui.gameover.02
    {"EffectCfg", "name", 0},              // itself an argument of warnings and unlock tips
    {"WeekCfg", "name", 0},
    // The town's HUD: an attribute row's tip gets the same six values for
    // every row (text sizes, factors, the formula; unused slots empty), and
    // the weather tip shows the day's weather texts as they are.
    {"EffectCfg", "desc", 6},
    {"WeekCfg", "weather_name", 0},
    {"WeekCfg", "weather_desc", 0},
};

// Columns whose texts are filled with as many values as their own row
// gives (a character's attr_desc with its attr_param). The code passes the
// row's values as a list, so there is no brace list to count; sheet_checks.cpp
// holds each row's holes to that row's values instead.
struct TextColumnName {
  std::string_view table;
  std::string_view column;
};
inline constexpr TextColumnName kTextColumnsFilledPerRow[] = {
    {"CharacterCfg", "attr_desc"},
};

// The arguments the code passes for a key it names, or 0 when it passes none.
constexpr int TextArgCountFor(std::string_view key) {
  for (const TextArgCount& entry : kTextArgCounts) {
    if (entry.key == key) return entry.count;
  }
  return 0;
}
