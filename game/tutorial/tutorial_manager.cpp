// The guided first run (see tutorial_manager.h).
//
// Index:
//   [checks]     Init, StartCheck, the enter and exit checks
//   [steps]      the eight steps' actions
//   [pointer]    pointer, tips, focus, locks and the mask
//   [lifetime]   Awake, OnDestroy
#include "game/tutorial/tutorial_manager.h"

#include <algorithm>
#include <any>
#include <utility>

#include "engine/camera/camera.h"
#include "engine/camera/camera_rig.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/event_manager.h"
#include "game/core/i18n_data_manager.h"
#include "game/services/ui_panel_library.h"
#include "game/survival/save_data_manager.h"
#include "game/town/building.h"
#include "game/town/main_info_panel.h"
#include "game/town/map_view.h"
#include "game/town/ui_panel_main.h"
#include "game/trash/trash_bin_view.h"
#include "game/ui/popup_upper_tips.h"
#include "game/ui/ui_manager.h"

namespace {

constexpr std::string_view kTutorialChannel = "tutorial";

// Handing out a reference to the static pointer lets Awake and OnDestroy assign through it. It is
// null before the first Awake and after the current manager is destroyed, so callers of Instance
// must expect null.
TutorialManager*& Current() {
  static TutorialManager* current = nullptr;
  return current;
}

const char* StepName(TutorialProgress p) {
  switch (p) {
    case TutorialProgress::None:
      return "None";
    case TutorialProgress::FocusTrashBin:
      return "FocusTrashBin";
    case TutorialProgress::TrashGameHand:
      return "TrashGameHand";
    case TutorialProgress::FocusRecycleStation:
      return "FocusRecycleStation";
    case TutorialProgress::FocusLibrary:
      return "FocusLibrary";
    case TutorialProgress::ExpandAttr:
      return "ExpandAttr";
    case TutorialProgress::FocusChair:
      return "FocusChair";
    case TutorialProgress::FocusBoard:
      return "FocusBoard";
    case TutorialProgress::PreStart:
      return "PreStart";
    case TutorialProgress::Complete:
      return "Complete";
  }
  return "?";
}

// The step an event is about; None (never in force while checks run) when
// the poster sent something else.
TutorialProgress StepOf(const vt::Args& args) {
  if (args.empty()) return TutorialProgress::None;
  // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
  // argument ends in the warning below and not in an exception inside the event handler.
  if (const auto* p = std::any_cast<TutorialProgress>(&args[0])) return *p;
  vt::log::warning(kTutorialChannel, "a tutorial check without a TutorialProgress argument is ignored");
  return TutorialProgress::None;
}

UIPanelMain* MainPanel() {
  UIManager* ui = UIManager::Instance();
  // dynamic_cast passes a null on, so a missing manager, a missing panel and a panel of another
  // class all come out as null.
  return ui ? dynamic_cast<UIPanelMain*>(ui->GetUIPanelInstance(UIPanelType::UIPanelMain)) : nullptr;
}

i18nDataManager& I18n() { return i18nDataManager::Instance(); }

}  // namespace

TutorialManager* TutorialManager::Instance() { return Current(); }

Building* TutorialManager::need_click_building() const { return Building::NeedClickBuilding(); }

// ---------------------------------------------------------------------------
// [checks]
// ---------------------------------------------------------------------------

void TutorialManager::Init() {
  // Sets up the path every step takes: an event names a step, CheckEnterStep or CheckExitStep
  // compares it with cur_progress, and the matching entry of the step tables runs once. A repeated
  // Init reads the step from the save again and rebuilds the tables, but registered_ keeps the
  // handlers from being registered a second time.
  SyncProgress();
  BuildSteps();
  if (!registered_) {
    EventManager& bus = EventManager::Instance();
    bus.RegisterEvent(GameEventType::TutorEnterCheck,
                      EventManager::ActionParams(this, &TutorialManager::CheckEnterStep));
    bus.RegisterEvent(GameEventType::TutorExitCheck, EventManager::ActionParams(this, &TutorialManager::CheckExitStep));
    bus.RegisterEvent(GameEventType::BuildingClick,
                      EventManager::ActionParams(this, &TutorialManager::OnBuildingClick));
    registered_ = true;
  }
  HideHand();
  HideTips();
  vt::log::info(kTutorialChannel, std::string("Init at step ") + StepName(cur_progress));
}

