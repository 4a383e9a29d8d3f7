// The mouse. See mouse.h.
#include "game/trash/mouse.h"

#include "engine/anim/skeleton_data.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/core/const.h"
#include "game/trash/mouse_state_machine.h"
#include "game/trash/trash_draw_layers.h"

// Constructor and destructor are defined here because the header only forward-declares
// MouseStateMachine, and the unique_ptr member needs the complete type to destroy it.
Mouse::Mouse() = default;
Mouse::~Mouse() = default;

void Mouse::SetData() {
  start_pos = transform().position();
  // Must be set before the machine is made: its constructor enters Idle at once, and that entry
  // reads this flag to choose the first walk's direction.
  is_at_start_pos = true;
  mouseStateMachine = std::make_unique<MouseStateMachine>(*this);
}

// A short squash; the walk (a move of the position) goes on untouched.
void Mouse::OnCollid() { vt::DOPunchScale(transform(), {0.4f, 0.4f}, 0.5f, 1, 1); }

void Mouse::PlayIdleAnimation() {
  if (vt::Skeleton* s = skeleton.get()) s->SetAnimation(0, "idle", /*loop=*/true);
}

void Mouse::PlayWalkAnimation() {
  if (vt::Skeleton* s = skeleton.get()) s->SetAnimation(0, "walk", /*loop=*/true);
}

// The art is drawn facing right, so facing left is the mirrored one.
void Mouse::SetRight(bool right) {
  // Only the art child is mirrored, so the collider on the mouse's own object keeps its offset.
  if (vt::Skeleton* s = skeleton.get()) s->transform().setLocalScale({right ? 1.0f : -1.0f, 1});
}

bool Mouse::facingRight() const {
  vt::Skeleton* s = skeleton.get();
  return s && s->transform().localScale().x > 0;
}

void Mouse::Update() {
  // There is no machine until SetData has run, so a mouse that was built but not set up stays
  // where it is.
  if (mouseStateMachine) mouseStateMachine->Step();
}

vt::GameObject& BuildMouseObject(vt::GameObject& parent, vt::Vec2 at, vt::Vec2 patrol) {
  vt::GameObject& obj = vt::GameObject::Create("mouse", &parent);
  obj.setTag(std::string(Const::TAG_ENEMY));
  obj.transform().setLocalPosition(at);
  // The body, above the feet (the art's pivot).
  obj.AddComponent<vt::BoxCollider>(vt::Vec2{1.3f, 0.75f}, vt::Vec2{0, 0.45f});
  auto& mouse = obj.AddComponent<Mouse>();
  mouse.target_vec_relative = patrol;
  // When the art does not load, the mouse keeps its collider and patrol; the skeleton reference
  // stays empty, which the animation and facing methods check for.
  if (auto data = vt::LoadSkeletonAsset("mouse")) {
    vt::GameObject& art = vt::GameObject::Create("skeleton", &obj);
    auto& skeleton = art.AddComponent<vt::Skeleton>(std::move(data));
    skeleton.setSortingOrder(TrashDraw::kMouseOrder);
    TrashDraw::SetLayer(skeleton, TrashDraw::kActorLayer);
    // Assigned before PlayIdleAnimation, which reaches the art through this reference.
    mouse.skeleton = &skeleton;
    mouse.PlayIdleAnimation();
  }
  return obj;
}

const std::vector<std::string>& MouseAssetKeys() {
  static const std::vector<std::string> keys = {"mouse_idle", "mouse_walk_01", "mouse_walk_02"};
  return keys;
}
