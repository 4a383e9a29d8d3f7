// The rows of a settings view. The lobby's settings page (MenuPageSetting)
// and the in-run panel (UIPanelSetting) show the same switches and bind them
// the same way; both build them with BuildSettingRows and bind them with
// SettingRows.
//
// BuildSettingRows(parent, listName), top-down from the parent's top edge:
//   <listName>/0 … /3     music, weather sounds, sound effects, vibration
//                         (ItemSetting rows, in the order the settings list them)
//   item_reduced_motion   pop-ins, punches and slides become short fades
//   lang/lbl_name, lang/btn_lang_system, lang/btn_lang_zh, lang/btn_lang_en
//                         the text language: the system's, 中文, English
//
// SettingRows::SetData reads the profile record's settings afresh, so every
// view shows what is stored, and binds each row anew (an earlier binding is
// replaced, never added to):
//   - each switch starts from its stored value; a change stores the new value
//     and writes the profile record at once (SaveGlobalData);
//   - the three sound switches then call SoundManager.SetMute(!music,
//     !weather_sfx, !sfx), so the change is heard at once; vibration only
//     stores and writes;
//   - reduced motion switches the engine's reduced motion at once;
//   - a language button stores "" (the system's), "zh" or "en", writes, and
//     switches the language, which puts every text up again in it.
//
// ApplyDisplaySettings applies the stored language and reduced motion; the
// flow calls it at start-up, where it applies the stored sound switches.
//
// Depends on: game/ui/item_setting.h, game/ui/dialog_layout.h,
// game/survival/save_data_manager.h, game/core/sound_manager.h,
// game/core/i18n_data_manager.h, engine/ui.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/scene/game_object.h"
#include "engine/ui/bind.h"
#include "engine/ui/selectable.h"
#include "game/survival/save_data.h"
#include "game/ui/item_setting.h"

// Height the rows take, from the top of their parent.
inline constexpr float kSettingRowsHeight = 770;
// The pictures of the language buttons (not chosen, chosen); a view's
// template lists both, so switching between them shows at once.
inline constexpr const char* kLanguageChoiceSprite = "ui_button_plain";
inline constexpr const char* kLanguageChosenSprite = "ui_button_secondary";

void BuildSettingRows(vt::GameObject& parent, std::string_view listName);

class SettingRows {
 public:
  // The language choices in the order of their buttons, as the profile stores them.
  static constexpr std::array<const char*, 3> kLanguages = {"", "zh", "en"};

  // Finds the rows below view (where BuildSettingRows made them); each one
  // missing is logged, naming the view. Answers complete().
  bool Bind(vt::GameObject& view, std::string_view listName);
  // Every row was found.
  bool complete() const;
  // Shows the stored settings and binds every row to them.
  void SetData();

  // Music, weather sounds, sound effects, vibration.
  std::array<vt::ui::Ref<ItemSetting>, 4> switches;
  vt::ui::Ref<ItemSetting> item_reduced_motion;
  std::array<vt::ui::Ref<vt::Button>, 3> btn_lang;

 private:
  void ShowLanguageChoice();
};

// The stored language ("" follows the system) and reduced motion, applied.
void ApplyDisplaySettings(const GlobalSaveData::SettingData& settings);
