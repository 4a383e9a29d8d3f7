// The tutorial controller over the real town map and main panel: the steps'
// order and done flags, what the stored profile holds after each step, the
// resume at every step the tutorial stores, the pointer placed on the
// building once the view is there (and never when the step ended in the
// pause), only the detail button taking taps in the attribute step, and a
// replaced controller that no longer reacts.
#include "game/tutorial/tutorial_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/app/app.h"
#include "engine/camera/camera.h"
#include "engine/platform/input.h"
#include "engine/scene/templates.h"
#include "engine/time/frame.h"
#include "engine/time/routines.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/core/event_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/town/building.h"
#include "game/town/main_info_panel.h"
#include "game/town/map_view.h"
#include "game/town/ui_panel_main.h"
#include "game/ui/popup_upper_tips.h"
#include "game/ui/ui_manager.h"
#include "tests/game/town/town_fixture.h"

namespace {

using P = TutorialProgress;

class TutorialTest : public TownTest {
 protected:
  void SetUp() override {
    TownTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(folder_.Make("tutor"));
    // A profile of our own, so what the tutorial stores can be read back.
    SaveDataManager::Instance().Init(folder_.path());
    SaveDataManager::Instance().CreateNewRoundData(1);
    RegisterUIManagerTemplate();
    RegisterUIPanelMainTemplate();
    RegisterPopupUpperTipsTemplate();
    RegisterTutorialManagerTemplate();
    Run(UIManager::InitAsync());
    Run(UIManager::LoadUIPanelsWithTag(UITag::InGame));
    UIManager::Instance()->ShowUI(UIPanelType::UIPanelMain);
    vt::App::Step();
  }
  void TearDown() override {
    TownTest::TearDown();
    folder_.Remove();
  }

  static void Run(vt::Routine routine) { ASSERT_TRUE(RunToEnd(std::move(routine), 240)); }

  // A new controller for a profile stored at `step`, as a run loading makes it.
  TutorialManager& Start(P step, bool startCheck = true) {
    GlobalSaveData& g = SaveDataManager::Instance().globalSaveData;
    g.tutorial_step = step;
    g.tutorial_complete = step == P::Complete;
    vt::GameObject* obj = vt::GameObject::Instantiate(TutorialManager::kTemplate, &UIManager::Instance()->gameObject());
    EXPECT_NE(obj, nullptr);
    TutorialManager& tutor = *obj->GetComponent<TutorialManager>();
    tutor.Init();
    if (startCheck) tutor.StartCheck();
    return tutor;
  }

  static void Enter(P p) { EventManager::Instance().PostEvent(GameEventType::TutorEnterCheck, {p}); }
  static void Exit(P p) { EventManager::Instance().PostEvent(GameEventType::TutorExitCheck, {p}); }
  static void Click() { EventManager::Instance().PostEvent(GameEventType::BuildingClick); }

  // The tutorial_step the stored profile holds (-1: no profile written yet).
  int StoredStep() const {
    std::ifstream in(folder_.path() + "/GlobalData.json");
    if (!in) return -1;
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    const auto at = s.find("\"tutorial_step\"");
    if (at == std::string::npos) return -1;
    return std::atoi(s.c_str() + s.find(':', at) + 1);
  }

  static void StepSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) vt::App::Step();
  }

  static UIPanelMain& Main() {
    return *dynamic_cast<UIPanelMain*>(UIManager::Instance()->GetUIPanelInstance(UIPanelType::UIPanelMain));
  }
  static vt::Vec2 Middle(vt::GameObject& element) {
    const vt::Rect r = vt::ui::RectOf(element).canvasRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  // True when a tap at the element's middle reaches the element (or a child).
  static bool TakesTaps(vt::GameObject& element) {
    for (vt::GameObject* hit = vt::ui::RaycastCanvas(Middle(element)); hit; hit = hit->parent()) {
      if (hit == &element) return true;
    }
    return false;
  }

  TempFolder folder_;
};

