// The hand's behaviour. See hand_state_machine.h.
#include "game/trash/hand_state_machine.h"

#include <any>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/platform/input.h"
#include "engine/time/clock.h"
#include "engine/time/clock.h"
#include "game/config/config_tables.h"
#include "game/core/const.h"
#include "game/core/event_manager.h"
#include "game/core/sound_manager.h"
#include "game/survival/game_data_manager.h"
#include "game/trash/hand.h"
#include "game/trash/i_enemy.h"
#include "game/trash/trash_bin_data_manager.h"
#include "game/trash/trash_bin_item.h"

namespace {

// Runs the thrown hand as a state machine: it swings at rest, flies out along the way it points,
// closes, and returns to deliver its catch. Init stores the hand, reads the tuning and starts the
// machine, so it must come before anything else here. Per-frame logic moves the hand, while
// OnContact decides what it touches; both close it through the same grab trigger. A plain hand
// holds one item in picked_item, a big hand gathers several in big_hand_got_items, and Clear ends
// the visit from whatever state it is in.
constexpr const char* kTriggerGrab = "trigger_Grab";
constexpr const char* kTriggerBack = "trigger_Back";
constexpr const char* kHandTriggerIdle = "trigger_Idle";
constexpr const char* kTriggerEnd = "trigger_End";

void PostHand(GameEventType type, const vt::Args& args = vt::NoArgs()) { EventManager::Instance().PostEvent(type, args); }

void PlaySfx(SfxType type) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(type);
}

bool BigHand(HandBuff buff) { return HasFlag(buff, HandBuff::BigHand); }

// The enemy behaviour on an object, if any.
IEnemy* EnemyOf(vt::GameObject& obj) {
  // The behaviour is found through its interface, so an enemy's concrete class need not be known
  // here; the first match wins.
  for (const auto& component : obj.components()) {
    if (auto* enemy = dynamic_cast<IEnemy*>(component.get())) return enemy;
  }
  return nullptr;
}

}  // namespace

// The cooldown callback captures this, so it must not outlive the machine.
HandStateMachine::~HandStateMachine() { vt::Timers::Stop(enemy_collid_flag_cor); }

vt::Transform& HandStateMachine::transform() const { return m_hand->transform(); }

// Straight-line distance from where the first item was gathered; it means something only once
// big_hand_pick_start is set in this throw.
float HandStateMachine::big_hand_pick_pass() const { return (transform().position() - big_hand_start_pos).length(); }

// A missing row, or a sweep time of zero or less, keeps the member's default and logs it.
// IdleEnter builds its swing from both values, so this runs before the machine starts.
void HandStateMachine::ReadTuning() {
  const auto& globals = GlobalCfgMgr::Instance();
  if (const GlobalCfg* angle = globals.GetDataByID("hand_swing_angle")) {
    hand_swing_angle = angle->int_val;
  } else {
    vt::log::warning("trash", "GlobalCfg: row hand_swing_angle is missing; the hand swings 60 degrees");
  }
  if (const GlobalCfg* duration = globals.GetDataByID("hand_swing_duration"); duration && duration->float_val > 0) {
    hand_swing_duration = duration->float_val;
  } else {
    vt::log::warning("trash", "GlobalCfg: row hand_swing_duration is missing or not positive; a sweep lasts 1.2 s");
  }
}

void HandStateMachine::Init(Hand& hand) {
  m_hand = &hand;
  ReadTuning();
  fsm_.setName("hand");
  fsm_.AddState(kIdle, [this] { IdleEnter(); });
  fsm_.AddState(kGo, [this] { GoEnter(); }, [this] { GoLogic(); });
  fsm_.AddState(kGrab, [this] { GrabEnter(); }, [this] { GrabLogic(); });
  fsm_.AddState(kBack, [this] { BackEnter(); }, [this] { BackLogic(); });
  fsm_.AddState(kEnd, [this] { EndEnter(); });
  // Any tap anywhere throws — except the press of the tap that opened the
  // bin: a quick tap's press and release can land in one frame, and the
  // release (which opens the bin) must not also throw the new hand.
  const uint64_t built = vt::Clock::frameCount();
  fsm_.AddTransition(kIdle, kGo, [built] {
    return vt::Input::pointerPressedThisFrame() && vt::Clock::frameCount() != built;
  });
  // Each of these three triggers is accepted in one state only, which fixes the order of a throw.
  // The end trigger works from every state, and no transition leads out of the end, so taps do
  // nothing there.
  fsm_.AddTriggerTransition(kTriggerBack, kGrab, kBack);
  fsm_.AddTriggerTransition(kHandTriggerIdle, kBack, kIdle);
  fsm_.AddTriggerTransition(kTriggerGrab, kGo, kGrab);
  fsm_.AddTriggerTransitionFromAny(kTriggerEnd, kEnd);
  fsm_.SetStartState(kIdle);
  fsm_.Start();
}

