// The event bus. See event_manager.h for the dispatch rules.
#include "game/core/event_manager.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace {

// A name's position is its enum number, so both lists must change together: HourPass is 2 and
// stands third.
constexpr std::array<std::string_view, 36> kEventNames = {
    "None", "BagItemSelected", "HourPass", "DayPass", "GameOver", "Damaged", "SatietyLose", "ItemUsed",
    "RecyclingItemSelected", "MoneyChanged", "LibraryGoodsBought", "GoodsGot", "Heal", "SummaryItemClaimed",
    "BagCollected", "Restart", "Win", "TutorEnterCheck", "TutorExitCheck", "BuildingClick", "TrashsingHourPass",
    "TrashingHpDamaged", "TrashingSatietyLose", "PickBreakBottle", "MushromGet", "Revive", "HandBackEnd",
    "BigHandActivate", "CollidEnemy", "ShardsChanged", "ShopRdItemClick", "EquipmentItemClick", "BuyCapacity",
    "EquipmentStatChange", "WeekDayRewardShardShow", "TutorialComplete",
};

}  // namespace

std::string_view GameEventTypeName(GameEventType type) {
  // A negative value turns into a huge index, so the one upper bound check catches it too.
  auto index = static_cast<size_t>(type);
  if (index >= kEventNames.size()) return "?";
  return kEventNames[index];
}

EventManager& EventManager::Instance() {
  static EventManager instance;
  return instance;
}

// The token counter is not reset, so a token from before Init finds no equal handler when it ends
// and removes nothing.
void EventManager::Init() { d_actions = std::make_unique<ActionMap>(); }

void EventManager::Clear() { d_actions.reset(); }

void EventManager::RegisterEvent(GameEventType eventType, ActionParams action) {
  if (!d_actions) d_actions = std::make_unique<ActionMap>();
  (*d_actions)[eventType].push_back(std::move(action));
}

void EventManager::UnregisterEvent(GameEventType eventType, const ActionParams& action) {
  if (!d_actions) return;
  auto found = d_actions->find(eventType);
  if (found == d_actions->end()) return;
  auto& list = found->second;
  // Equality looks at target and method key, not at the stored function. A handler registered
  // twice needs two calls to go.
  auto first = std::find(list.begin(), list.end(), action);
  if (first != list.end()) list.erase(first);
}

void EventManager::PostEvent(GameEventType eventType, const vt::Args& args) {
  if (!d_actions) return;
  auto found = d_actions->find(eventType);
  if (found == d_actions->end()) return;
  // The snapshot lets handlers change the lists freely: their changes apply to
  // later posts, and this dispatch goes on over what was registered when it began.
  const std::vector<ActionParams> snapshot = found->second;
  // A handler that an earlier one unregisters still runs in this dispatch, so its target must stay
  // alive until the post ends.
  for (const ActionParams& action : snapshot) action(args);
}

// With a null target for every token, the number alone tells them apart: id 7 gives the method key
// "fn:subscription#7". The handler takes no part in equality, so reset can pass an empty one.
EventManager::ActionParams EventManager::TokenAction(Handler handler, uint64_t id) {
  return ActionParams(std::move(handler), nullptr, "subscription#" + std::to_string(id));
}

EventManager::Subscription EventManager::Subscribe(GameEventType eventType, Handler handler) {
  uint64_t id = ++last_token_;
  RegisterEvent(eventType, TokenAction(std::move(handler), id));
  return Subscription(this, eventType, id);
}

EventManager::Subscription& EventManager::Subscription::operator=(Subscription&& other) noexcept {
  if (this == &other) return *this;
  // Ends the registration held so far; overwriting the id first would leave that handler
  // registered with no token to remove it.
  reset();
  bus_ = std::exchange(other.bus_, nullptr);
  type_ = other.type_;
  id_ = other.id_;
  return *this;
}

void EventManager::Subscription::reset() {
  // Emptied before unregistering, because erasing the handler destroys what it captured, and that
  // may call reset on this token again.
  EventManager* bus = std::exchange(bus_, nullptr);
  if (bus) bus->UnregisterEvent(type_, TokenAction(nullptr, id_));
}

size_t EventManager::ListenerCount(GameEventType eventType) const {
  if (!d_actions) return 0;
  auto found = d_actions->find(eventType);
  return found == d_actions->end() ? 0 : found->second.size();
}
