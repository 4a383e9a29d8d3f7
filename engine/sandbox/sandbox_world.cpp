// The world page of the sandbox; see sandbox_world.h.
//
// Index:
//   [Pictures]   a disc and a triangle drawn in code for the contact shapes
//   [Map]        ground tiles, roads and tappable buildings
//   [Camera]     the two rigs, the confiner and the drag / tap handling
//   [Contacts]   shapes moving back and forth that light up on a new touch
//   [Mouse]      a two-part skeleton that walks and rests
//
// Depends on: engine/camera, engine/physics, engine/render/sprite_renderer.h,
// engine/anim, engine/tween, engine/ui/graphic.h and rect_transform.h,
// engine/assets/assets.h, engine/core/log.h.
#include "engine/sandbox/sandbox_world.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/assets/assets.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_rig.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/clock.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace vt::sandbox {
namespace {

// The town picture: 2400 x 3000 pixels at 100 pixels a unit, centred.
constexpr Rect kMapBounds{-12, -15, 24, 30};
constexpr float kViewSize = 7;  // half the view's height: 14 x 7.9 units on a 9:16 screen
constexpr const char* kPickLayer = "NoCollid";

// ---------------------------------------------------------------- [Pictures]

// A white picture of `inside` (tested on a 4 x 4 grid per pixel for soft
// edges), 64 pixels square, one world unit at 64 pixels per unit.
template <class F>
std::shared_ptr<Sprite> DrawnSprite(const std::string& key, F inside) {
  constexpr int kSize = 64;
  Bitmap bmp;
  bmp.width = bmp.height = kSize;
  bmp.rgba.assign(kSize * kSize * 4, 255);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      int hits = 0;
      for (int s = 0; s < 16; ++s) {
        float u = (x + (s % 4 + 0.5f) / 4) / kSize, v = 1 - (y + (s / 4 + 0.5f) / 4) / kSize;
        hits += inside(u, v) ? 1 : 0;
      }
      bmp.pixel(x, y)[3] = static_cast<uint8_t>(hits * 255 / 16);
    }
  }
  auto sprite = Sprite::FromTexture(Texture::FromImage(std::move(bmp)), key);
  sprite->pixelsPerUnit = kSize;
  return sprite;
}

std::shared_ptr<Sprite> Disc() {
  return DrawnSprite("sandbox_disc", [](float u, float v) {
    float dx = u - 0.5f, dy = v - 0.5f;
    return dx * dx + dy * dy <= 0.25f;
  });
}

// Triangle (0, 0), (1, 0), (0.5, 1) in the unit square.
std::shared_ptr<Sprite> Triangle() {
  return DrawnSprite("sandbox_triangle", [](float u, float v) {
    return v >= 0 && v <= 1 - 2 * std::fabs(u - 0.5f);
  });
}

SpriteRenderer& Quad(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, Color color, int order) {
  GameObject& obj = GameObject::Create(name, &parent);
  obj.transform().setLocalPosition(at);
  SpriteRenderer& r = obj.AddComponent<SpriteRenderer>();
  r.setSize(size);
  r.setColor(color);
  r.sortingOrder = order;
  return r;
}

// ---------------------------------------------------------------- [Map]

// The ground and the buildings are the town's own pictures, placed where the
// art's catalogue says they stand (100 pixels a world unit, the map's centre at
// the origin). Each building is a pickable box on the buildings' layer.
void BuildMap(GameObject& world) {
  GameObject& map = GameObject::Create("map", &world);
  SpriteRenderer& ground = Quad(map, "ground", {0, 0}, kMapBounds.size(), Color::white(), 0);
  SpriteRenderer* groundPtr = &ground;
  Assets::LoadSprite("map_bg", [groundPtr](std::shared_ptr<Sprite> s) {
    if (s) groundPtr->setSprite(std::move(s));
  });

  struct Building {
    const char* key;
    Vec2 at;     // where it stands: the bottom centre of its picture
    Vec2 box;    // its pickable area, above that point
  };
  const Building buildings[] = {
      {"map_library", {-6.4f, 3.2f}, {4.2f, 4.2f}},
      {"map_grocery", {6.2f, 3.2f}, {4.2f, 3.8f}},
      {"map_trash_bin", {2.8f, -2.7f}, {3.0f, 2.8f}},
      {"map_inn", {6.3f, -8.4f}, {4.0f, 4.4f}},
  };
  int layer = Layers::Index(kPickLayer);
  for (int b = 0; b < 4; ++b) {
    const Building& info = buildings[b];
    GameObject& obj = GameObject::Create("building_" + std::to_string(b), &map);
    obj.transform().setLocalPosition(info.at);
    obj.setLayer(layer);
    obj.AddComponent<BoxCollider>(info.box, Vec2{0, info.box.y / 2});
    SpriteRenderer& picture = Quad(obj, "picture", {0, 0}, info.box, Color::white(), 10);
    SpriteRenderer* picturePtr = &picture;
    Assets::LoadSprite(info.key, [picturePtr](std::shared_ptr<Sprite> s) {
      if (s) picturePtr->setSprite(std::move(s));
    });
  }
}

