// i18nText: a label whose text is a fixed text key. When the label first
// becomes active it shows GetText of its key (no arguments); from then on it
// shows the key's text again whenever the player changes the language, so a
// settings change reaches every fixed label at once, visible or not.
//
//   ui::AddLabel(root, {.name = "lbl_title", ...}).gameObject().AddComponent<i18nText>("ui.setting.01");
//
// It needs a vt::Label on its own object; without one it logs once and does
// nothing.
//
// Depends on: game/core/i18n_data_manager.h, engine/ui/label.h, engine/scene.
#pragma once

#include <string>

#include "engine/scene/game_object.h"
#include "game/core/i18n_data_manager.h"

class i18nText : public vt::Component {
 public:
  i18nText() = default;
  explicit i18nText(std::string key) : i18nKey(std::move(key)) {}

  // The text key of the label.
  std::string i18nKey;

  // Puts the key's text on the label now.
  void Refresh();

  void OnEnable() override;

 private:
  bool applied_ = false;
  i18nDataManager::LanguageListener language_;
};
