// The configuration tables the survival code reads, gathered in one place,
// with a helper to look up one effect in an item's or day's effect cell.
//
// Depends on game/config (the table records and their managers).
#pragma once

#include <cstdint>
#include <optional>

#include "game/config/config_tables.h"

namespace SurvivalCfg {

// The record behind one entry of a table's Dict or List, whether the entry is
// a (key, record) pair, a record, or a pointer to one.
template <class T>
const auto& Deref(const T& value) {
  if constexpr (requires { *value; }) {
    return *value;
  } else {
    return value;
  }
}
template <class Entry>
const auto& Row(const Entry& entry) {
  if constexpr (requires { entry.second; }) {
    return Deref(entry.second);
  } else {
    return Deref(entry);
  }
}

// The value stored for `effect_id` in an effect cell (a map of effect id to
// amount), or none. Works for any container of (id, value) pairs.
template <class Effects>
std::optional<float> FindEffect(const Effects& effects, int32_t effect_id) {
  for (const auto& [id, value] : effects) {
    if (id == effect_id) return static_cast<float>(value);
  }
  return std::nullopt;
}

}  // namespace SurvivalCfg