// The whole walk by events, with the checks that must be ignored in between:
// a step begins only when it is in force, ends only after it began, each
// once; the stored profile holds 1, 3, 4, 6, 7, 9 as the steps save.
TEST_F(TutorialTest, StepsRunInOrderEachOnceAndStoreTheirProgress) {
  enum class Kind { Enter, Exit, Click };
  struct Case {
    const char* what;
    Kind kind;
    P step;
    P inForce;   // cur_progress after
    int stored;  // the stored tutorial_step after (-1: nothing written yet)
  };
  const Case cases[] = {
      {"the start check began step 1", Kind::Enter, P::FocusTrashBin, P::FocusTrashBin, -1},
      {"another step's exit", Kind::Exit, P::FocusLibrary, P::FocusTrashBin, -1},
      {"the bin tapped", Kind::Click, P::None, P::TrashGameHand, -1},
      {"a repeated click", Kind::Click, P::None, P::TrashGameHand, -1},
      {"an exit before the bin opened", Kind::Exit, P::TrashGameHand, P::TrashGameHand, -1},
      {"the bin opens: step 3 stored", Kind::Enter, P::TrashGameHand, P::TrashGameHand, 3},
      {"the bin opens again", Kind::Enter, P::TrashGameHand, P::TrashGameHand, 3},
      {"the first throw", Kind::Exit, P::TrashGameHand, P::FocusRecycleStation, 3},
      {"time-up after the throw", Kind::Exit, P::TrashGameHand, P::FocusRecycleStation, 3},
      {"a click before the station is focused", Kind::Click, P::None, P::FocusRecycleStation, 3},
      {"leaving the bin", Kind::Enter, P::FocusRecycleStation, P::FocusRecycleStation, 3},
      {"the station tapped: saved", Kind::Click, P::None, P::FocusLibrary, 4},
      {"the station's panel closes", Kind::Enter, P::FocusLibrary, P::FocusLibrary, 4},
      {"the library tapped: not saved", Kind::Click, P::None, P::ExpandAttr, 4},
      {"the library opens", Kind::Enter, P::ExpandAttr, P::ExpandAttr, 4},
      {"a building click in the attribute step", Kind::Click, P::None, P::ExpandAttr, 4},
      {"the detail button", Kind::Exit, P::ExpandAttr, P::FocusChair, 6},
      {"the board's closing too early", Kind::Enter, P::PreStart, P::FocusChair, 6},
      {"the library closes", Kind::Enter, P::FocusChair, P::FocusChair, 6},
      {"the bench tapped: saved", Kind::Click, P::None, P::FocusBoard, 7},
      {"the bench closes", Kind::Enter, P::FocusBoard, P::FocusBoard, 7},
      {"the board tapped: not saved", Kind::Click, P::None, P::PreStart, 7},
      {"an exit while PreStart is in force", Kind::Exit, P::PreStart, P::PreStart, 7},
      {"the board closes: complete", Kind::Enter, P::PreStart, P::Complete, 9},
      {"anything after the end", Kind::Enter, P::FocusTrashBin, P::Complete, 9},
  };
  TutorialManager& tutor = Start(P::FocusTrashBin);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.kind == Kind::Enter && c.step != P::FocusTrashBin) Enter(c.step);
    if (c.kind == Kind::Exit) Exit(c.step);
    if (c.kind == Kind::Click) Click();
    EXPECT_EQ(tutor.cur_progress, c.inForce);
    EXPECT_EQ(StoredStep(), c.stored);
  }
  EXPECT_TRUE(SaveDataManager::Instance().globalSaveData.tutorial_complete);
  EXPECT_EQ(Building::NeedClickBuilding(), nullptr);
  EXPECT_EQ(Logged("tutorial: step begins"), 8);
  EXPECT_EQ(Logged("tutorial: step ends"), 7);
}

// Every step the profile can hold when the game was closed begins again at
// the next start, pointing at its building; a complete profile begins none.
TEST_F(TutorialTest, ResumesAtEveryStoredStep) {
  struct Case {
    P stored;
    const char* building;  // nullptr: no step begins
  };
  const Case cases[] = {
      {P::FocusTrashBin, "trashBin"}, {P::FocusRecycleStation, "recycling_station"},
      {P::FocusLibrary, "library"},   {P::FocusChair, "chair"},
      {P::FocusBoard, "board"},       {P::Complete, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.stored));
    const int before = Logged("tutorial: step begins");
    TutorialManager& tutor = Start(c.stored);
    EXPECT_EQ(Logged("tutorial: step begins"), before + (c.building ? 1 : 0));
    Building* awaited = Building::NeedClickBuilding();
    EXPECT_EQ(awaited ? awaited->gameObject().name() : std::string("none"), c.building ? c.building : "none");
    vt::GameObject::Destroy(tutor.gameObject());
    vt::App::Step();
    EXPECT_EQ(Building::NeedClickBuilding(), nullptr);
  }
}

