// The shared rows of the settings views (see setting_rows.h).
//
// Index:
//   [layout]   the rows
//   [binding]  the rows and the stored settings
#include "game/ui/setting_rows.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/ui/build.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "game/core/i18n_data_manager.h"
#include "game/core/i18n_text.h"
#include "game/core/sound_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/ui/dialog_layout.h"

// ---------------------------------------------------------------------------
// [layout]
// ---------------------------------------------------------------------------

namespace {

// Spacing unit for the whole block: five switch rows take 5 * 110 = 550, the language block starts
// 20 lower at 570 and is 200 high, so it ends at 770. That is kSettingRowsHeight in the header,
// which is a separate literal and must be changed together with this.
constexpr float kSettingRowHeight = 110;

// One switch row at a distance from the parent's top, named and labelled.
void AddTextSwitch(vt::GameObject& parent, const char* key, const std::string& name, float top) {
  vt::GameObject* row = vt::GameObject::Instantiate(ItemSetting::kTemplate, &parent);
  if (!row) return;  // the templates say why
  row->setName(name);
  // The offset is negated because y grows upwards here: a top of 330 puts the row at y -330.
  vt::ui::Place(*row, vt::ui::kTopCenter, vt::ui::kPivotAtAnchor, {720, kSettingRowHeight}, {0, -top});
  row->Find("lbl_name")->AddComponent<i18nText>(key);
}

}  // namespace

void BuildSettingRows(vt::GameObject& parent, std::string_view listName) {
  vt::GameObject& list = vt::ui::AddElement(parent, {.name = std::string(listName), .anchor = vt::ui::kStretchTop,
                                                     .box = {0, 4 * kSettingRowHeight}});
  // The names "0" to "3" are a contract with Bind, which looks for the list name, a slash and the
  // index. The order also decides which stored field SetData gives each row.
  AddTextSwitch(list, "ui.setting.02", "0", 0);
  AddTextSwitch(list, "ui.setting.03", "1", kSettingRowHeight);
  AddTextSwitch(list, "ui.setting.04", "2", 2 * kSettingRowHeight);
  AddTextSwitch(list, "ui.setting.05", "3", 3 * kSettingRowHeight);
  // This row hangs from parent, not from the list, so Bind finds it without the list prefix. At
  // 440 it starts right where the list's four rows end.
  AddTextSwitch(parent, "ui.setting.12", "item_reduced_motion", 4 * kSettingRowHeight);

  vt::GameObject& lang = vt::ui::AddElement(parent, {.name = "lang", .anchor = vt::ui::kTopCenter, .box = {720, 200},
                                                     .pos = {0, -5 * kSettingRowHeight - 20}});
  dialog::AddTextLabel(lang, "ui.setting.08", {.name = "lbl_name", .size = 34, .color = dialog::Ink(),
                                                .halign = vt::HAlign::Left, .anchor = vt::ui::kTopLeft,
                                                .box = {460, 80}, .pos = {16, 0}});
  const vt::ui::ButtonDesc choice{.sprite = kLanguageChoiceSprite, .textSize = 30, .textColor = dialog::Ink(),
                                  .anchor = vt::ui::kTopCenter, .box = {216, 96}};
  vt::ui::ButtonDesc system = choice, zh = choice, en = choice;
  // Centres 236 apart with buttons 216 wide leave gaps of 20, and the three span 688 of the
  // block's 720.
  system.name = "btn_lang_system", system.pos = {-236, -100};
  zh.name = "btn_lang_zh", zh.pos = {0, -100};
  en.name = "btn_lang_en", en.pos = {236, -100};
  dialog::AddTextButton(lang, "ui.setting.09", system);
  dialog::AddTextButton(lang, "ui.setting.10", zh);
  dialog::AddTextButton(lang, "ui.setting.11", en);
}

// ---------------------------------------------------------------------------
// [binding]
// ---------------------------------------------------------------------------

