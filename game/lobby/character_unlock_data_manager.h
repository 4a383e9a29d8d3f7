// Character unlocks: the attribute-goal check run after every item effect, the
// check run after a win, and the recording of a newly unlocked character in
// the profile record.
//
// The slide-down notice belongs to the common UI effects; it is shown through
// `showUnlockNotice` (icon key, text), which the UI sets once those effects
// exist. Depends on SaveDataManager (attribute readers, profile record), the
// character table and the text lookup.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/config/config_tables.h"

class CharacterUnlockDataManager {
 public:
  static CharacterUnlockDataManager& Instance();

  // Every character row, in table order; built by SetData. Copies, so that a
  // reloaded configuration can never leave them dangling.
  std::vector<CharacterCfg> char_cfgs;

  // Shows the unlock notice (PopupUpperTips.Show) with an icon key and a text.
  std::function<void(const std::string& icon, const std::string& text)> showUnlockNotice;

  // Rebuilds char_cfgs from the character table.
  void SetData();
  // Unlocks every locked AttrGoal character whose goal is met, then writes the profile.
  void CheckAttrGoal();
  // Unlocks every locked Win1Rnd character, then writes the profile.
  void CheckWhenWin();
  // Records and announces one character; the caller writes the profile.
  void UnlockChar(const CharacterCfg& cfg);
  void Clear() {}

  bool IsUnlocked(int32_t char_id) const;

 private:
  CharacterUnlockDataManager() = default;
};