// ---------------------------------------------------------------- states

void HandStateMachine::IdleEnter() {
  const HandBuff previous = handBuff;
  const auto& queue = TrashBinDataManager::Instance().handBuffs;
  // The queue is only peeked at here. The buff read now governs the whole coming throw, and an
  // empty queue means a plain hand.
  handBuff = queue.empty() ? HandBuff::None : queue.front();
  vt::Transform& t = transform();
  vt::Tweens::Kill(t, /*complete=*/true);
  const float big = GameDataManager::Instance().GetBigHandScale();
  // Only the change from a plain to a big hand is animated; staying big or turning plain sets the
  // size at once.
  if (!BigHand(previous) && BigHand(handBuff)) {
    vt::DOScale(t, big, 0.2f);
  } else {
    t.setLocalScale(BigHand(handBuff) ? vt::Vec2{big, big} : vt::Vec2{1, 1});
  }
  if (BigHand(handBuff)) PostHand(GameEventType::BigHandActivate);
  m_hand->PlayIdleAnimation();
  t.setLocalPosition(kRestPosition);
  const float angle = static_cast<float>(hand_swing_angle);
  // The swing starts at one extreme and sweeps to the other: with an angle of 60 and pre_swing_dir
  // 1 it runs from -60 to 60, then back, without end.
  t.setLocalRotation(pre_swing_dir == 1 ? -angle : angle);
  swing_tween = vt::DOLocalRotate(t, pre_swing_dir == 1 ? angle : -angle, hand_swing_duration)
                    .SetEase(vt::Ease::InOutQuad)
                    .SetLoops(-1, vt::LoopType::Yoyo);
}

void HandStateMachine::GoEnter() {
  can_collid_enemy = true;
  PostHand(GameEventType::TutorExitCheck, {std::any(TutorialProgress::TrashGameHand)});
  can_collid = true;
  // Starts the throw with an empty handful, dropping any list left from the one before.
  big_hand_got_items.emplace();
  big_hand_pick_start = false;
  TrashBinDataManager::Instance().OnHandGo();
  // Flipped on every throw, so the next swing starts from the opposite side.
  pre_swing_dir = -pre_swing_dir;
  vt::Transform& t = transform();
  // The swing loops for ever and would keep turning the hand in flight. It is stopped where it
  // stands, not completed, because the current angle is the player's aim.
  vt::Tweens::Kill(t, /*complete=*/false);
  origin_pos = t.position();
  go_dir = (-t.up()).normalized();
  PlaySfx(SfxType::HandGo);
}

void HandStateMachine::GoLogic() {
  vt::Transform& t = transform();
  t.setLocalPosition(t.localPosition() + go_dir * go_speed * vt::Clock::deltaTime());
  // After its first item a big hand flies on for the pick distance only: with a distance of 2 and
  // a first item met 3 units out, it closes just past 5.
  if (big_hand_pick_start && big_hand_pick_pass() > GameDataManager::Instance().GetBigHandPickDis()) {
    PickGathered();
    fsm_.Trigger(kTriggerGrab);
  }
  // Ignored when the gathering above already closed the hand.
  if ((t.position() - origin_pos).length() > go_max_dis) fsm_.Trigger(kTriggerGrab);
}

void HandStateMachine::GrabEnter() {
  m_hand->PlayGrabAnimation();
  grab_timer = 0;
}

void HandStateMachine::GrabLogic() {
  grab_timer += vt::Clock::deltaTime();
  if (grab_timer > grab_duration) fsm_.Trigger(kTriggerBack);
}

void HandStateMachine::BackEnter() { m_hand->PlayGrabAnimation(); }

void HandStateMachine::BackLogic() {
  vt::Transform& t = transform();
  t.setLocalPosition(t.localPosition() - go_dir * go_speed * vt::Clock::deltaTime());
  // Positive while the hand is still out along the throw. A step that overshoots, say 0.5 with 0.3
  // left, gives -0.2, and the hand is then put exactly on its starting point.
  if ((t.position() - origin_pos).dot(go_dir) > 0) return;
  t.setPosition(origin_pos);
  if (TrashBinItem* item = picked_item.get()) {
    // Let go before collecting, so a Clear reached from inside Collect would not destroy the same
    // item.
    picked_item.reset();
    item->Collect();
  }
  if (BigHand(handBuff)) CollectGathered();
  // Posted after the catch is collected and before the return to idle, where the next buff is
  // read.
  PostHand(GameEventType::HandBackEnd);
  fsm_.Trigger(kHandTriggerIdle);
}

void HandStateMachine::EndEnter() { vt::Tweens::Kill(transform(), /*complete=*/false); }

// ---------------------------------------------------------------- contacts

