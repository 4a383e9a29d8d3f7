// The town map's templates: "MapView" (the ground, the eight buildings, the
// two camera rigs and the touch catcher) and "MapCam" (the main camera the
// rigs drive). See map_view.h.
//
// The buildings stand where the art's catalogue puts them on the ground
// (data/art/README.md, "The town"): three along the main street's north side,
// three along the side street, two at the bottom. With the view 9 units wide,
// each is 2.4 to 4.4 units (240 to 440 canvas units) across: an easy thumb
// target on any phone.
#include <memory>
#include <string>

#include "engine/assets/assets.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_rig.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/const.h"
#include "game/town/building.h"
#include "game/town/map_cam_confiner.h"
#include "game/town/map_drag_handler.h"
#include "game/town/map_view.h"

namespace {

// Under every panel: the map takes only the touches no panel takes.
constexpr int kDragCanvasOrder = -100;
constexpr float kPixelsPerUnit = 100;
// The catalogue's pivot: the bottom centre, this many pixels up.
constexpr float kStandPx = 16;

struct BuildingPlace {
  const char* name;    // MapView's field
  const char* sprite;  // map_* key
  vt::Vec2 at;         // where it stands, world units
  vt::Vec2 px;         // picture size in pixels
};

constexpr BuildingPlace kBuildings[] = {
    {"library", "map_library", {-6.4f, 3.2f}, {440, 440}},
    {"board", "map_board", {-2.0f, 3.2f}, {240, 260}},
    {"grocery", "map_grocery", {6.2f, 3.2f}, {440, 400}},
    {"chair", "map_chair", {-4.3f, -2.6f}, {320, 220}},
    {"trashBin", "map_trash_bin", {2.8f, -2.7f}, {320, 300}},
    {"recycling_station", "map_recycling_station", {7.1f, -2.7f}, {440, 380}},
    {"hospital", "map_hospital", {-6.2f, -8.4f}, {440, 460}},
    {"inn", "map_inn", {6.3f, -8.4f}, {420, 460}},
};

// Puts the sprite on the renderer now if it is cached (the template loads it
// first) and again when a load completes (a world built without it).
void PutSprite(vt::SpriteRenderer& r, const char* key) {
  if (auto s = vt::Assets::GetSprite(key)) r.setSprite(s);
  vt::Assets::LoadSprite(key, [ref = vt::ComponentRef<vt::SpriteRenderer>(&r)](std::shared_ptr<vt::Sprite> s) {
    if (vt::SpriteRenderer* renderer = ref.get(); renderer && s) renderer->setSprite(std::move(s));
  });
}

void AddGround(vt::GameObject& root) {
  vt::GameObject& ground = vt::GameObject::Create("map_bg", &root);
  vt::SpriteRenderer& r = ground.AddComponent<vt::SpriteRenderer>();
  r.setSize({24, 30});
  r.setColor(vt::Color::hex(0x95b778));
  PutSprite(r, "map_bg");
}

void AddBuilding(vt::GameObject& root, const BuildingPlace& place, int layer) {
  vt::GameObject& obj = vt::GameObject::Create(place.name, &root);
  obj.transform().setLocalPosition(place.at);
  obj.setLayer(layer);
  vt::SpriteRenderer& r = obj.AddComponent<vt::SpriteRenderer>();
  const vt::Vec2 size = place.px / kPixelsPerUnit;
  r.setSize(size);
  // Lower buildings are nearer the viewer: drawn later.
  r.sortingOrder = 100 - static_cast<int>(place.at.y * 2);
  PutSprite(r, place.sprite);
  // The whole picture (and its shadow below the standing point) takes the tap.
  const float stand = kStandPx / kPixelsPerUnit;
  obj.AddComponent<vt::BoxCollider>(vt::Vec2{size.x - 0.2f, size.y - 0.1f}, vt::Vec2{0, size.y / 2 - stand});
  obj.AddComponent<Building>();
}

void AddRigs(vt::GameObject& root) {
  vt::GameObject& drag = vt::GameObject::Create("virtualCamera", &root);
  drag.transform().setPosition(MapView::kStartView);
  drag.AddComponent<vt::CameraRig>().setPriority(MapView::kDragPriority);
  drag.AddComponent<MapCamConfiner>().setBoundingBox(MapView::kCameraBounds);

  vt::GameObject& focus = vt::GameObject::Create("buildFocusCam", &root);
  focus.transform().setPosition(MapView::kStartView);
  focus.AddComponent<vt::CameraRig>().setPriority(MapView::kFocusIdlePriority);
  // The focus keeps to the map too (a building by the edge is framed off-centre).
  focus.AddComponent<vt::CameraConfiner>().setBoundingBox(MapView::kCameraBounds);
}

void AddDragHandler(vt::GameObject& root) {
  vt::GameObject& layer = vt::ui::NewElement("drag_layer", &root);
  vt::ui::RectOf(layer).Stretch();
  layer.AddComponent<vt::Canvas>().setSortingOrder(kDragCanvasOrder);
  layer.AddComponent<vt::GraphicRaycaster>();
  vt::GameObject& catcher = vt::ui::NewElement("MapDragHandler", &layer);
  vt::ui::RectOf(catcher).Stretch();
  MapDragHandler& handler = catcher.AddComponent<MapDragHandler>();
  vt::GameObject* drag = root.Find("virtualCamera");
  handler.rig = drag->GetComponent<vt::CameraRig>();
  handler.confiner = drag->GetComponent<MapCamConfiner>();
}

std::vector<std::string> MapAssets() {
  std::vector<std::string> keys{"map_bg"};
  for (const BuildingPlace& b : kBuildings) keys.emplace_back(b.sprite);
  return keys;
}

}  // namespace

void RegisterMapViewTemplates() {
  vt::Templates::Register(
      MapView::kTemplate,
      [](vt::GameObject* parent) {
        vt::GameObject& root = vt::GameObject::Create(MapView::kTemplate, parent);
        AddGround(root);
        const int layer = vt::Layers::Index(Const::LAYER_NO_COLLID);
        for (const BuildingPlace& b : kBuildings) AddBuilding(root, b, layer);
        AddRigs(root);
        AddDragHandler(root);
        root.AddComponent<MapView>();
        return &root;
      },
      MapAssets());

  vt::Templates::Register(MapView::kCamTemplate, [](vt::GameObject* parent) {
    vt::GameObject& cam = vt::GameObject::Create(MapView::kCamTemplate, parent);
    cam.setTag("MainCamera");
    // The drag rig sets the size for the screen's shape each frame; this is
    // the one a 9:16 screen gets, so the first frame already looks right.
    cam.AddComponent<vt::Camera>().setOrthographicSize(MapView::kViewWidth / 2 * 16 / 9);
    return &cam;
  });
}
