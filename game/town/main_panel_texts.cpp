// The main panel's texts (see main_panel_texts.h).
#include "game/town/main_panel_texts.h"

#include <algorithm>
#include <any>
#include <cstdio>

#include "game/config/config_tables.h"
#include "game/core/const.h"
#include "game/core/i18n_data_manager.h"
#include "game/survival/game_data_manager.h"
#include "game/survival/save_data_manager.h"

namespace MainPanelText {
namespace {

// The grey of the formula line in the tips.
const vt::Color kFormulaGrey = Const::UNI_LIGHT_BLACK;

i18nDataManager& Texts() { return i18nDataManager::Instance(); }

// A number in one of the texts' number formats ("0", "0.0", "" the plain form).
std::string Num(float value, const char* format) {
  return i18nDataManager::FormatArg(std::any(value), format).value_or("");
}
std::string Num(int32_t value) { return std::to_string(value); }

std::string Green(const std::string& text) { return Const::Colored(Const::UNI_DARK_GREEN, text); }
// The formula in brackets, greyed.
std::string Grey(const std::string& text) { return Const::Colored(kFormulaGrey, "(" + text + ")"); }
std::string Fill(const char* format, const vt::Args& args) { return i18nDataManager::Format(format, args).value_or(""); }

// "{0}+{1}x{2}": a base, the attribute in green, its multiplier.
std::string Formula(const std::string& base, int32_t attribute, const std::string& multiplier) {
  return Grey(Fill("{0}+{1}x{2}", {base, Green(Num(attribute)), multiplier}));
}
// The attribute in green, "x", a percentage factor.
std::string PercentFormula(int32_t attribute, const std::string& factor) {
  return Grey(Green(Num(attribute)) + "x" + factor + "%");
}

vt::Args Padded(vt::Args args) {
  while (args.size() < kAttrTipArgCount) args.emplace_back(std::string());
  return args;
}

}  // namespace

std::string TimeText(const WeekCfg* week, int32_t hour) {
  char clock[16];
  std::snprintf(clock, sizeof clock, "%02d:00", static_cast<int>(hour));
  // text key from WeekCfg.name
  const std::string day = week ? Texts().GetText(week->name) : std::string();
  return day + " " + clock;
}

bool IsLow(int32_t value, int32_t ceiling) { return GameDataManager::IsLow(value, ceiling); }

std::string StatusText(int32_t value, int32_t ceiling) {
  // A fatal night can take satiety below zero in the record; the player is
  // shown the empty stomach, not a debt.
  const int32_t v = std::max(value, 0);
  const std::string shown = IsLow(v, ceiling) ? Const::Colored(Const::UNI_RED, Num(v)) : Num(v);
  return shown + "/" + Num(ceiling);
}

vt::Args AttrTipArgs(int32_t effect_id) {
  const int32_t size = kTipTextSize;
  SaveDataManager& save = SaveDataManager::Instance();
  if (!save.data) return Padded({size, std::string(), size});
  const SaveData::PlayerStatus& s = save.data->playerStatus;
  const GameDataManager& rules = GameDataManager::Instance();
  switch (effect_id) {
    case 5:
      return Padded({size, s.multi_stamina, GameDataManager::max_trashing_duration, size, rules.GetTrashingDuration(),
                     Formula(Num(GameDataManager::trashing_base_duration), s.stamina, Num(s.multi_stamina))});
    case 6:
      return Padded({size, Num(rules.GetHealingFactor(), "0.0"), size, Num(rules.GetSleepHealFactor(), "0.0"),
                     Formula(Num(rules.GetBaseSleepHeal()), s.healing, Num(rules.GetHealingFactor(), ""))});
    case 7: {
      const float factor = rules.GetNutrientStepFactor();
      return Padded({size, Num(factor * 100, "0"), size, Num(factor * static_cast<float>(s.nutrient) * 100, "0"),
                     PercentFormula(s.nutrient, Num(factor * 100, "0"))});
    }
    case 8:
      return Padded({size, s.multi_resistent, size, Rules32::Clamp32(int64_t{s.multi_resistent} * s.resistent),
                     std::string()});
    case 9: {
      const float factor = GameDataManager::recycling_factor;
      return Padded({size, Num(factor * 100, "0"), size, Num(factor * static_cast<float>(s.recycling) * 100, "0"),
                     PercentFormula(s.recycling, Num(factor * 100, "0"))});
    }
    case 10: {
      const float factor = GameDataManager::lucky_factor;
      return Padded({size, Num(factor, "0.0"), size, Rules32::FloorToInt(factor * static_cast<float>(s.luck)),
                     PercentFormula(s.luck, Num(factor, "0.0"))});
    }
    case 12: return Padded({size, Green(Fill("{0}%", {s.big_hand_percent}))});
    case 13: return Padded({size, Green(Num(s.murshroom_rec)), Green(Num(s.murshroom_rec))});
    case 14: return Padded({size, size, Green(Num(s.def))});
    default: return Padded({size, std::string(), size});
  }
}

std::string AttrTipText(int32_t effect_id) {
  const EffectCfg* effect = EffectCfgMgr::Instance().GetDataByID(effect_id);
  if (!effect) return "";
  const vt::Args a = AttrTipArgs(effect_id);
  static_assert(kAttrTipArgCount == 6);
  // text key from EffectCfg.desc
  return Texts().GetText(effect->desc, {a[0], a[1], a[2], a[3], a[4], a[5]});
}

std::string HpTipText() { return Texts().GetText("effect.desc.01", {kTipTextSize}); }

std::string SatietyTipText() {
  SaveDataManager& save = SaveDataManager::Instance();
  const int32_t perHour = save.data ? save.data->playerStatus.satiety_lose_per_h : 0;
  return Texts().GetText("effect.desc.03", {kTipTextSize, perHour});
}

std::string WeatherTipText(const WeekCfg& week) {
  std::string effects;
  for (const auto& [id, value] : week.effect) {
    // An entry with effect id 0 ends the list: what follows it is not shown.
    if (id == 0) break;
    const EffectCfg* effect = EffectCfgMgr::Instance().GetDataByID(id);
    // text key from EffectCfg.name
    const std::string name = effect ? Texts().GetText(effect->name) : std::string();
    effects += Fill("{0}{1} ", {name, Rules32::FloorToInt(static_cast<float>(value))});
  }
  // text key from WeekCfg.weather_name
  const std::string title = Texts().GetText(week.weather_name);
  // text key from WeekCfg.weather_desc
  const std::string desc = Texts().GetText(week.weather_desc);
  return title + ": " + desc + "\n" + Const::Colored(Const::UNI_RED, effects);
}

}  // namespace MainPanelText
