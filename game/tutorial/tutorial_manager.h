// TutorialManager: the guided first run. Eight steps (TutorialProgress 1 to
// 8): tap the trash bin, throw the hand once, visit the recycling station and
// the library, open the attribute details, then the bench and the notice
// board, and a closing notice.
//
// Nothing polls. A step begins on TutorEnterCheck and ends on TutorExitCheck
// (or a tap on the building it points at, BuildingClick), posted by the
// scenes and panels involved; each carries the step it is about, and a check
// for any step but the one in force (cur_progress) is ignored, as is a
// repeated one. So every step begins once and ends once, and only after it
// began. Progress lives in the profile record (tutorial_step,
// tutorial_complete): a closed game resumes at the step it stopped at, and a
// complete tutorial ignores every check.
//
// A building step turns the map's focus rig to the building, lets only that
// building answer taps, and 0.8 s later (once the view has settled there)
// shows the pointer and the hint next to it. The attribute step dims the
// screen under the main panel's information card, lets only btn_detail take
// taps and keeps the back key from closing the library.
//
// One object under the UI root, made by every run loading. The flow destroys
// the controller of an earlier run before it makes the next one, so only one
// ever listens to the bus (OnDestroy gives back what it holds: the
// registrations, a locked element, the library's back key).
//
// Depends on: game/core (bus, texts), game/survival (the profile), game/town
// (MapView, Building, UIPanelMain), game/trash (TrashBinView.tutor_pos),
// game/services (UIPanelLibrary.esc_hide), game/ui (UIManager,
// PopupUpperTips), engine/ui, engine/camera.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/args.h"
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/time/routines.h"
#include "engine/ui/bind.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_types.h"

class Building;

class TutorialManager : public vt::Component {
 public:
  static constexpr const char* kTemplate = "TutorialManager";
  // Drawing orders: the mask under the highlighted card, the card, the
  // tappable element above both, the pointer and tips above everything.
  static constexpr int kMaskOrder = 999;
  static constexpr int kUnderMaskOrder = 1000;
  static constexpr int kLockedOrder = 1002;
  static constexpr int kOverlayOrder = 1100;
  static constexpr float kMaskAlpha = 0.3f;
  static constexpr float kMaskFadeSeconds = 0.2f;
  static constexpr float kFocusPause = 0.8f;
  // The hint's standard place: 60 right of the target and 180 below it.
  static constexpr vt::Vec2 kTipsOffset{60, -180};
  // The detail button's hint hangs below the pointer: above the button it
  // would cover the very card the step is about.
  static constexpr vt::Vec2 kDetailTipsOffset{0, -180};

  // The controller of the current run, or nullptr.
  static TutorialManager* Instance();

  vt::ui::Ref<vt::RectTransform> tutor_hand;
  vt::ui::Ref<vt::Label> lbl_tips;
  vt::ui::Ref<vt::Image> mask;

  struct StepAction {
    std::function<void()> action;
    bool done = false;
  };
  std::map<TutorialProgress, StepAction> step_enter_actions;
  std::map<TutorialProgress, StepAction> step_exit_actions;
  vt::RoutineHandle inner_cor;
  TutorialProgress cur_progress = TutorialProgress::None;

  // need_click_building: the one building that answers taps, or none.
  Building* need_click_building() const;

  void Init();
  void StartCheck();
  void CheckEnterStep(const vt::Args& args);
  void CheckExitStep(const vt::Args& args);
  void OnBuildingClick(const vt::Args& args);
  void SyncProgress();

  void ShowHand(vt::GameObject& target, bool isUI);
  void HideHand();
  void ShowTips(vt::GameObject& target, bool isUI, const std::string& text);
  void ShowTips(vt::GameObject& target, bool isUI, vt::Vec2 offset, const std::string& text);
  void HideTips();

  void FocusToBuilding(Building& target);
  void ReleaseFocus();
  void LockClickToBuilding(Building* building);
  void ReleaseClickBuilding();
  void LockClickOnUI(vt::GameObject& element);
  void ReleaseClickOnUI(vt::GameObject& element);
  void ShowMaskUnderUI(vt::GameObject& element);
  void HideMaskUnderUI(vt::GameObject& element);
  vt::Routine FocusBuildingCor(vt::ComponentRef<Building> building, std::string tips);

  // Where a target sits in the pointer's parent (canvas units from its
  // middle): a UI element's middle, or a world object's point through the
  // main camera.
  vt::Vec2 TargetPoint(vt::GameObject& target, bool isUI) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void BuildSteps();
  void EnterFocus(vt::ComponentRef<Building> building, const std::string& tips);
  void Release(bool saved);
  void EnterTrashGameHand();
  void ExitTrashGameHand();
  void EnterExpandAttr();
  void ExitExpandAttr();
  void EnterPreStart();
  bool Ignored() const;
  void SetLibraryEscHide(bool on);
  void SetOwnLayer(vt::GameObject& element, int order, bool withRaycaster);
  void DropOwnLayer(vt::GameObject& element);

  bool registered_ = false;
  vt::ObjectRef locked_ui_;
  vt::ObjectRef masked_ui_;
};

// Registers the "TutorialManager" template.
void RegisterTutorialManagerTemplate();
