// The game's event bus: a synchronous publish-subscribe hub that couples the
// rules and data managers (posters) to the panels, filters, tutorial and flow
// controller (listeners).
//
// Posting calls every listener at once, on the caller's thread, over a snapshot
// of the listener list, so listeners may register, unregister or post from
// inside a handler. A handler's exception ends the dispatch and reaches the
// poster; the bus does not catch it. Depends on engine/core/args.h only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/args.h"

enum class GameEventType : int32_t {
  None = 0,
  BagItemSelected = 1,        // [0] item id
  HourPass = 2,
  DayPass = 3,
  GameOver = 4,               // [0] DeathReason
  Damaged = 5,
  SatietyLose = 6,
  ItemUsed = 7,
  RecyclingItemSelected = 8,  // [0] item id
  MoneyChanged = 9,
  LibraryGoodsBought = 10,
  GoodsGot = 11,
  Heal = 12,
  SummaryItemClaimed = 13,
  BagCollected = 14,
  Restart = 15,
  Win = 16,
  TutorEnterCheck = 17,       // [0] TutorialProgress
  TutorExitCheck = 18,        // [0] TutorialProgress
  BuildingClick = 19,
  TrashsingHourPass = 20,
  TrashingHpDamaged = 21,     // [0] damage
  TrashingSatietyLose = 22,   // [0] amount
  PickBreakBottle = 23,       // [0] damage
  MushromGet = 24,            // [0] HP gained, [1] satiety gained
  Revive = 25,
  HandBackEnd = 26,
  BigHandActivate = 27,
  CollidEnemy = 28,           // [0] IEnemy* or nullptr
  ShardsChanged = 29,
  ShopRdItemClick = 30,       // [0] equipment id, [1] ShopRdItem*
  EquipmentItemClick = 31,    // [0] equipment id, [1] ItemEquiping* or ItemEquipment*
  BuyCapacity = 32,
  EquipmentStatChange = 33,
  WeekDayRewardShardShow = 34,
  TutorialComplete = 35,
};

// The name of an event for logs ("HourPass"); "?" for a value outside the table.
std::string_view GameEventTypeName(GameEventType type);

class EventManager {
 public:
  using Handler = std::function<void(const vt::Args&)>;

  // A handler bound to one target object and one of its methods. Two are equal
  // when they name the same target and the same method, so a listener can
  // unregister with a freshly built ActionParams for itself.
  class ActionParams {
   public:
    template <class T>
    ActionParams(T* target, void (T::*method)(const vt::Args&))
        : target_(target),
          method_(MethodKey(method)),
          fn_([target, method](const vt::Args& args) { (target->*method)(args); }) {}

    // For handlers that are not member functions: `methodName` plays the part of
    // the method in equality, so the same target and name match.
    ActionParams(Handler fn, const void* target, std::string_view methodName)
        : target_(target), method_(std::string("fn:").append(methodName)), fn_(std::move(fn)) {}

    bool operator==(const ActionParams& other) const {
      return target_ == other.target_ && method_ == other.method_;
    }
    void operator()(const vt::Args& args) const { fn_(args); }
    const void* target() const { return target_; }

   private:
    // A member-function pointer has no portable ordering or hash, but its bytes
    // are the same every time the same method is named, which is all equality
    // needs. The class name keeps methods of unrelated classes apart.
    template <class M>
    static std::string MethodKey(M method) {
      std::string key(typeid(M).name());
      key.push_back(':');
      key.append(reinterpret_cast<const char*>(&method), sizeof(method));
      return key;
    }

    const void* target_;
    std::string method_;
    Handler fn_;
  };

  // A registration that ends itself: the handler stays registered while the
  // token lives and is removed (the first equal one, as UnregisterEvent does)
  // when it is destroyed or reset. Move-only. Panels keep their tokens for the
  // length of an opening, so a panel cannot forget to unregister.
  class [[nodiscard]] Subscription {
   public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    // Unregisters now; later resets do nothing.
    void reset();
    bool active() const { return bus_ != nullptr; }

   private:
    friend class EventManager;
    Subscription(EventManager* bus, GameEventType type, uint64_t id) : bus_(bus), type_(type), id_(id) {}
    EventManager* bus_ = nullptr;
    GameEventType type_ = GameEventType::None;
    uint64_t id_ = 0;
  };

  static EventManager& Instance();

  // Drops every registration. The first step of the base loading sequence.
  void Init();
  // Drops the map itself. Not used by the game; a later registration makes a new one.
  void Clear();

  // Appends the handler; no duplicate check, so a handler registered twice runs twice.
  void RegisterEvent(GameEventType eventType, ActionParams action);
  // Removes the first handler equal to `action`; nothing when there is none.
  void UnregisterEvent(GameEventType eventType, const ActionParams& action);
  // Registers handler for the life of the returned token.
  Subscription Subscribe(GameEventType eventType, Handler handler);
  // Calls every handler registered for the type, in registration order, over a
  // snapshot of the list taken before the first call.
  void PostEvent(GameEventType eventType, const vt::Args& args = vt::NoArgs());

  // How many handlers a type has now (for tests and the inspector).
  size_t ListenerCount(GameEventType eventType) const;

 private:
  using ActionMap = std::map<GameEventType, std::vector<ActionParams>>;
  // The equality key of a token's handler: no other registration has it, since
  // the numbers are never reused (not even after Init).
  static ActionParams TokenAction(Handler handler, uint64_t id);
  uint64_t last_token_ = 0;
  std::unique_ptr<ActionMap> d_actions = std::make_unique<ActionMap>();
};