// Offers each building step in turn and lets CheckEnterStep pick. With cur_progress at
// FocusLibrary, the other four posts fail its comparison and only the library step begins.
// TrashGameHand, ExpandAttr and PreStart are not offered here, so a save that stands at one of
// them starts nothing by this call.
void TutorialManager::StartCheck() {
  for (TutorialProgress p :
       {TutorialProgress::FocusTrashBin, TutorialProgress::FocusRecycleStation, TutorialProgress::FocusLibrary,
        TutorialProgress::FocusChair, TutorialProgress::FocusBoard}) {
    EventManager::Instance().PostEvent(GameEventType::TutorEnterCheck, {p});
  }
}

bool TutorialManager::Ignored() const {
  // The save's flag is read afresh on each call, while cur_progress is a copy. EnterPreStart
  // relies on this: it sets the flag before cur_progress has moved on, and checks are refused from
  // that moment.
  return cur_progress == TutorialProgress::None || cur_progress == TutorialProgress::Complete ||
         SaveDataManager::Instance().globalSaveData.tutorial_complete;
}

// Begins a step only when the event names the current step and that step has not begun yet, so
// repeated or early events do nothing.
void TutorialManager::CheckEnterStep(const vt::Args& args) {
  if (Ignored()) return;
  const TutorialProgress p = StepOf(args);
  auto it = step_enter_actions.find(cur_progress);
  if (it == step_enter_actions.end() || it->second.done || p != cur_progress) return;
  // Set before the action runs, so an event posted from inside the action cannot begin the same
  // step again. It also stays set when the action gives up with an error, and the step is not
  // tried again until BuildSteps makes new entries.
  it->second.done = true;
  vt::log::info(kTutorialChannel, std::string("step begins: ") + StepName(p));
  it->second.action();
}

// Ends a step only after its enter action has run: an exit event that comes too early is dropped
// and has to be posted again. PreStart has no exit entry and leaves at the first table check.
void TutorialManager::CheckExitStep(const vt::Args& args) {
  if (Ignored()) return;
  const TutorialProgress p = StepOf(args);
  auto exit = step_exit_actions.find(cur_progress);
  auto enter = step_enter_actions.find(cur_progress);
  if (exit == step_exit_actions.end() || exit->second.done) return;
  if (enter == step_enter_actions.end() || !enter->second.done || p != cur_progress) return;
  // The enter action may still be waiting to show its pointer, for instance when the building is
  // tapped during the focus pause. Without the stop, the hand and the tips would appear after the
  // exit action had hidden them.
  vt::Routines::Stop(inner_cor);
  inner_cor = {};
  exit->second.done = true;
  vt::log::info(kTutorialChannel, std::string("step ends: ") + StepName(p));
  exit->second.action();
}

void TutorialManager::OnBuildingClick(const vt::Args& args) {
  (void)args;
  // args is not read, so this code does not check which building was tapped. Passing cur_progress
  // makes the step comparison in CheckExitStep succeed by itself; what still counts there is that
  // the step has begun and has not ended. Steps outside the list are not ended by a tap on a
  // building.
  switch (cur_progress) {
    case TutorialProgress::FocusTrashBin:
    case TutorialProgress::FocusRecycleStation:
    case TutorialProgress::FocusLibrary:
    case TutorialProgress::FocusChair:
    case TutorialProgress::FocusBoard:
      CheckExitStep({cur_progress});
      return;
    default:
      return;
  }
}

// cur_progress follows the save only when this is called, so the two may differ for a while.
// TrashGameHand depends on that gap: the save is already one step on while cur_progress still
// names the running step.
void TutorialManager::SyncProgress() { cur_progress = SaveDataManager::Instance().globalSaveData.tutorial_step; }

// ---------------------------------------------------------------------------
// [steps]
// ---------------------------------------------------------------------------

