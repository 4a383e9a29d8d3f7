// The hand. See hand.h.
#include "game/trash/hand.h"

#include <cmath>

#include "engine/anim/skeleton_data.h"
#include "engine/render/sprite_renderer.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "game/core/const.h"
#include "game/core/sound_manager.h"
#include "game/trash/hand_state_machine.h"
#include "game/trash/trash_draw_layers.h"

namespace {

constexpr const char* kBackSkeleton = "hand_back";
constexpr const char* kFrontSkeleton = "hand_front";
// The pulley hangs this far above the wrist at rest.
constexpr float kMountHeight = 0.9f;
// The arm's sprite length in world units (96 px at 100 px per unit).
constexpr float kArmSpriteLength = 0.96f;

vt::Skeleton* AddLayer(vt::GameObject& hand, const char* name, const char* key, int order) {
  auto data = vt::LoadSkeletonAsset(key);
  if (!data) return nullptr;  // logged by the loader, naming the file
  vt::GameObject& layer = vt::GameObject::Create(name, &hand);
  auto& skeleton = layer.AddComponent<vt::Skeleton>(std::move(data));
  skeleton.setSortingOrder(order);
  TrashDraw::SetLayer(skeleton, TrashDraw::kActorLayer);
  return &skeleton;
}

// A sprite that is not loaded is left out rather than drawn as a blank block.
void AddPicture(vt::GameObject& obj, const char* key, int order) {
  auto sprite = vt::Assets::GetSprite(key);
  if (!sprite) {
    vt::log::warning("trash", std::string("hand: sprite ") + key + " is not loaded");
    return;
  }
  auto& renderer = obj.AddComponent<vt::SpriteRenderer>(std::move(sprite));
  renderer.sortingLayer = TrashDraw::kActorLayer;
  renderer.sortingOrder = order;
}

// Lays an arm sprite (pivot at its top, pointing down) from `from` to `to`;
// a length of almost nothing hides it.
void StretchHand(vt::GameObject& segment, vt::Vec2 from, vt::Vec2 to, float width) {
  const vt::Vec2 along = to - from;
  const float length = along.length();
  segment.transform().setPosition(from);
  segment.transform().setRotation(std::atan2(along.x, -along.y) * 180.0f / 3.14159265f);
  segment.transform().setLocalScale({length < 0.02f ? 0.0f : width, length / kArmSpriteLength});
}

void PlayOn(vt::Skeleton* skeleton, const char* animation) {
  if (skeleton) skeleton->SetAnimation(0, animation, /*loop=*/false);
}

}  // namespace

Hand::Hand() = default;
Hand::~Hand() = default;

void Hand::SetData() {
  subscriptions_.clear();
  stateMachine = std::make_unique<HandStateMachine>();
  stateMachine->Init(*this);
  for (GameEventType type : {GameEventType::PickBreakBottle, GameEventType::CollidEnemy}) {
    subscriptions_.push_back(EventManager::Instance().Subscribe(type, [this](const vt::Args& args) { InjureFX(args); }));
  }
}

void Hand::Clear() {
  subscriptions_.clear();
  if (stateMachine) stateMachine->Clear();
}

void Hand::PlayIdleAnimation() {
  PlayOn(skeleton1.get(), "idle");
  PlayOn(skeleton2.get(), "idle");
}

void Hand::PlayGrabAnimation() {
  PlayOn(skeleton1.get(), "grab");
  PlayOn(skeleton2.get(), "grab");
}

void Hand::InjureFX(const vt::Args&) {
  for (vt::Skeleton* skeleton : {skeleton1.get(), skeleton2.get()}) {
    if (!skeleton) continue;
    vt::Tweens::Kill(skeleton, /*complete=*/true);
    vt::DOTint(*skeleton, clr_injure, 0.1f).SetLoops(2, vt::LoopType::Yoyo);
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(SfxType::Attacked);
}

void Hand::OnTriggerEnter2D(vt::Collider& other) {
  if (stateMachine) stateMachine->OnContact(other);
}

void Hand::Update() {
  if (stateMachine) stateMachine->Step();
}

void Hand::LateUpdate() { FollowArm(); }

// The arm hangs from the pulley to the hand's rest point; during a throw a
// forearm reaches from there to the wrist along the throw, so the hand reads
// as reaching straight out and the swing as the hand turning at the wrist.
void Hand::FollowArm() {
  vt::GameObject* mountObject = mount.get();
  if (!mountObject) return;
  const vt::Vec2 top = mountObject->transform().position();
  const vt::Vec2 elbow = top - vt::Vec2{0, kMountHeight};
  const float width = transform().localScale().x;
  if (vt::GameObject* upper = arm.get()) StretchHand(*upper, top, elbow, width);
  if (vt::GameObject* lower = forearm.get()) StretchHand(*lower, elbow, transform().position(), width);
}

vt::GameObject& BuildHandObject(vt::GameObject& parent) {
  vt::GameObject& hand = vt::GameObject::Create("hand", &parent);
  hand.transform().setLocalPosition(HandStateMachine::kRestPosition);
  auto& component = hand.AddComponent<Hand>();
  component.skeleton1 = AddLayer(hand, "skeleton1", kBackSkeleton, TrashDraw::kHandBackOrder);
  component.skeleton2 = AddLayer(hand, "skeleton2", kFrontSkeleton, TrashDraw::kHandFrontOrder);
  // The palm and fingers, below the wrist (the object's origin); it doubles
  // with the big hand.
  hand.AddComponent<vt::CircleCollider>(0.6f, vt::Vec2{0, -1.0f});

  vt::GameObject& mount = vt::GameObject::Create("hand_mount", &parent);
  mount.transform().setLocalPosition(HandStateMachine::kRestPosition + vt::Vec2{0, kMountHeight});
  AddPicture(mount, "hand_mount", TrashDraw::kMountOrder);
  vt::GameObject& arm = vt::GameObject::Create("hand_arm", &parent);
  AddPicture(arm, "hand_arm", TrashDraw::kArmOrder);
  vt::GameObject& forearm = vt::GameObject::Create("hand_forearm", &parent);
  AddPicture(forearm, "hand_arm", TrashDraw::kArmOrder);
  component.forearm = &forearm;
  component.arm = &arm;
  component.mount = &mount;
  component.PlayIdleAnimation();
  return hand;
}

const std::vector<std::string>& HandAssetKeys() {
  static const std::vector<std::string> keys = {"hand_open",        "hand_closed_back", "hand_closed_front",
                                                "hand_arm",         "hand_mount"};
  return keys;
}
