// Character unlocks. See character_unlock_data_manager.h.
#include "game/lobby/character_unlock_data_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/core/i18n_data_manager.h"
#include "game/survival/config_tables.h"
#include "game/survival/save_data_manager.h"

namespace {
// Unlocks characters by walking char_cfgs, skipping ids already in the saved unlock list and
// handing each remaining match to UnlockChar. SetData has to fill the list first: while it is
// empty, both checks unlock nothing and just write the profile. Each check saves once, after its
// loop, so several unlocks share one write.
constexpr std::string_view kUnlockChannel = "unlock";
}  // namespace

CharacterUnlockDataManager& CharacterUnlockDataManager::Instance() {
  static CharacterUnlockDataManager instance;
  return instance;
}

// Clears first, so that a second call replaces the rows and does not double them.
void CharacterUnlockDataManager::SetData() {
  char_cfgs.clear();
  for (const auto& entry : CharacterCfgMgr::Instance().Dict()) char_cfgs.push_back(SurvivalCfg::Row(entry));
}

bool CharacterUnlockDataManager::IsUnlocked(int32_t char_id) const {
  const auto& unlocked = SaveDataManager::Instance().globalSaveData.characters_unlock;
  return std::find(unlocked.begin(), unlocked.end(), char_id) != unlocked.end();
}

void CharacterUnlockDataManager::CheckAttrGoal() {
  SaveDataManager& saves = SaveDataManager::Instance();
  for (const CharacterCfg& cfg : char_cfgs) {
    // UnlockChar appends without looking for duplicates; this test is what keeps an id from being
    // recorded and announced twice.
    if (IsUnlocked(cfg.id) || cfg.unlock_type != static_cast<int32_t>(CharacterUnlockType::AttrGoal)) continue;
    if (cfg.unock_param.size() < 2) {
      vt::log::warning(kUnlockChannel, "character " + std::to_string(cfg.id) + " has no attribute goal; skipped");
      continue;
    }
    auto accessor = saves.GetAttrAcssesor(cfg.unock_param[0]);
    if (!accessor) continue;  // no such attribute (or no run): the goal cannot be met
    // The first parameter picks the attribute, the second is the value to reach, and reaching it
    // exactly is enough: with {3, 50}, a reading of 50 unlocks and 49 does not.
    if (accessor.reader() >= cfg.unock_param[1]) UnlockChar(cfg);
  }
  saves.SaveGlobalData();
}

void CharacterUnlockDataManager::CheckWhenWin() {
  for (const CharacterCfg& cfg : char_cfgs) {
    if (IsUnlocked(cfg.id) || cfg.unlock_type != static_cast<int32_t>(CharacterUnlockType::Win1Rnd)) continue;
    UnlockChar(cfg);
  }
  SaveDataManager::Instance().SaveGlobalData();
}

void CharacterUnlockDataManager::UnlockChar(const CharacterCfg& cfg) {
  SaveDataManager::Instance().globalSaveData.characters_unlock.push_back(cfg.id);
  vt::log::info(kUnlockChannel, "character " + std::to_string(cfg.id) + " unlocked");
  const auto& texts = i18nDataManager::Instance();
  // text key from CharacterCfg.name
  std::string text = texts.GetText("popup.tips.unlock.newchar") + "\n" + texts.GetText(cfg.name);
  // Calling an empty std::function throws, so the notice is skipped until the UI has set it. The
  // checks call this while looping over char_cfgs by reference, so the callback must not run
  // SetData.
  if (showUnlockNotice) showUnlockNotice(cfg.icon, text);
}