void TutorialManager::BuildSteps() {
  using P = TutorialProgress;
  // A map building by its field; looked up when the step runs, since the map
  // is made after the controller.
  auto focus = [this](vt::ComponentRef<Building> MapView::*field, std::function<std::string()> tips) {
    // Both the map and the text are fetched when the step runs, so the tips use the language in
    // force then. Without a map an empty reference is passed on, and EnterFocus reports it.
    return [this, field, tips] {
      MapView* map = MapView::Instance();
      EnterFocus(map ? map->*field : vt::ComponentRef<Building>(), tips());
    };
  };
  // saved tells whether Release writes the save at once. The steps with false leave that to the
  // next one: after FocusTrashBin, for example, EnterTrashGameHand does the writing.
  auto release = [this](bool saved) { return [this, saved] { Release(saved); }; };
  // Dropping the old entries drops their done flags too, so after a rebuild the current step can
  // begin again.
  step_enter_actions.clear();
  step_exit_actions.clear();
  step_enter_actions[P::FocusTrashBin] = {focus(&MapView::trashBin, [] { return I18n().GetText("tutorial.01"); })};
  step_enter_actions[P::TrashGameHand] = {[this] { EnterTrashGameHand(); }};
  step_enter_actions[P::FocusRecycleStation] = {
      focus(&MapView::recycling_station, [] { return I18n().GetText("tutorial.03"); })};
  step_enter_actions[P::FocusLibrary] = {focus(&MapView::library, [] { return I18n().GetText("tutorial.04"); })};
  step_enter_actions[P::ExpandAttr] = {[this] { EnterExpandAttr(); }};
  step_enter_actions[P::FocusChair] = {focus(&MapView::chair, [] { return I18n().GetText("tutorial.06"); })};
  step_enter_actions[P::FocusBoard] = {focus(&MapView::board, [] { return I18n().GetText("tutorial.07"); })};
  step_enter_actions[P::PreStart] = {[this] { EnterPreStart(); }};
  // PreStart is left out on purpose of the table: its enter action moves the progress on and
  // finishes the tutorial by itself.
  step_exit_actions[P::FocusTrashBin] = {release(false)};
  step_exit_actions[P::TrashGameHand] = {[this] { ExitTrashGameHand(); }};
  step_exit_actions[P::FocusRecycleStation] = {release(true)};
  step_exit_actions[P::FocusLibrary] = {release(false)};
  step_exit_actions[P::ExpandAttr] = {[this] { ExitExpandAttr(); }};
  step_exit_actions[P::FocusChair] = {release(true)};
  step_exit_actions[P::FocusBoard] = {release(false)};
}

void TutorialManager::EnterFocus(vt::ComponentRef<Building> building, const std::string& tips) {
  // Giving up here leaves no building locked and no coroutine running, but the step stays current.
  if (!building.get()) {
    vt::log::error(kTutorialChannel, std::string("step ") + StepName(cur_progress) + ": the map has no such building");
    return;
  }
  // Kept in inner_cor so that CheckExitStep and OnDestroy can stop it, and bound to this object.
  inner_cor = vt::Routines::Start(FocusBuildingCor(std::move(building), tips), &gameObject());
}

void TutorialManager::Release(bool saved) {
  // The view, the lock and the pointer are cleared while the old step is still current. Then the
  // save moves on, is written if asked, and is copied last, so that the file and cur_progress both
  // hold the new step.
  ReleaseFocus();
  ReleaseClickBuilding();
  HideHand();
  HideTips();
  SaveDataManager& saves = SaveDataManager::Instance();
  saves.TutorialNextStep();
  if (saved) saves.SaveGlobalData();
  SyncProgress();
}

// The save moves past this step on entry, so a game closed during the visit does not resume here.
// cur_progress is left alone, because CheckExitStep must still see TrashGameHand to end the step.
void TutorialManager::EnterTrashGameHand() {
  SaveDataManager& saves = SaveDataManager::Instance();
  saves.TutorialNextStep();
  saves.SaveGlobalData();
  // On the next frame: the bin's camera has cut to the scene by then.
  inner_cor = vt::Timers::Delay(
      0,
      [this] {
        TrashBinView* view = TrashBinView::Instance();
        vt::GameObject* point = view ? view->tutor_pos.get() : nullptr;
        if (!point) {
          vt::log::error(kTutorialChannel, "step TrashGameHand: the trash-bin scene has no tutor_pos");
          return;
        }
        ShowHand(*point, false);
        ShowTips(*point, false, I18n().GetText("tutorial.02"));
      },
      &gameObject());
}

void TutorialManager::ExitTrashGameHand() {
  HideHand();
  HideTips();
  // Copying the save is enough, since the enter action has already advanced it; another
  // TutorialNextStep here would skip a step.
  SyncProgress();
}

void TutorialManager::EnterExpandAttr() {
  UIPanelMain* panel = MainPanel();
  MainInfoPanel* info = panel ? panel->mainInfoPanel.get() : nullptr;
  vt::Button* detail = panel ? panel->btn_detail.get() : nullptr;
  if (!info || !detail) {
    vt::log::error(kTutorialChannel, "step ExpandAttr: the main panel or its detail button is missing");
    return;
  }
  // The step starts from the folded state, even if the player had opened the panel before.
  if (info->expanded) info->Fold();
  // Two different elements are raised: the info panel gets a layer for the mask, the detail button
  // a layer that takes taps. Each is remembered in its own reference, which ExitExpandAttr and
  // OnDestroy use to undo it.
  ShowMaskUnderUI(info->gameObject());
  LockClickOnUI(detail->gameObject());
  ShowHand(detail->gameObject(), true);
  ShowTips(detail->gameObject(), true, kDetailTipsOffset, I18n().GetText("tutorial.05"));
  SetLibraryEscHide(false);
}

