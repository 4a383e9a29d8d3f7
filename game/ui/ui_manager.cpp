// The panel manager. See ui_manager.h.
//
// Index:
//   [manager]   instance, loading, showing, hiding, the hit-testers
//   [template]  the "UIManager" object: the root canvas and its two containers
#include "game/ui/ui_manager.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/config/config_tables.h"
#include "game/core/asset_manager.h"

namespace {

constexpr std::string_view kUIChannel = "UIManager";

// The two containers draw above every panel. Panel orders only grow, by one
// per show, so these stay on top for any session a person could play.
constexpr int kFxOrder = 30000;
constexpr int kPopupOrder = 30001;

UIManager* g_uiManager = nullptr;

vt::Canvas* CanvasOfPanel(vt::GameObject& obj) { return obj.GetComponent<vt::Canvas>(); }

// Makes the panel's object cover the whole canvas, as every panel does.
void StretchPanel(vt::GameObject& obj) {
  vt::RectTransform& rt = vt::ui::RectOf(obj);
  obj.transform().setLocalScale({1, 1});
  rt.setAnchors({0, 0}, {1, 1});
  rt.setSizeDelta({0, 0});
  rt.setAnchoredPosition({0, 0});
}

}  // namespace

// ---------------------------------------------------------------------------
// [manager]
// ---------------------------------------------------------------------------

UIManager* UIManager::Instance() { return g_uiManager; }

void UIManager::Awake() {
  g_uiManager = this;
  main_canvas_ = &gameObject();
  fx_root_ = gameObject().Find("fx_root");
  popup_root_ = gameObject().Find("popup_root");
}

void UIManager::OnDestroy() {
  if (g_uiManager == this) g_uiManager = nullptr;
}

vt::Routine UIManager::InitAsync() {
  std::shared_ptr<ObjectTemplate> made;
  co_await AssetManager::Instance().GetObjectAsync<ObjectTemplate>(
      "UIManager", [&made](std::shared_ptr<ObjectTemplate> t) { made = std::move(t); });
  if (!made) {
    vt::log::error(kUIChannel, "Resource not loaded:UIManager");
    co_return;
  }
  made->Instantiate();
  if (g_uiManager) g_uiManager->d_panelInstances.clear();
}

vt::Routine UIManager::LoadUIPanelsWithTag(UITag tag) {
  // None marks the panels that are never fetched ahead, so it loads nothing.
  if (tag == UITag::None) co_return;
  // The keys are copied first: the table must not be walked across frames.
  std::vector<std::string> keys;
  for (const auto& [id, row] : UICfgMgr::Instance().Dict())
    if (row.tag == static_cast<int32_t>(tag)) keys.push_back(row.asset_path);
  // Requested together, in row order, and cached in row order once the last
  // has arrived: the panels do not depend on one another, and nothing is
  // built from them here, so loading them one by one would only cost a frame
  // per row.
  co_await AssetManager::Instance().GetObjectsAsync<ObjectTemplate>(std::move(keys));
}

IUIPanel* UIManager::GetUIPanelInstance(UIPanelType type) const {
  for (const Entry& e : d_panelInstances)
    if (e.type == type && e.object.get()) return e.panel;
  return nullptr;
}

IUIPanel* UIManager::CreatePanel(UIPanelType type) {
  const UICfg* row = UICfgMgr::Instance().GetDataByID(static_cast<int32_t>(type));
  if (!row) {
    vt::log::error(kUIChannel, "no panel-table row for panel type " + std::to_string(static_cast<int>(type)));
    return nullptr;
  }
  const AssetManager::Asset* cached = AssetManager::Instance().GetObject(row->asset_path);
  if (!cached) return nullptr;  // the asset manager has said "Resource not loaded:"
  std::shared_ptr<ObjectTemplate> tpl = AssetManager::Instance().GetObject<ObjectTemplate>(row->asset_path);
  if (!tpl) {
    // Fetched, but nothing came: the template is not registered (yet).
    vt::log::error(kUIChannel, "Resource not loaded:" + row->asset_path + " (the panel's template is not registered)");
    return nullptr;
  }
  vt::GameObject* obj = tpl->Instantiate(&gameObject());
  if (!obj) return nullptr;
  IUIPanel* panel = obj->GetComponent<IUIPanel>();
  if (!panel) {
    vt::log::error(kUIChannel, row->asset_path + ": the template's top object has no panel");
    vt::GameObject::Destroy(*obj);
    return nullptr;
  }
  if (!CanvasOfPanel(*obj)) {
    // Without a canvas of its own the panel could never be brought forward.
    vt::log::warning(kUIChannel, row->asset_path + ": the panel has no canvas; one is added");
    obj->AddComponent<vt::Canvas>();
    obj->AddComponent<vt::GraphicRaycaster>();
  }
  StretchPanel(*obj);
  d_panelInstances.push_back({type, vt::ObjectRef(obj), panel});
  return panel;
}

