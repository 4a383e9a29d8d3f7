// The town map. See map_view.h; its template is in map_view_layout.cpp.
#include "game/town/map_view.h"

#include <string>
#include <utility>

#include "engine/camera/camera.h"
#include "engine/camera/camera_rig.h"
#include "engine/core/log.h"
#include "game/core/event_manager.h"
#include "game/survival/day_indicate_data_manager.h"
#include "game/town/building.h"
#include "game/town/daylight_filter.h"
#include "game/trash/trash_bin_view.h"
#include "game/ui/ui_manager.h"

namespace {

// Runs the town map: a building tap goes through the current instance to a service panel or into
// the trash bin, and the camera rigs are resized in LateUpdate. Awake publishes the instance and
// finds the children by name, so they must exist before it runs. SetData then wires the taps, and
// Show and Hide switch the map and its HourPass subscription together. The listening_ flag keeps
// that subscription single however Show, Hide and destruction follow each other.
MapView* g_mapView = nullptr;
constexpr const char* kMapChannel = "town";

// For the log line a scenario checks ("... ShowUI UIPanelChair").
const char* PanelName(UIPanelType type) {
  // A type added to the table in SetData needs a case here too, or its taps are logged only as "a
  // panel".
  switch (type) {
    case UIPanelType::UIPanelRecycling: return "UIPanelRecycling";
    case UIPanelType::UIPanelLibrary: return "UIPanelLibrary";
    case UIPanelType::UIPanelChair: return "UIPanelChair";
    case UIPanelType::UIPanelInn: return "UIPanelInn";
    case UIPanelType::UIPanelGrocery: return "UIPanelGrocery";
    case UIPanelType::UIPanelHospital: return "UIPanelHospital";
    case UIPanelType::UIPanelBoard: return "UIPanelBoard";
    default: return "a panel";
  }
}

}  // namespace

MapView* MapView::Instance() { return g_mapView; }

// A child that is missing, or lacks the component, leaves its reference empty; the methods below
// test for that and skip it.
void MapView::Awake() {
  g_mapView = this;
  vt::GameObject& root = gameObject();
  auto rig = [&root](const char* name) -> vt::CameraRig* {
    vt::GameObject* obj = root.Find(name);
    return obj ? obj->GetComponent<vt::CameraRig>() : nullptr;
  };
  auto building = [&root](const char* name) -> Building* {
    vt::GameObject* obj = root.Find(name);
    return obj ? obj->GetComponent<Building>() : nullptr;
  };
  virtualCamera = rig("virtualCamera");
  buildFocusCam = rig("buildFocusCam");
  trashBin = building("trashBin");
  recycling_station = building("recycling_station");
  library = building("library");
  chair = building("chair");
  inn = building("inn");
  grocery = building("grocery");
  hospital = building("hospital");
  board = building("board");
}

void MapView::OnDestroy() {
  // Destruction can come without a Hide, and the registration holds a pointer to this object, so
  // it must not outlast it.
  if (listening_)
    EventManager::Instance().UnregisterEvent(GameEventType::HourPass, EventManager::ActionParams(this, &MapView::OnHourPass));
  listening_ = false;
  // If another map's Awake has already taken the slot, it is left alone.
  if (g_mapView == this) g_mapView = nullptr;
}

// Before the camera phase: keep the view kViewWidth wide on this screen.
void MapView::LateUpdate() {
  vt::Camera* cam = vt::Camera::main();
  if (!cam || cam->aspect() <= 0) return;
  // The size is half the view's height. On a 9:16 screen the aspect is 0.5625, so 5.4 / 0.5625
  // gives 9.6 units, and the focus rig below gets 7.68.
  const float half = kViewWidth / 2 / cam->aspect();
  if (vt::CameraRig* drag = virtualCamera.get()) drag->setOrthographicSize(half);
  // The focus rig frames one building a little closer.
  if (vt::CameraRig* focus = buildFocusCam.get()) focus->setOrthographicSize(half * 0.8f);
}