void HandStateMachine::OnContact(vt::Collider& other) {
  // Enemies are checked in every state, so a hand at rest can be hit too; items and the bin count
  // only during the flight out.
  if (other.CompareTag(Const::TAG_ENEMY)) OnEnemy(other);
  if (!fsm_.IsIn(kGo)) return;
  if (BigHand(handBuff)) {
    OnBigHandContact(other);
  } else {
    OnNormalHandContact(other);
  }
}

void HandStateMachine::OnEnemy(vt::Collider& other) {
  // Any buff at all, not just the big hand, makes enemy contact harmless. Otherwise one hit blocks
  // further ones until the cooldown ends or the next throw begins.
  if (!can_collid_enemy || handBuff != HandBuff::None) return;
  can_collid_enemy = false;
  IEnemy* enemy = EnemyOf(other.gameObject());
  if (enemy) enemy->OnCollid();
  const int32_t damage = GameDataManager::Instance().GetEnemyDamage();
  TrashBinDataManager::Instance().DamageHP(damage, DeathReason::CollidEnemy);
  // The argument is stored as an IEnemy pointer, so a listener must cast to exactly that type; it
  // is null when the object has no enemy behaviour.
  PostHand(GameEventType::CollidEnemy, {std::any(enemy)});
  vt::Timers::Stop(enemy_collid_flag_cor);
  enemy_collid_flag_cor =
      vt::Timers::Delay(kEnemyCooldown, [this] { can_collid_enemy = true; }, &m_hand->gameObject());
}

void HandStateMachine::OnBigHandContact(vt::Collider& other) {
  if (!big_hand_got_items) big_hand_got_items.emplace();
  auto& gathered = *big_hand_got_items;
  const auto capacity = static_cast<size_t>(GameDataManager::Instance().GetBigHandCapacity());
  if (gathered.size() >= capacity) return;
  if (other.CompareTag(Const::TAG_TRASH_BIN)) {
    PickGathered();
    fsm_.Trigger(kTriggerGrab);
    return;
  }
  if (!other.CompareTag(Const::TAG_TRASH_ITEM)) return;
  auto* item = other.gameObject().GetComponent<TrashBinItem>();
  if (!item) return;
  // The first item alone starts the distance count that GoLogic checks; later ones do not extend
  // it.
  if (gathered.empty()) {
    big_hand_pick_start = true;
    big_hand_start_pos = transform().position();
  }
  item->BigHandCache();
  gathered.emplace_back(item);
  // With a capacity of 3, two items leave the hand flying and the third closes it.
  if (gathered.size() < capacity) return;
  PickGathered();
  fsm_.Trigger(kTriggerGrab);
}

void HandStateMachine::OnNormalHandContact(vt::Collider& other) {
  // One contact per throw: the first item or bin wall clears the flag, and later touches are
  // ignored until GoEnter sets it again.
  if (!can_collid) return;
  if (other.CompareTag(Const::TAG_TRASH_BIN)) {
    can_collid = false;
    fsm_.Trigger(kTriggerGrab);
    return;
  }
  if (!other.CompareTag(Const::TAG_TRASH_ITEM)) return;
  auto* item = other.gameObject().GetComponent<TrashBinItem>();
  if (!item) return;
  can_collid = false;
  fsm_.Trigger(kTriggerGrab);
  picked_item = item;
  item->Picked(m_hand->gameObject(), false);
  PlaySfx(SfxType::Grab);
}

void HandStateMachine::PickGathered() {
  if (!big_hand_got_items) return;
  bool any = false;
  for (auto& ref : *big_hand_got_items) {
    TrashBinItem* item = ref.get();
    // An item may have been destroyed since it was gathered, so its reference can be empty.
    if (!item) continue;
    item->Picked(m_hand->gameObject(), true);
    any = true;
  }
  // One grab sound for the whole handful.
  if (any) PlaySfx(SfxType::Grab);
}

void HandStateMachine::CollectGathered() {
  if (!big_hand_got_items) return;
  // The list is moved out first, so code run by Collect can neither change it during the loop nor
  // reach these items through the member.
  auto gathered = std::move(*big_hand_got_items);
  big_hand_got_items.reset();
  for (auto& ref : gathered) {
    if (TrashBinItem* item = ref.get()) item->Collect();
  }
}

// ---------------------------------------------------------------- ending

void HandStateMachine::Clear() {
  vt::Timers::Stop(enemy_collid_flag_cor);
  // Entering the end state stops the hand's tweens, so it stays where it was; what it holds is
  // then destroyed without being collected.
  fsm_.Trigger(kTriggerEnd);
  if (TrashBinItem* item = picked_item.get()) vt::GameObject::Destroy(item->gameObject());
  picked_item.reset();
  if (!big_hand_got_items) return;
  for (auto& ref : *big_hand_got_items) {
    if (TrashBinItem* item = ref.get()) vt::GameObject::Destroy(item->gameObject());
  }
  big_hand_got_items.reset();
}
