// The bag's order and texts (see ui_panel_bag.h): which entries are listed in
// what order, and what the detail area says about an item.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/config/config_tables.h"
#include "game/core/const.h"
#include "game/core/game_types.h"
#include "game/core/i18n_data_manager.h"
#include "game/survival/config_tables.h"
#include "game/survival/game_data_manager.h"
#include "game/survival/save_data.h"
#include "game/town/ui_panel_bag.h"

namespace {

// Decides the order of the bag's entries and writes the texts about an item, from the config
// tables and the current rules; it keeps no state of its own. Description picks the form by item
// type and hands over to the food line, the effect list or the character line where one applies.
// The first two format their values with GetEffectStr, so the colour and sign of an effect are
// decided in one place.
constexpr int32_t kHp = static_cast<int32_t>(SaveData::PlayerStatusType::HP);
// Status values serve as effect ids too: the same number finds the item's effect and the effect's
// name.
constexpr int32_t kSatiety = static_cast<int32_t>(SaveData::PlayerStatusType::Satiety);

const BagItemCfg* DescItem(int32_t id) { return BagItemCfgMgr::Instance().GetDataByID(id); }

// The character each character item stands for.
int32_t CharacterOf(BagItemSubType sub) {
  switch (sub) {
    case BagItemSubType::Char_Doctor: return 2;
    case BagItemSubType::Char_Ant: return 3;
    case BagItemSubType::Char_Bigman: return 4;
    // 0 stands for no character, and Description tests for it.
    default: return 0;
  }
}

}  // namespace

std::vector<int32_t> UIPanelBag::SortedIds(const std::map<int32_t, int32_t>& bag) {
  std::vector<int32_t> ids;
  // The map yields ids in ascending order, and the stable sort keeps that order for ties. An id
  // without a table row counts as type 0 and rarity 0.
  for (const auto& [id, count] : bag)
    if (count > 0) ids.push_back(id);
  auto type = [](int32_t id) { return DescItem(id) ? DescItem(id)->type : 0; };
  auto rarity = [](int32_t id) { return DescItem(id) ? DescItem(id)->rarity : 0; };
  std::stable_sort(ids.begin(), ids.end(), [&](int32_t a, int32_t b) {
    // For example, ids 5, 8 and 9 of one type with rarity 1, 3 and 3 come out as 8, 9, 5.
    if (type(a) != type(b)) return type(a) < type(b);
    return rarity(a) > rarity(b);
  });
  return ids;
}

std::string UIPanelBag::GetEffectStr(int32_t effect_id, int32_t value) {
  const EffectCfg* effect = EffectCfgMgr::Instance().GetDataByID(effect_id);
  // text key from EffectCfg.name
  const std::string name = effect ? i18nDataManager::Instance().GetText(effect->name) : std::string();
  const std::string open = "<color=#" + Const::ToHex(value < 0 ? Const::UNI_RED : Const::UNI_BLACK) + ">";
  // to_string writes the minus itself, so only the plus is added: 5 gives +5, 0 gives +0 and -5
  // stays as it is.
  return open + name + " " + (value >= 0 ? "+" : "") + std::to_string(value) + "</color>";
}

std::string UIPanelBag::FoodEffectLine(int32_t id) {
  const BagItemCfg* item = DescItem(id);
  if (!item) return "";
  const GameDataManager& rules = GameDataManager::Instance();
  std::string line;
  if (auto satiety = SurvivalCfg::FindEffect(item->effect, kSatiety)) {
    // Rounded after the factor, not before: 25 with a factor of 0.5 is 12.5 and shows as +12.
    line = GetEffectStr(kSatiety, Rules32::FloorToInt(*satiety * rules.GetNutrientFactor()));
  } else {
    // The item table promises satiety on every food; a row without it is
    // described by what it has rather than not at all.
    vt::log::warning("bag", "food " + std::to_string(id) + " has no satiety effect (3) in BagItemCfg.effect");
  }
  auto health = SurvivalCfg::FindEffect(item->effect, kHp);
  // A food without a health effect still goes through the infection rule, as 0, so a health line
  // appears if the rule returns anything else.
  const int32_t h = rules.GetFoodHpInfect(health ? Rules32::FloorToInt(*health) : 0);
  if (h == 0) return line;
  return line + (line.empty() ? "" : "  ") + GetEffectStr(kHp, h);
}

std::string UIPanelBag::EffectList(int32_t id) {
  const BagItemCfg* item = DescItem(id);
  if (!item) return "";
  std::string list;
  // Each entry ends in two spaces, the last one too; the nutrient factor is not applied here.
  for (const auto& [effect_id, value] : item->effect)
    list += GetEffectStr(effect_id, Rules32::FloorToInt(static_cast<float>(value))) + "  ";
  return list;
}

std::string UIPanelBag::CharacterDesc(int32_t char_id) {
  const CharacterCfg* c = CharacterCfgMgr::Instance().GetDataByid(char_id);
  if (!c) return "";
  vt::Args values;
  for (int32_t value : c->attr_param) values.emplace_back(value);
  // text key from CharacterCfg.attr_desc (filled per row; the exporter checks each row's holes)
  return Const::Colored(Const::UNI_DARK_GREEN, i18nDataManager::Instance().GetText(c->attr_desc, values));
}

std::string UIPanelBag::Description(int32_t id) {
  const BagItemCfg* item = DescItem(id);
  if (!item) return "";
  const i18nDataManager& texts = i18nDataManager::Instance();
  // text key from BagItemCfg.desc
  const std::string desc = texts.GetText(item->desc);
  const auto sub = static_cast<BagItemSubType>(item->sub_type);
  // A lambda, so the special line is worked out only for the items that show it.
  auto special = [&] { return desc + "\n" + GameDataManager::Instance().GetSpecialAttrString(id); };
  switch (static_cast<BagItemType>(item->type)) {
    case BagItemType::Food: return desc + "\n" + texts.GetText("uipanel.bag.after.eat") + "\n" + FoodEffectLine(id);
    case BagItemType::LibraryItem:
      if (sub == BagItemSubType::Default) return desc + "\n" + EffectList(id);
      return special();
    case BagItemType::Character:
      // The character line replaces the item's own description instead of following it.
      if (int32_t char_id = CharacterOf(sub)) return CharacterDesc(char_id);
      return special();
    default: return desc;
  }
}
