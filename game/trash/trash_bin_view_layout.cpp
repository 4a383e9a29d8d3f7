// The trash-bin scene's templates (see trash_templates.h): the bin, its items
// and the spawn indicator. The world here is 100 art pixels to the unit, the
// bin's art (900 × 1600 px) centred on the origin, so the bin's inside spans
// x −4.5 … 4.5 and y −8 … 8 with the rim near y 5.5.
//
// Index:
//   [geometry]   where the bin's parts sit
//   [bin]        the "TrashBinView" template and its camera
//   [items]      the item templates and "genIndicator"
//   [register]   RegisterTrashBinTemplates
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_rig.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "game/config/config_tables.h"
#include "game/core/const.h"
#include "game/trash/hand.h"
#include "game/trash/item_gen_range.h"
#include "game/trash/trash_bin_item.h"
#include "game/trash/trash_bin_view.h"
#include "game/trash/trash_templates.h"
#include "game/trash/ui_panel_trash_bin.h"

namespace {

// ---------------------------------------------------------------------------
// [geometry]
// ---------------------------------------------------------------------------

constexpr vt::Vec2 kBinHalf{4.5f, 8.0f};
// The three generation areas lie within the hand's reach (its wrist rests at
// y 3.9 and goes at most 7 units, its grip 0.85 below the wrist), from the
// heap's top edge down, kept clear of the slanted side walls. Each outline is
// convex, so the fan around its first point covers it exactly.
struct AreaOutline {
  const char* name;
  std::vector<vt::Vec2> points;
};
const std::array<AreaOutline, 3>& AreaOutlines() {
  static const std::array<AreaOutline, 3> areas = {{
      {"top", {{-3.5f, -0.5f}, {0.0f, -0.4f}, {3.5f, -0.5f}, {3.4f, -1.5f}, {-3.4f, -1.5f}}},
      {"middle", {{-3.4f, -1.7f}, {3.4f, -1.7f}, {3.2f, -2.7f}, {-3.2f, -2.7f}}},
      {"bottom", {{-3.0f, -2.9f}, {3.0f, -2.9f}, {2.6f, -3.8f}, {-2.6f, -3.8f}}},
  }};
  return areas;
}
// Where the tutorial's pointer shows the player to tap: the middle of the heap.
constexpr vt::Vec2 kTutorPos{0.0f, -1.0f};
// The bin's solid parts the hand closes on: the floor just below the bottom
// area (the deepest the hand reaches) and the two side walls.
struct Solid {
  const char* name;
  vt::Vec2 centre;
  vt::Vec2 size;
};
constexpr std::array<Solid, 3> kSolids = {{
    {"bin_floor", {0.0f, -4.4f}, {9.0f, 0.6f}},
    {"bin_wall_left", {-4.3f, -1.5f}, {0.6f, 13.0f}},
    {"bin_wall_right", {4.3f, -1.5f}, {0.6f, 13.0f}},
}};
// Items are drawn at three quarters of their art, as the art guide asks.
constexpr float kItemScale = 0.75f;
constexpr float kItemRadius = 0.6f;  // local units: most of the 1.6-unit picture

// The art's own colours at its top and bottom edges, to fill the screen above
// and below the picture on phones taller than 9:16.
const vt::Color kAlleyBrick = vt::Color::hex(0xb24f36);
const vt::Color kHeapDeep = vt::Color::hex(0x4a473b);

// ---------------------------------------------------------------------------
// [bin]
// ---------------------------------------------------------------------------

// Keeps the whole width of the bin on screen: on a taller phone the view
// grows in height (the plates above and below fill it) instead of cutting the
// sides.
class BinCameraFit : public vt::Component {
 public:
  explicit BinCameraFit(vt::CameraRig& rig) : rig_(&rig) {}
  void Update() override {
    const vt::Rect viewport = vt::Camera::ViewportFor(vt::Camera::screenSize());
    if (viewport.w <= 0 || viewport.h <= 0) return;
    const float aspect = viewport.w / viewport.h;
    rig_->setOrthographicSize(std::max(kBinHalf.y, kBinHalf.x / aspect));
  }

