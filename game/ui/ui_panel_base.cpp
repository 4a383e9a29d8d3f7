// The game's panel base: the engine's panel plus bus subscriptions and a
// language listener that end with the opening (see ui_panel_base.h).
#include "game/ui/ui_panel_base.h"

#include <memory>
#include <utility>

#include "game/core/i18n_data_manager.h"

void UIPanelBase::Show(const vt::Args& args) {
  Panel::Show(args);
  if (!shown()) return;  // refused (its layout lacks a field) or closed by its own OnShow
  auto language = std::make_shared<i18nDataManager::LanguageListener>(
      i18nDataManager::Instance().OnLanguageChanged([this] { OnLanguageChanged(); }));
  ReleaseOnHide([language] { language->reset(); });
}

void UIPanelBase::Subscribe(GameEventType eventType, EventManager::Handler handler) {
  // The token is shared only so that a copyable release can own it.
  auto token = std::make_shared<EventManager::Subscription>(
      EventManager::Instance().Subscribe(eventType, std::move(handler)));
  ReleaseOnHide([token] { token->reset(); });
}