// ---------------------------------------------------------------- [Camera]

// Pulls the drag rig back to the edge when the confiner had to stop the view,
// so dragging back moves the map at once; that is how the town does it.
class EdgePull : public Component {
 public:
  EdgePull(CameraRig& rig, CameraConfiner& confiner) : rig_(&rig), confiner_(&confiner) {}
  void Update() override {
    Camera* cam = Camera::main();
    if (!cam || !rig_->isLive() || CameraRig::blending() || !confiner_->CameraWasDisplaced()) return;
    rig_->gameObject().transform().setPosition(rig_->view().position);
  }

 private:
  CameraRig* rig_;
  CameraConfiner* confiner_;
};

struct CameraRigs {
  CameraRig* drag = nullptr;
  CameraRig* focus = nullptr;
};

void Tap(const CameraRigs& rigs, Vec2 screen) {
  Camera* cam = Camera::main();
  if (!cam) return;
  Vec2 world = cam->ScreenToWorldPoint(screen);
  RaycastHit hit = Physics::Raycast(world, {0, 0}, 100, Layers::Mask({kPickLayer}));
  if (!hit) return;
  GameObject& obj = hit.collider->gameObject();
  vt::log::info("sandbox", "tapped " + obj.name());
  Tweens::Kill(obj.transform(), true);
  DOPunchScale(obj.transform(), {0.2f, 0.2f}, 0.2f, 10, 1);
  if (auto* sk = obj.GetComponentInChildren<Skeleton>()) {
    Tweens::Kill(sk, true);
    DOTint(*sk, Color::hex(0xFF5A5A), 0.1f).SetLoops(2, LoopType::Yoyo);
    return;
  }
  // A building: frame it with the focus rig, or let go when it is framed already.
  Transform& focus = rigs.focus->gameObject().transform();
  bool framed = rigs.focus->priority() > rigs.drag->priority() && (focus.position() - obj.transform().position()).length() < 0.01f;
  focus.setPosition(obj.transform().position());
  rigs.focus->setPriority(framed ? 5 : 20);
}

CameraRigs BuildCamera(GameObject& world, GameObject* dragParent) {
  if (!Camera::main()) {
    GameObject& cam = GameObject::Create("Main Camera", &world);
    cam.setTag("MainCamera");
    cam.AddComponent<Camera>().setOrthographicSize(kViewSize);
  }
  CameraRigs rigs;
  GameObject& drag = GameObject::Create("rig_drag", &world);
  rigs.drag = &drag.AddComponent<CameraRig>();
  rigs.drag->setPriority(10);
  rigs.drag->setOrthographicSize(kViewSize);
  CameraConfiner& confiner = drag.AddComponent<CameraConfiner>();
  confiner.setBoundingBox(kMapBounds);
  drag.AddComponent<EdgePull>(*rigs.drag, confiner);

  GameObject& focus = GameObject::Create("rig_focus", &world);
  rigs.focus = &focus.AddComponent<CameraRig>();
  rigs.focus->setPriority(5);
  rigs.focus->setOrthographicSize(kViewSize / 2);

  if (!dragParent) return rigs;
  GameObject& catcherObj = GameObject::Create("world_drag", dragParent);
  catcherObj.AddComponent<RectTransform>().Stretch();
  DragCatcher& catcher = catcherObj.AddComponent<DragCatcher>();
  auto last = std::make_shared<Vec2>();
  catcher.onDown = [last](const PointerEvent& e) { *last = e.screenPosition; };
  catcher.onBeginDrag = [rigs](const PointerEvent&) { rigs.focus->setPriority(5); };
  catcher.onDrag = [rigs, last](const PointerEvent& e) {
    Camera* cam = Camera::main();
    if (!cam) return;
    Transform& t = rigs.drag->gameObject().transform();
    t.setPosition(t.position() + cam->ScreenToWorldPoint(*last) - cam->ScreenToWorldPoint(e.screenPosition));
    *last = e.screenPosition;
  };
  catcher.onClick = [rigs](const PointerEvent& e) { Tap(rigs, e.screenPosition); };
  return rigs;
}