void UIManager::ShowUI(UIPanelType type, const vt::Args& args) {
  IUIPanel* panel = GetUIPanelInstance(type);
  if (!panel) panel = CreatePanel(type);
  if (!panel) return;
  HandleSortingOrder(*panel);
  panel->rectTransform().gameObject().SetActive(true);
  panel->Show(args);
}

void UIManager::HandleSortingOrder(IUIPanel& panel) {
  int top = -1;
  IUIPanel* holder = nullptr;
  for (const Entry& e : d_panelInstances) {
    vt::GameObject* obj = e.object.get();
    if (!obj || obj->destroyed() || !obj->activeInHierarchy()) continue;
    vt::Canvas* canvas = CanvasOfPanel(*obj);
    int order = canvas ? canvas->sortingOrder() : 0;
    // Strictly greater: on a tie the earlier panel stays the holder.
    if (order > top) {
      top = order;
      holder = e.panel;
    }
  }
  if (holder == &panel) return;
  if (vt::Canvas* canvas = CanvasOfPanel(panel.rectTransform().gameObject())) canvas->setSortingOrder(top + 1);
}

void UIManager::HideUI(UIPanelType type) {
  if (IUIPanel* panel = GetUIPanelInstance(type)) panel->Hide();
}

void UIManager::HideAll() {
  // Copied: a panel's Hide may show or hide others.
  std::vector<Entry> entries = d_panelInstances;
  for (const Entry& e : entries)
    if (e.object.get()) e.panel->Hide();
}

void UIManager::SetAllRaycasterEnable(bool enable) {
  for (const Entry& e : d_panelInstances) {
    vt::GameObject* obj = e.object.get();
    if (!obj) continue;
    if (auto* raycaster = obj->GetComponent<vt::GraphicRaycaster>()) raycaster->set_enabled(enable);
  }
}

vt::Canvas* UIManager::mainCanvas() const {
  vt::GameObject* obj = main_canvas_.get();
  return obj ? obj->GetComponent<vt::Canvas>() : nullptr;
}

vt::RectTransform* UIManager::fx_root() const {
  vt::GameObject* obj = fx_root_.get();
  return obj ? &vt::ui::RectOf(*obj) : nullptr;
}

vt::RectTransform* UIManager::popup_root() const {
  vt::GameObject* obj = popup_root_.get();
  return obj ? &vt::ui::RectOf(*obj) : nullptr;
}

// ---------------------------------------------------------------------------
// [template]
// ---------------------------------------------------------------------------

namespace {

vt::GameObject& AddContainer(vt::GameObject& root, const char* name, int order) {
  vt::GameObject& obj = vt::ui::NewElement(name, &root);
  vt::ui::RectOf(obj).Stretch();
  // A canvas of its own puts the container above the panels; with no
  // hit-tester of its own, what it holds is tested with the root's.
  obj.AddComponent<vt::Canvas>().setSortingOrder(order);
  return obj;
}

}  // namespace

void RegisterUIManagerTemplate() {
  vt::Templates::Register("UIManager", [](vt::GameObject* parent) {
    vt::GameObject& root = vt::ui::NewElement("UIManager", parent);
    vt::ui::RectOf(root).Stretch();
    root.AddComponent<vt::Canvas>();
    root.AddComponent<vt::GraphicRaycaster>();
    // The containers come first so the manager finds them when it wakes.
    AddContainer(root, "fx_root", kFxOrder);
    AddContainer(root, "popup_root", kPopupOrder);
    root.AddComponent<UIManager>();
    return &root;
  });
}
