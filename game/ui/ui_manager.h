// UIManager: owns every full-screen and pop-up panel of the game. Panels are
// known by their UIPanelType; the panel table (UICfgMgr) gives each type the
// key of its template and the loading phase (UITag) in which that template is
// fetched. A panel's object is made the first time the panel is shown and is
// kept for the rest of the process; later shows reuse it.
//
// Rules callers rely on:
// - ShowUI brings the panel to the front (HandleSortingOrder), activates its
//   object, then calls its Show with the arguments. The template must have
//   been loaded by LoadUIPanelsWithTag; otherwise the asset manager logs
//   "Resource not loaded:" with the key and no panel is made.
// - HandleSortingOrder: the highest sorting order among the visible panels
//   (ties keep the earlier one) is found; a panel that is not that holder gets
//   that order + 1. Nothing visible: order 0. Orders only grow.
// - HideUI and HideAll call the panel's own Hide; panels are never destroyed.
// - LoadUIPanelsWithTag(UITag::None) loads nothing: None marks the panels that
//   are never fetched ahead, so they cannot be shown.
// - A template that was fetched but is not registered logs "Resource not
//   loaded:" with its key when the panel is shown, and no panel is made.
// - Every panel's top object carries a Canvas (its sorting order); a template
//   without one gets one, with a warning.
// - mainCanvas is the UI root: every panel, the tutorial controller and the
//   two containers (fx_root for short effects, popup_root for notices) live
//   under it.
//
// The UIManager object is a scene singleton made from the "UIManager"
// template by InitAsync; Instance() answers nullptr before that.
//
// Depends on: game/ui/iui_panel.h, game/core/asset_manager.h, game/config
// (UICfgMgr), engine/ui, engine/time/routines.h.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/args.h"
#include "engine/scene/game_object.h"
#include "engine/time/routines.h"
#include "game/ui/iui_panel.h"

namespace vt {
class Canvas;
class RectTransform;
}  // namespace vt

enum class UIPanelType : int32_t {
  None = 0,
  UIPanelMain = 1,
  UIPanelTrashBin = 2,
  UIPanelBag = 3,
  UIPanelRecycling = 4,
  UIPanelLibrary = 5,
  UIPanelChair = 6,
  UIPanelSummary = 7,
  UIPanelSummaryTotalGet = 8,
  UIPanelGameOver = 9,
  UIPanelInn = 10,
  UIPanelWin = 11,
  UIPanelWarning = 12,
  UIPanelGrocery = 13,
  UIPanelHospital = 14,
  UIPanelBoard = 15,
  UIPanelAdEnsure = 16,
  UIDayIndicate = 17,
  UIPanelLobby = 18,
  UIPanelShopRdEquipmentGet = 19,
  UIPanelSetting = 20,
};

enum class UITag : int32_t { None = 0, Lobby = 1, InGame = 2 };

class UIManager : public vt::Component {
 public:
  // The live manager, or nullptr before InitAsync made it.
  static UIManager* Instance();

  // Loads the "UIManager" template, makes its object (which sets Instance)
  // and starts with no panels.
  static vt::Routine InitAsync();
  // Loads the template of every panel-table row whose tag is `tag`: all
  // requested at once in file order, cached in file order when the last has
  // arrived, so the whole tag costs one load's wait. Makes no object.
  static vt::Routine LoadUIPanelsWithTag(UITag tag);

  void ShowUI(UIPanelType type, const vt::Args& args = vt::NoArgs());
  void HideUI(UIPanelType type);
  // The created panel, or nullptr when it was never shown.
  IUIPanel* GetUIPanelInstance(UIPanelType type) const;
  // Hide on every created panel, in creation order, visible or not.
  void HideAll();
  // Switches the input hit-tester of every created panel on or off.
  void SetAllRaycasterEnable(bool enable);

  // The UI root and the two containers (set when the template is built).
  vt::Canvas* mainCanvas() const;
  vt::RectTransform* fx_root() const;
  vt::RectTransform* popup_root() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void HandleSortingOrder(IUIPanel& panel);
  // Makes the panel's object from its cached template under mainCanvas and
  // records it; nullptr (logged) when the row or the template is missing.
  IUIPanel* CreatePanel(UIPanelType type);

  // Created panels in creation order (the map of the game's design, kept as a
  // vector because its order is part of the behaviour).
  struct Entry {
    UIPanelType type;
    vt::ObjectRef object;
    IUIPanel* panel;  // a component of `object`; read only while it lives
  };
  std::vector<Entry> d_panelInstances;
  vt::ObjectRef main_canvas_, fx_root_, popup_root_;
};

// Registers the "UIManager" template (canvas, camera-less UI root, fx_root,
// popup_root). The flow calls it once before InitAsync.
void RegisterUIManagerTemplate();