// ---------------------------------------------------------------- [Contacts]

class ContactLight : public Component, public ContactListener {
 public:
  ContactLight(SpriteRenderer& r, Color base) : renderer_(&r), base_(base) {}
  void OnTriggerEnter2D(Collider&) override {
    ++touches;
    Tweens::Kill(renderer_, false);
    renderer_->setColor(lerp(base_, Color::white(), 0.75f));
    DOColor(*renderer_, base_, 0.5f);
  }
  int touches = 0;

 private:
  SpriteRenderer* renderer_;
  Color base_;
};

void BuildContacts(GameObject& world) {
  GameObject& area = GameObject::Create("contacts", &world);
  area.transform().setPosition({0, -9.5f});
  Quad(area, "floor", {0, 0}, {8, 5}, Color::hex(0x6F8F5A), 2);

  struct Shape {
    ColliderShape kind;
    Vec2 from, to;
    float seconds;
    Color color;
  };
  const Shape shapes[] = {
      {ColliderShape::Circle, {-3, 1}, {3, -1}, 2.0f, Color::hex(0xE07A5F)},
      {ColliderShape::Box, {3, 1}, {-3, 1}, 2.6f, Color::hex(0x3D85C6)},
      {ColliderShape::Polygon, {0, -2}, {0, 2}, 1.7f, Color::hex(0xF2CC8F)},
      {ColliderShape::Circle, {-3, -1.5f}, {2, 1.5f}, 3.1f, Color::hex(0x81B29A)},
  };
  for (int i = 0; i < 4; ++i) {
    const Shape& s = shapes[i];
    GameObject& obj = GameObject::Create("shape_" + std::to_string(i), &area);
    obj.transform().setLocalPosition(s.from);
    SpriteRenderer& r = obj.AddComponent<SpriteRenderer>();
    r.setColor(s.color);
    r.sortingOrder = 20 + i;
    if (s.kind == ColliderShape::Circle) {
      r.setSprite(Disc());
      obj.AddComponent<CircleCollider>(0.5f);
    } else if (s.kind == ColliderShape::Box) {
      r.setSize({1.2f, 0.8f});
      obj.AddComponent<BoxCollider>(Vec2{1.2f, 0.8f});
    } else {
      r.setSprite(Triangle());
      obj.AddComponent<PolygonCollider>(std::vector<Vec2>{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}});
    }
    obj.AddComponent<ContactLight>(r, s.color);
    DOLocalMove(obj.transform(), s.to, s.seconds).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  }
}

// ---------------------------------------------------------------- [Mouse]