void MapView::SetData() {
  // The flag starts out false, so building taps open nothing until this has run.
  building_clickable = true;
  const std::pair<vt::ComponentRef<Building>*, UIPanelType> panels[] = {
      {&recycling_station, UIPanelType::UIPanelRecycling}, {&library, UIPanelType::UIPanelLibrary},
      {&chair, UIPanelType::UIPanelChair},                 {&inn, UIPanelType::UIPanelInn},
      {&grocery, UIPanelType::UIPanelGrocery},             {&hospital, UIPanelType::UIPanelHospital},
      {&board, UIPanelType::UIPanelBoard},
  };
  for (const auto& [ref, type] : panels) {
    Building* b = ref->get();
    if (!b) continue;
    // The action is kept for later taps, so it holds a ComponentRef rather than the raw pointer
    // and looks the map up when tapped; if either is gone, the tap does nothing.
    b->SetData([b = vt::ComponentRef<Building>(b), type = type] {
      MapView* map = MapView::Instance();
      if (Building* self = b.get(); map && self) map->ShowPanelFrom(*self, type);
    });
  }
  if (Building* bin = trashBin.get()) {
    bin->SetData([] {
      if (MapView* map = MapView::Instance()) map->EnterTrashBin();
    });
  }
}

void MapView::ShowPanelFrom(const Building& building, UIPanelType type) {
  const std::string name = building.gameObject().name();
  if (!building_clickable) {
    vt::log::debug(kMapChannel, "building " + name + ": taps are blocked");
    return;
  }
  vt::log::info(kMapChannel, "building " + name + ": ShowUI " + PanelName(type));
  if (UIManager* ui = UIManager::Instance()) ui->ShowUI(type);
}

void MapView::EnterTrashBin() {
  if (!building_clickable) {
    vt::log::debug(kMapChannel, "building trashBin: taps are blocked");
    return;
  }
  TrashBinView* view = TrashBinView::Instance();
  if (!view) {
    // Leaving the map with nothing to show would strand the player.
    vt::log::error(kMapChannel, "building trashBin: there is no trash-bin view; the map stays");
    return;
  }
  vt::log::info(kMapChannel, "building trashBin: entering the trash bin");
  Hide();
  view->Show();
  // The main panel leaves with the map; Show brings it back.
  if (UIManager* ui = UIManager::Instance()) ui->HideUI(UIPanelType::UIPanelMain);
}

void MapView::Show() {
  if (UIManager* ui = UIManager::Instance()) ui->ShowUI(UIPanelType::UIPanelMain);
  gameObject().SetActive(true);
  // HourPass is not heard while the map is hidden, so the tint is brought up to date here.
  if (DaylightFilter* filter = DaylightFilter::Instance()) filter->Refresh();
  // A second Show without a Hide between would otherwise register the handler twice.
  if (!listening_) {
    EventManager::Instance().RegisterEvent(GameEventType::HourPass, EventManager::ActionParams(this, &MapView::OnHourPass));
    listening_ = true;
  }
  DayIndicateDataManager::Instance().CheckShow();
}

void MapView::Hide() {
  if (listening_)
    EventManager::Instance().UnregisterEvent(GameEventType::HourPass, EventManager::ActionParams(this, &MapView::OnHourPass));
  listening_ = false;
  gameObject().SetActive(false);
}

void MapView::Clear() {
  Hide();
  // Dropped here rather than left to OnDestroy, so Instance() stops returning this map whenever
  // the destruction itself takes place.
  if (g_mapView == this) g_mapView = nullptr;
  vt::GameObject::Destroy(gameObject());
}

void MapView::OnHourPass(const vt::Args& args) {
  (void)args;
  if (DaylightFilter* filter = DaylightFilter::Instance()) filter->Refresh();
}

void MapView::FocusToBuilding(const Building& building) {
  vt::CameraRig* focus = buildFocusCam.get();
  if (!focus) return;
  // Frame the building's middle rather than the point it stands on.
  vt::Vec2 at = building.transform().position() + vt::Vec2{0, 1.5f};
  focus->transform().setPosition(at);
  // 20 outranks the drag rig's 10. That rig is not moved here, so ReleaseFocus, dropping to 5,
  // hands the view back to wherever it stands.
  focus->setPriority(kFocusPriority);
}

void MapView::ReleaseFocus() {
  if (vt::CameraRig* focus = buildFocusCam.get()) focus->setPriority(kFocusIdlePriority);
}