void TutorialManager::ExitExpandAttr() {
  // Works from the remembered references and does not look the panel up again, so an element
  // destroyed in the meantime is simply passed over.
  if (vt::GameObject* masked = masked_ui_.get()) HideMaskUnderUI(*masked);
  if (vt::GameObject* locked = locked_ui_.get()) ReleaseClickOnUI(*locked);
  HideHand();
  HideTips();
  SetLibraryEscHide(true);
  SaveDataManager& saves = SaveDataManager::Instance();
  saves.TutorialNextStep();
  saves.SaveGlobalData();
  SyncProgress();
}

void TutorialManager::EnterPreStart() {
  PopupUpperTips::Show("icon_character_01", I18n().GetText("tutorial.08"));
  SaveDataManager& saves = SaveDataManager::Instance();
  saves.TutorialNextStep();
  // The flag is set before the save is written and before the event goes out. Listeners therefore
  // find the tutorial complete, and a step check they post is refused by Ignored although
  // cur_progress still says PreStart.
  saves.globalSaveData.tutorial_complete = true;
  saves.SaveGlobalData();
  EventManager::Instance().PostEvent(GameEventType::TutorialComplete);
  SyncProgress();
  vt::log::info(kTutorialChannel, "the tutorial is complete");
}

// While the attribute step runs the back key must not close the library.
void TutorialManager::SetLibraryEscHide(bool on) {
  UIManager* ui = UIManager::Instance();
  auto* library = ui ? dynamic_cast<UIPanelLibrary*>(ui->GetUIPanelInstance(UIPanelType::UIPanelLibrary)) : nullptr;
  if (library) library->esc_hide = on;
}

// ---------------------------------------------------------------------------
// [pointer]
// ---------------------------------------------------------------------------

namespace {

// Keeps the hint's bubble on screen: a target near an edge would otherwise
// push part of the text out of sight.
constexpr float kTipsMargin = 16;

vt::RectTransform* ParentRect(vt::RectTransform& rt) {
  vt::GameObject* parent = rt.gameObject().parent();
  return parent ? parent->GetComponent<vt::RectTransform>() : nullptr;
}

}  // namespace

// Turns a target into a point in the space of the hand's parent, going through screen coordinates
// so that UI elements and map objects end up in the same units. ShowTips uses the result for the
// bubble as well, which fits because Awake binds the hand and the bubble as children of the same
// object. Without a hand, its parent's rect or a main camera the answer is (0, 0).
vt::Vec2 TutorialManager::TargetPoint(vt::GameObject& target, bool isUI) const {
  vt::RectTransform* hand = tutor_hand.get();
  vt::RectTransform* space = hand ? ParentRect(*hand) : nullptr;
  if (!space) return {0, 0};
  vt::Vec2 screen;
  if (isUI) {
    // The element's middle, whatever its pivot: that is where a finger presses.
    const vt::Rect r = vt::ui::RectOf(target).canvasRect();
    screen = vt::ui::CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2});
  } else {
    vt::Camera* cam = vt::Camera::main();
    if (!cam) return {0, 0};
    // A building stands on its position: point at the middle of what the
    // player taps (its collider) instead of at its feet.
    vt::Vec2 at = target.transform().position();
    if (const auto* collider = target.GetComponent<vt::Collider>()) at = at + collider->offset();
    screen = cam->WorldToScreenPoint(at);
  }
  return vt::ui::ScreenToLocal(*space, screen);
}

void TutorialManager::ShowHand(vt::GameObject& target, bool isUI) {
  vt::RectTransform* hand = tutor_hand.get();
  if (!hand) return;
  hand->gameObject().SetActive(true);
  // The point is worked out once and the hand does not follow the target. Show it only when the
  // view has stopped moving, as FocusBuildingCor does.
  hand->setAnchoredPosition(TargetPoint(target, isUI));
  // The moment the target is settled on screen (the camera has arrived):
  // what a player, or a window test, waits for before tapping.
  vt::log::info(kTutorialChannel, "pointer shown on " + target.name());
}

