// The game's panel base: the engine's panel plus bus subscriptions that end
// with the opening (see ui_panel_base.h).
#include "game/ui/ui_panel_base.h"

#include <memory>
#include <utility>

void UIPanelBase::Subscribe(GameEventType eventType, EventManager::Handler handler) {
  // The token is shared only so that a copyable release can own it.
  auto token = std::make_shared<EventManager::Subscription>(
      EventManager::Instance().Subscribe(eventType, std::move(handler)));
  ReleaseOnHide([token] { token->reset(); });
}
