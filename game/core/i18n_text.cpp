// Fixed labels by text key (see i18n_text.h).
#include "game/core/i18n_text.h"

#include "engine/core/log.h"
#include "engine/ui/label.h"

// Shows the text of i18nKey at the first enable and after each language change. applied_ is set
// before the label check, so later enables neither register Refresh twice nor log again.
void i18nText::OnEnable() {
  if (applied_) return;
  applied_ = true;
  if (!gameObject().GetComponent<vt::Label>()) {
    vt::log::error("i18n", gameObject().path() + ": i18nText \"" + i18nKey + "\" has no label to set");
    return;
  }
  Refresh();
  language_ = i18nDataManager::Instance().OnLanguageChanged([this] { Refresh(); });
}

void i18nText::Refresh() {
  auto* label = gameObject().GetComponent<vt::Label>();
  // text key from i18nText.i18nKey
  if (label) label->setText(i18nDataManager::Instance().GetText(i18nKey));
}