namespace {

GlobalSaveData::SettingData& Stored() { return SaveDataManager::Instance().globalSaveData.settingData; }

void Store() { SaveDataManager::Instance().SaveGlobalData(); }

// Makes the sound switches heard at once.
void ApplyMute() {
  const GlobalSaveData::SettingData& s = Stored();
  // The record keeps what is on while SetMute takes what is muted, hence the negations. Without a
  // sound manager the change is still stored.
  if (SoundManager* sound = SoundManager::Instance()) sound->SetMute(!s.music, !s.weather_sfx, !s.sfx);
}

void ApplyLanguage(const std::string& lang) {
  // The empty choice becomes nullopt, meaning no override; "zh" or "en" is passed on as the
  // override.
  i18nDataManager::Instance().SetLanguageOverride(lang.empty() ? std::nullopt : std::optional<std::string>(lang));
}

}  // namespace

bool SettingRows::Bind(vt::GameObject& view, std::string_view listName) {
  const std::string list(listName);
  // No lookup stops the others, so one call tries every row before complete() gives the answer.
  for (size_t i = 0; i < switches.size(); ++i)
    switches[i] = vt::ui::Bind<ItemSetting>(view, list + "/" + std::to_string(i));
  item_reduced_motion = vt::ui::Bind<ItemSetting>(view, "item_reduced_motion");
  const char* names[] = {"lang/btn_lang_system", "lang/btn_lang_zh", "lang/btn_lang_en"};
  for (size_t i = 0; i < btn_lang.size(); ++i) btn_lang[i] = vt::ui::Bind<vt::Button>(view, names[i]);
  return complete();
}

bool SettingRows::complete() const {
  for (const auto& s : switches)
    if (!s) return false;
  for (const auto& b : btn_lang)
    if (!b) return false;
  return static_cast<bool>(item_reduced_motion);
}

void SettingRows::SetData() {
  if (!complete()) return;  // Bind named what is missing
  // Each switch writes one field of the stored settings; the record is
  // reached afresh on every change, never kept.
  using Field = bool GlobalSaveData::SettingData::*;
  // Same order as the first three switches: entry i belongs to switches[i]. Each handler copies
  // its member pointer, so it doesn't depend on this local array.
  const Field sounds[] = {&GlobalSaveData::SettingData::music, &GlobalSaveData::SettingData::weather_sfx,
                          &GlobalSaveData::SettingData::sfx};
  for (size_t i = 0; i < 3; ++i) {
    switches[i]->SetData(Stored().*sounds[i], [field = sounds[i]](bool on) {
      // The field is set first because both the write and the mute read the record.
      Stored().*field = on;
      Store();
      ApplyMute();
    });
  }
  switches[3]->SetData(Stored().vibrate, [](bool on) {
    Stored().vibrate = on;
    Store();
  });
  item_reduced_motion->SetData(Stored().reduced_motion, [](bool on) {
    Stored().reduced_motion = on;
    Store();
    vt::ui::SetReducedMotion(on);
  });
  for (size_t i = 0; i < btn_lang.size(); ++i) {
    // The handler holds this, so the SettingRows object must stay alive and in place while the
    // buttons can be clicked. The language string is the handler's own copy.
    btn_lang[i]->onClick.SetListener([this, lang = std::string(kLanguages[i])] {
      Stored().lang = lang;
      Store();
      // Must follow the assignment above, since the highlight is worked out from the stored
      // language and not from the button clicked.
      ShowLanguageChoice();
      ApplyLanguage(lang);
    });
  }
  ShowLanguageChoice();
}

void SettingRows::ShowLanguageChoice() {
  for (size_t i = 0; i < btn_lang.size(); ++i) {
    vt::Button* button = btn_lang[i].get();
    if (!button) continue;
    // A stored value outside kLanguages, say "fr", matches no button, and all three get the plain
    // picture.
    const bool chosen = Stored().lang == kLanguages[i];
    if (auto* image = button->gameObject().GetComponent<vt::Image>())
      vt::ui::LoadSprite(*image, chosen ? kLanguageChosenSprite : kLanguageChoiceSprite, vt::Image::Type::Sliced);
  }
}

// Works from the record it is given and writes nothing back.
void ApplyDisplaySettings(const GlobalSaveData::SettingData& settings) {
  ApplyLanguage(settings.lang);
  vt::ui::SetReducedMotion(settings.reduced_motion);
}