// The pointer appears on the building once the view has come to it, at the
// building's place on screen; a tap during the pause ends the step and no
// pointer or hint appears afterwards.
TEST_F(TutorialTest, PointerComesAfterThePauseAndNeverAfterAnEarlyTap) {
  TutorialManager& tutor = Start(P::FocusChair);
  StepSeconds(0.5);
  EXPECT_FALSE(tutor.tutor_hand->gameObject().activeSelf());
  StepSeconds(1.5);
  ASSERT_TRUE(tutor.tutor_hand->gameObject().activeSelf());
  ASSERT_TRUE(tutor.lbl_tips->gameObject().parent()->activeSelf());
  // The hand's tip stands on the bench's body, a little above its feet,
  // with the view on the bench.
  Building& bench = *map->chair.get();
  const vt::Vec2 tip = vt::Camera::main()->ScreenToWorldPoint(vt::ui::ScreenPositionOf(*tutor.tutor_hand.get()));
  const vt::Vec2 offset = tip - bench.transform().position();
  EXPECT_LT(std::abs(offset.x), 0.5f);
  EXPECT_GE(offset.y, 0.0f);
  EXPECT_LT(offset.y, 2.0f);
  Click();
  EXPECT_FALSE(tutor.tutor_hand->gameObject().activeSelf());

  Enter(P::FocusBoard);
  StepSeconds(0.3);
  Click();
  StepSeconds(2);
  EXPECT_FALSE(tutor.tutor_hand->gameObject().activeSelf());
  EXPECT_FALSE(tutor.lbl_tips->gameObject().parent()->activeSelf());
  EXPECT_EQ(tutor.cur_progress, P::PreStart);
}

// In the attribute step only the detail button takes taps (the panel's other
// buttons and the map's buildings do not), a real tap on it ends the step,
// and then every panel takes taps again.
TEST_F(TutorialTest, OnlyTheDetailButtonTakesTapsInTheAttributeStep) {
  TutorialManager& tutor = Start(P::ExpandAttr, false);
  Enter(P::ExpandAttr);
  vt::App::Step();
  UIPanelMain& main = Main();
  vt::GameObject& detail = main.btn_detail->gameObject();
  vt::GameObject& bag = main.btn_bagpack->gameObject();
  EXPECT_TRUE(TakesTaps(detail));
  EXPECT_FALSE(TakesTaps(bag));
  EXPECT_FALSE(map->building_clickable);
  EXPECT_TRUE(tutor.mask->gameObject().activeSelf());

  const vt::Vec2 at = vt::ui::CanvasToScreen(Middle(detail));
  vt::Input::AddPointerEvent(at, true);
  vt::App::Step();
  vt::Input::AddPointerEvent(at, false);
  vt::App::Step();
  EXPECT_EQ(tutor.cur_progress, P::FocusChair);
  EXPECT_EQ(StoredStep(), 6);
  EXPECT_TRUE(main.mainInfoPanel->expanded);
  EXPECT_TRUE(TakesTaps(bag));
  EXPECT_TRUE(map->building_clickable);
  StepSeconds(0.5);
  EXPECT_FALSE(tutor.mask->gameObject().activeSelf());
}

// A run loading replaces the controller: the old one stops reacting, and one
// torn down in the attribute step leaves the panels taking taps again.
TEST_F(TutorialTest, AReplacedControllerNoLongerReacts) {
  TutorialManager& first = Start(P::ExpandAttr, false);
  Enter(P::ExpandAttr);
  EXPECT_FALSE(TakesTaps(Main().btn_bagpack->gameObject()));
  vt::GameObject::Destroy(first.gameObject());
  vt::App::Step();
  EXPECT_TRUE(TakesTaps(Main().btn_bagpack->gameObject()));
  EXPECT_TRUE(map->building_clickable);

  const int before = Logged("tutorial: step begins");
  TutorialManager& second = Start(P::FocusChair);
  EXPECT_EQ(Logged("tutorial: step begins"), before + 1);
  Click();
  EXPECT_EQ(second.cur_progress, P::FocusBoard);
  EXPECT_EQ(Logged("tutorial: step ends: FocusChair"), 1);
}

}  // namespace