 private:
  vt::CameraRig* rig_;  // on the same object
};

vt::SpriteRenderer& AddPicture(vt::GameObject& obj, const std::string& key, int layer, int order) {
  vt::SpriteRenderer& r = obj.AddComponent<vt::SpriteRenderer>();
  r.sortingLayer = layer;
  r.sortingOrder = order;
  if (std::shared_ptr<vt::Sprite> s = vt::Assets::GetSprite(key)) {
    r.setSprite(std::move(s));
    return r;
  }
  vt::SpriteRenderer* ptr = &r;
  vt::ObjectRef owner(&obj);
  vt::Assets::LoadSprite(key, [ptr, owner](std::shared_ptr<vt::Sprite> s) {
    if (s && owner.get()) ptr->setSprite(std::move(s));
  });
  return r;
}

void AddPlate(vt::GameObject& parent, const char* name, vt::Vec2 centre, vt::Vec2 size, vt::Color color) {
  vt::GameObject& plate = vt::GameObject::Create(name, &parent);
  plate.transform().setLocalPosition(centre);
  vt::SpriteRenderer& r = plate.AddComponent<vt::SpriteRenderer>();
  r.sortingLayer = -1;
  r.setSize(size);
  r.setColor(color);
}

void BuildBackground(vt::GameObject& view) {
  vt::GameObject& bg = vt::GameObject::Create("bg", &view);
  AddPicture(bg, "trash_bg", -1, 0);
  AddPlate(view, "bg_above", {0, kBinHalf.y + 4}, {kBinHalf.x * 2, 8}, kAlleyBrick);
  AddPlate(view, "bg_below", {0, -kBinHalf.y - 4}, {kBinHalf.x * 2, 8}, kHeapDeep);
}

void BuildSolids(vt::GameObject& view) {
  for (const Solid& s : kSolids) {
    vt::GameObject& obj = vt::GameObject::Create(s.name, &view);
    obj.setTag(std::string(Const::TAG_TRASH_BIN));
    obj.transform().setLocalPosition(s.centre);
    obj.AddComponent<vt::BoxCollider>(s.size);
  }
}

void BuildAreas(vt::GameObject& view) {
  vt::GameObject& areas = vt::GameObject::Create("areas", &view);
  for (const AreaOutline& outline : AreaOutlines()) {
    vt::GameObject& obj = vt::GameObject::Create(outline.name, &areas);
    ItemGenRange& range = obj.AddComponent<ItemGenRange>();
    range.SetOutline(outline.points);
  }
}

void BuildCamera(vt::GameObject& view) {
  vt::GameObject& cam = vt::GameObject::Create("cam", &view);
  // Draws the bin when no town camera is there (tests, a run without a
  // map); the town's camera, tagged MainCamera, is preferred otherwise and
  // this rig steers it.
  cam.AddComponent<vt::Camera>().setOrthographicSize(kBinHalf.y);
  vt::CameraRig& rig = cam.AddComponent<vt::CameraRig>();
  // Above the town's rigs (at most 20 while a building is in focus).
  rig.setPriority(100);
  rig.setOrthographicSize(kBinHalf.y);
  // Entering and leaving the bin are cuts: a blend would sweep over the town.
  rig.setBlendInTime(0);
  rig.setBlendOutTime(0);
  cam.AddComponent<BinCameraFit>(rig);
}

vt::GameObject* BuildTrashBinView(vt::GameObject* parent) {
  vt::GameObject& view = vt::GameObject::Create(TrashBinView::kTemplate, parent);
  BuildBackground(view);
  BuildSolids(view);
  vt::GameObject::Create("item_root", &view);
  BuildAreas(view);
  vt::GameObject::Create("tutor_pos", &view).transform().setLocalPosition(kTutorPos);
  BuildHandObject(view);
  BuildCamera(view);
  // Last, so that its Awake finds the parts above.
  view.AddComponent<TrashBinView>();
  return &view;
}

// ---------------------------------------------------------------------------
// [items]
// ---------------------------------------------------------------------------

struct ItemArt {
  std::string key;     // the template key (TrashItemCfg.asset_path)
  int32_t id = 0;      // the bag item id
  std::string sprite;  // the bag item's art
};

std::vector<ItemArt> ItemArts() {
  std::vector<ItemArt> out;
  for (const auto& [id, row] : TrashItemCfgMgr::Instance().Dict()) {
    const BagItemCfg* bag = BagItemCfgMgr::Instance().GetDataByID(row.ID);
    if (!bag) {
      vt::log::error("TrashBinView", "TrashItemCfg row " + std::to_string(row.ID) +
                                         ": no bag item with this ID (BagItemCfg.ID); its template is not made");
      continue;
    }
    out.push_back({row.asset_path, row.ID, bag->asset_path});
  }
  return out;
}

void RegisterItemTemplate(const ItemArt& art) {
  vt::Templates::Register(
      art.key,
      [art](vt::GameObject* parent) -> vt::GameObject* {
        vt::GameObject& obj = vt::GameObject::Create(art.key, parent);
        obj.setTag(std::string(Const::TAG_TRASH_ITEM));
        obj.transform().setLocalScale({kItemScale, kItemScale});
        AddPicture(obj, art.sprite, 0, 0);
        obj.AddComponent<vt::CircleCollider>(kItemRadius);
        obj.AddComponent<TrashBinItem>().id = art.id;
        return &obj;
      },
      {art.sprite});
}

// The indicator pulses and turns slowly: a ring that reads as "something is
// about to land here" without hiding the items below it.
vt::GameObject* BuildGenIndicator(vt::GameObject* parent) {
  vt::GameObject& obj = vt::GameObject::Create(TrashBinView::ASSET_GEN_INDICATOR, parent);
  AddPicture(obj, TrashBinView::ASSET_GEN_INDICATOR, 0, 1000);
  obj.transform().setLocalScale({0.8f, 0.8f});
  vt::DOScale(obj.transform(), 1.15f, 0.35f).SetEase(vt::Ease::InOutQuad).SetLoops(-1, vt::LoopType::Yoyo);
  vt::DOLocalRotate(obj.transform(), -360, 4.0f).SetEase(vt::Ease::Linear).SetLoops(-1, vt::LoopType::Restart);
  return &obj;
}

}  // namespace

// ---------------------------------------------------------------------------
// [register]
// ---------------------------------------------------------------------------

void RegisterTrashItemTemplates() {
  for (const ItemArt& art : ItemArts()) {
    if (!vt::Templates::Has(art.key)) RegisterItemTemplate(art);
  }
}

void RegisterTrashBinTemplates() {
  std::vector<std::string> viewAssets = {"trash_bg"};
  for (const std::string& key : HandAssetKeys()) viewAssets.push_back(key);
  vt::Templates::Register(TrashBinView::kTemplate, BuildTrashBinView, std::move(viewAssets));
  vt::Templates::Register(TrashBinView::ASSET_GEN_INDICATOR, BuildGenIndicator, {TrashBinView::ASSET_GEN_INDICATOR});
  RegisterUIPanelTrashBinTemplate();
}