void TutorialManager::HideHand() {
  if (vt::RectTransform* hand = tutor_hand.get()) hand->gameObject().SetActive(false);
}

void TutorialManager::ShowTips(vt::GameObject& target, bool isUI, const std::string& text) {
  ShowTips(target, isUI, kTipsOffset, text);
}

void TutorialManager::ShowTips(vt::GameObject& target, bool isUI, vt::Vec2 offset, const std::string& text) {
  vt::Label* label = lbl_tips.get();
  if (!label) return;
  // The label sits in its bubble (its parent), which is what moves.
  vt::GameObject* bubble = label->gameObject().parent();
  if (!bubble) return;
  vt::RectTransform& rt = vt::ui::RectOf(*bubble);
  label->setText(text);
  // Hanging below the point when the offset goes down, standing on it when it
  // goes up, so the bubble never covers the target.
  rt.setPivot({0.5f, offset.y > 0 ? 0.0f : 1.0f});
  vt::Vec2 at = TargetPoint(target, isUI) + offset;
  if (vt::RectTransform* space = ParentRect(rt)) {
    // The farthest the bubble's middle may be from the centre. With a space 1080 wide and a bubble
    // of 600, half is 540 - 300 - 16 = 224; a target at x = 400 puts the bubble at 224, its right
    // edge at 524, 16 short of the border.
    const float half = space->rect().w / 2 - rt.sizeDelta().x / 2 - kTipsMargin;
    // A bubble too wide for the space gives a negative half, and std::clamp is undefined when its
    // lower bound exceeds the upper one, so x then stays as it is.
    if (half > 0) at.x = std::clamp(at.x, -half, half);
  }
  rt.setAnchoredPosition(at);
  bubble->SetActive(true);
}

void TutorialManager::HideTips() {
  vt::Label* label = lbl_tips.get();
  if (vt::GameObject* bubble = label ? label->gameObject().parent() : nullptr) bubble->SetActive(false);
}

void TutorialManager::FocusToBuilding(Building& target) {
  if (MapView* map = MapView::Instance()) map->FocusToBuilding(target);
}

void TutorialManager::ReleaseFocus() {
  if (MapView* map = MapView::Instance()) map->ReleaseFocus();
}

void TutorialManager::LockClickToBuilding(Building* building) { Building::SetNeedClickBuilding(building); }

void TutorialManager::ReleaseClickBuilding() { Building::SetNeedClickBuilding(nullptr); }

// Reuses a Canvas or raycaster the element already has, which is the usual case on a second call,
// since DropOwnLayer only switches them off. Without withRaycaster an existing raycaster is left
// as it was.
void TutorialManager::SetOwnLayer(vt::GameObject& element, int order, bool withRaycaster) {
  vt::Canvas* canvas = element.GetComponent<vt::Canvas>();
  if (!canvas) canvas = &element.AddComponent<vt::Canvas>();
  canvas->setSortingOrder(order);
  canvas->set_enabled(true);
  if (!withRaycaster) return;
  vt::GraphicRaycaster* raycaster = element.GetComponent<vt::GraphicRaycaster>();
  if (!raycaster) raycaster = &element.AddComponent<vt::GraphicRaycaster>();
  raycaster->set_enabled(true);
}

// Components are never taken off an object here: switched off, the element
// is drawn and hit-tested with its panel again.
void TutorialManager::DropOwnLayer(vt::GameObject& element) {
  if (auto* raycaster = element.GetComponent<vt::GraphicRaycaster>()) raycaster->set_enabled(false);
  if (auto* canvas = element.GetComponent<vt::Canvas>()) canvas->set_enabled(false);
}

void TutorialManager::LockClickOnUI(vt::GameObject& element) {
  if (MapView* map = MapView::Instance()) map->building_clickable = false;
  // Has to come before SetOwnLayer. The element's raycaster is enabled last, so it ends up on even
  // if the manager's sweep switched it off as well.
  if (UIManager* ui = UIManager::Instance()) ui->SetAllRaycasterEnable(false);
  SetOwnLayer(element, kLockedOrder, true);
  locked_ui_ = vt::ObjectRef(&element);
}

void TutorialManager::ReleaseClickOnUI(vt::GameObject& element) {
  if (MapView* map = MapView::Instance()) map->building_clickable = true;
  // The same order in reverse: everything is switched on first, then DropOwnLayer turns the
  // element's own raycaster off again.
  if (UIManager* ui = UIManager::Instance()) ui->SetAllRaycasterEnable(true);
  DropOwnLayer(element);
  locked_ui_ = vt::ObjectRef();
}