// The mouse's data: a body over two feet that step while it walks, and a
// tail that wags. Without its art (a test run) the parts are plain shapes.
std::shared_ptr<SkeletonData> MouseData(bool withArt) {
  auto d = std::make_shared<SkeletonData>();
  d->source = "sandbox mouse";
  auto art = [withArt](const char* key) { return withArt ? std::string(key) : std::string(); };
  const Color fur = Color::hex(0x9A9A9A), pink = Color::hex(0xE8A0A0);
  d->parts = {
      {"tail", "", art("mouse_tail"), {-0.62f, 0.2f}, 0, {1, 1}, 0, {0.45f, 0.12f}, withArt ? Color::white() : pink},
      {"foot_back", "", art("mouse_foot"), {-0.35f, 0.17f}, 0, {1, 1}, 1, {0.28f, 0.18f}, withArt ? Color::white() : pink},
      {"foot_front", "", art("mouse_foot"), {0.3f, 0.17f}, 0, {1, 1}, 1, {0.28f, 0.18f}, withArt ? Color::white() : pink},
      {"body", "", art("mouse_body"), {0, 0}, 0, {1, 1}, 2, {1.5f, 0.8f}, withArt ? Color::white() : fur},
  };
  // Idle: the tail wags and the body breathes.
  PartTrack idleTail{"tail", {}, {{0, -12}, {0.6f, 14}, {1.2f, -12}}, {}, {}, {}};
  PartTrack idleBody{"body", {}, {}, {{0, {1, 1}}, {0.6f, {1.03f, 0.97f}}, {1.2f, {1, 1}}}, {}, {}};
  // Walk: the feet step in turn and the body bobs on each step.
  PartTrack walkTail{"tail", {}, {{0, -4}, {0.2f, 4}, {0.4f, -4}}, {}, {}, {}};
  PartTrack walkBack{"foot_back", {{0, {-0.45f, 0.17f}}, {0.2f, {-0.25f, 0.22f}}, {0.4f, {-0.45f, 0.17f}}}, {}, {}, {}, {}};
  PartTrack walkFront{"foot_front", {{0, {0.4f, 0.22f}}, {0.2f, {0.2f, 0.17f}}, {0.4f, {0.4f, 0.22f}}}, {}, {}, {}, {}};
  PartTrack walkBody{"body", {{0, {0, 0}}, {0.1f, {0, 0.05f}}, {0.2f, {0, 0}}, {0.3f, {0, 0.05f}}, {0.4f, {0, 0}}}, {}, {}, {}, {}};
  d->animations = {
      {"idle", 1.2f, {idleTail, idleBody}},
      {"walk", 0.4f, {walkTail, walkBack, walkFront, walkBody}},
  };
  return d;
}

// Rests two seconds, walks three units, turns, and again.
class Patrol : public Component {
 public:
  explicit Patrol(Skeleton& sk) : sk_(&sk) {}
  void Start() override { Rest(); }
  void Update() override {
    timer_ += Clock::deltaTime();
    if (resting_ && timer_ > 2) Walk();
  }

 private:
  void Rest() {
    resting_ = true;
    timer_ = 0;
    sk_->SetAnimation(0, "idle", true);
  }
  void Walk() {
    resting_ = false;
    dir_ = -dir_;
    // The art faces right; mirror it for walks to the left.
    sk_->gameObject().transform().setLocalScale({dir_ > 0 ? 1.0f : -1.0f, 1});
    sk_->SetAnimation(0, "walk", true);
    DOLocalMoveBy(transform(), {3.0f * dir_, 0}, 3.0f).SetEase(Ease::Linear).OnComplete([this] { Rest(); });
  }
  Skeleton* sk_;
  float timer_ = 0;
  float dir_ = -1;
  bool resting_ = true;
};

void BuildMouse(GameObject& world, bool withArt) {
  GameObject& mouse = GameObject::Create("mouse", &world);
  mouse.transform().setPosition({-1.5f, 8.5f});
  mouse.setLayer(Layers::Index(kPickLayer));
  mouse.AddComponent<CircleCollider>(0.7f);
  GameObject& skObj = GameObject::Create("skeleton", &mouse);
  Skeleton& sk = skObj.AddComponent<Skeleton>(MouseData(withArt));
  sk.setSortingOrder(30);
  mouse.AddComponent<Patrol>(sk);
}

void LoadMouse(GameObject& world) {
  static const char* kKeys[] = {"mouse_tail", "mouse_body", "mouse_foot"};
  struct Pending {
    ObjectRef world;
    int left = 3;
    bool all = true;
  };
  auto pending = std::make_shared<Pending>();
  pending->world = ObjectRef(&world);
  for (const char* key : kKeys) {
    Assets::LoadSprite(key, [pending](std::shared_ptr<Sprite> s) {
      pending->all = pending->all && s != nullptr;
      if (--pending->left > 0) return;
      if (GameObject* w = pending->world.get()) BuildMouse(*w, pending->all);
    });
  }
}

}  // namespace

GameObject& BuildWorld(GameObject* dragParent) {
  GameObject& world = GameObject::Create("world");
  BuildMap(world);
  CameraRigs rigs = BuildCamera(world, dragParent);
  (void)rigs;
  BuildContacts(world);
  LoadMouse(world);
  return world;
}

int TouchCount(const GameObject& shape) {
  auto* light = shape.GetComponent<ContactLight>();
  return light ? light->touches : 0;
}

}  // namespace vt::sandbox
