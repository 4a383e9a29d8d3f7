// The texts of the main panel and its information panel, apart from the
// views so each can be checked on its own: the clock line, the health and
// satiety values (the current value in the warning red while low), the
// arguments of an attribute row's tip and the weather tip.
//
// All read the current run record; callers only ask while a run exists (the
// panel is only shown in a run). Without one they answer empty texts.
//
// Depends on: game/survival (records, rules), game/config (EffectCfg,
// WeekCfg), game/core (texts, colours).
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/args.h"

class WeekCfg;

namespace MainPanelText {

// The text size the tips pass for their <size=N> holes.
inline constexpr int32_t kTipTextSize = 33;
// Every attribute tip gets this many arguments; slots a row does not use
// stay empty.
inline constexpr size_t kAttrTipArgCount = 6;

// "<day name> HH:00": the hour always with two digits.
std::string TimeText(const WeekCfg* week, int32_t hour);
// "value/ceiling"; a low value (below a third of the ceiling) is wrapped in
// the warning red.
std::string StatusText(int32_t value, int32_t ceiling);
// Whether the value counts as low against its ceiling.
bool IsLow(int32_t value, int32_t ceiling);

// The arguments of the tip of attribute `effect_id` (always kAttrTipArgCount).
vt::Args AttrTipArgs(int32_t effect_id);
// The tip of attribute `effect_id`: its effect record's desc filled with
// AttrTipArgs; empty when the effect has no record.
std::string AttrTipText(int32_t effect_id);
// The health and satiety tips of the two status buttons.
std::string HpTipText();
std::string SatietyTipText();
// "<weather>: <description>" and, in the warning red, the day's effects up
// to the first entry with effect id 0 ("Health per hour-2 ").
std::string WeatherTipText(const WeekCfg& week);

}  // namespace MainPanelText