void TutorialManager::ShowMaskUnderUI(vt::GameObject& element) {
  vt::Image* image = mask.get();
  if (image) {
    // A fade-out from HideMaskUnderUI may still be running under this key; left alive, it would
    // switch the mask off when it completes. The new fade then starts from alpha 0.
    vt::Tweens::Kill(image);
    image->gameObject().SetActive(true);
    image->setColor(image->color().with_alpha(0));
    vt::DOFade(*image, kMaskAlpha, kMaskFadeSeconds).SetKey(image);
  }
  SetOwnLayer(element, kUnderMaskOrder, false);
  masked_ui_ = vt::ObjectRef(&element);
}

void TutorialManager::HideMaskUnderUI(vt::GameObject& element) {
  if (vt::Image* image = mask.get()) {
    vt::Tweens::Kill(image);
    // The callback runs after the fade, when the image may be gone, so it holds a checked
    // reference and not a pointer. The element's own layer is dropped at once, without waiting for
    // the fade.
    vt::ObjectRef obj(&image->gameObject());
    vt::DOFade(*image, 0, kMaskFadeSeconds).SetKey(image).OnComplete([obj] {
      if (vt::GameObject* o = obj.get()) o->SetActive(false);
    });
  }
  DropOwnLayer(element);
  masked_ui_ = vt::ObjectRef();
}

// Both parameters are taken by value because the coroutine outlives the call that started it:
// EnterFocus's tips is a reference that may be dead by the first resume.
vt::Routine TutorialManager::FocusBuildingCor(vt::ComponentRef<Building> building, std::string tips) {
  Building* target = building.get();
  if (!target) co_return;
  FocusToBuilding(*target);
  // Locked before the waits, so a tap on the building can end the step while the view is still on
  // its way.
  LockClickToBuilding(target);
  co_await vt::WaitSeconds(kFocusPause);
  // The view blends to the building over the rigs' blend time, which may be
  // longer than the pause: the pointer is placed once the view is there, or
  // it would point beside the building.
  co_await vt::WaitUntil([] { return !vt::CameraRig::blending(); });
  // Fetched again because the building may have been destroyed during the waits, which would leave
  // the earlier pointer dangling.
  target = building.get();
  if (!target) co_return;
  ShowHand(target->gameObject(), false);
  ShowTips(target->gameObject(), false, tips);
}

// ---------------------------------------------------------------------------
// [lifetime]
// ---------------------------------------------------------------------------

void TutorialManager::Awake() {
  // The latest manager to wake becomes the current one.
  Current() = this;
  tutor_hand = vt::ui::Bind<vt::RectTransform>(gameObject(), "tutor_hand");
  lbl_tips = vt::ui::Bind<vt::Label>(gameObject(), "tran_tips/lbl_tips");
  mask = vt::ui::Bind<vt::Image>(gameObject(), "mask");
}

void TutorialManager::OnDestroy() {
  // Handlers go first, so no check can start a step during the rest of the teardown. The three
  // registrations must name the same events and methods as in Init.
  if (registered_) {
    EventManager& bus = EventManager::Instance();
    bus.UnregisterEvent(GameEventType::TutorEnterCheck,
                        EventManager::ActionParams(this, &TutorialManager::CheckEnterStep));
    bus.UnregisterEvent(GameEventType::TutorExitCheck,
                        EventManager::ActionParams(this, &TutorialManager::CheckExitStep));
    bus.UnregisterEvent(GameEventType::BuildingClick,
                        EventManager::ActionParams(this, &TutorialManager::OnBuildingClick));
    registered_ = false;
  }
  vt::Routines::Stop(inner_cor);
  // A run torn down in the middle of a step must not leave the panels deaf,
  // the back key held or the map waiting for one building.
  if (vt::GameObject* locked = locked_ui_.get()) {
    ReleaseClickOnUI(*locked);
    // Tied to the locked element because EnterExpandAttr sets both together; no other step holds
    // the back key.
    SetLibraryEscHide(true);
  }
  // Drops the layer directly: HideMaskUnderUI would start a fade on a mask that belongs to the
  // object being destroyed.
  if (vt::GameObject* masked = masked_ui_.get()) DropOwnLayer(*masked);
  if (Building::NeedClickBuilding()) ReleaseClickBuilding();
  // A newer manager may have woken before this one is destroyed; its pointer must stay.
  if (Current() == this) Current() = nullptr;
}
