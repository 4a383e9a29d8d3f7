// The panel manager over a small panel table: which panel ends on top, what
// HideAll reaches, and which templates are fetched ahead.
#include "game/ui/ui_manager.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/time/frame.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/config/config_manager.h"
#include "game/config/config_tables.h"
#include "game/core/asset_manager.h"

namespace {

// A panel that records what the manager asks of it. Hide deactivates at once,
// as the full-screen panels do.
class RecordingPanel : public vt::Component, public IUIPanel {
 public:
  static inline std::vector<std::string> hides;  // names, in the order hidden

  void Show(const vt::Args& args) override {
    ++shows;
    lastArgs = args;
  }
  void Hide() override {
    hides.push_back(gameObject().name());
    gameObject().SetActive(false);
  }
  vt::RectTransform& rectTransform() override { return vt::ui::RectOf(gameObject()); }

  int shows = 0;
  vt::Args lastArgs;
};

// Panel types used here and the rows the table gives them.
constexpr UIPanelType kBag = UIPanelType::UIPanelBag;        // tag Lobby
constexpr UIPanelType kBoard = UIPanelType::UIPanelBoard;    // tag InGame
constexpr UIPanelType kInn = UIPanelType::UIPanelInn;        // tag InGame
constexpr UIPanelType kHidden = UIPanelType::UIPanelWin;     // tag None
constexpr UIPanelType kMissing = UIPanelType::UIPanelChair;  // tag InGame, template never registered

class UIManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vt::World::Reset();
    vt::Clock::Reset();
    vt::Frame::SetFixedStep(1.0 / 60.0);
    vt::Assets::Clear();
    vt::Templates::Clear();
    vt::log::set_level(vt::log::Level::Error);
    AssetManager::Instance().Init();
    ConfigManager::ResetAll();
    RecordingPanel::hides.clear();
    AddRow(kBag, UITag::Lobby, "TestBag", 7);
    AddRow(kBoard, UITag::InGame, "TestBoard", 3);
    AddRow(kInn, UITag::InGame, "TestInn", 0);
    AddRow(kHidden, UITag::None, "TestHidden", 0);
    AddRow(kMissing, UITag::InGame, "TestNeverRegistered", -1);
    RegisterUIManagerTemplate();
    Run(UIManager::InitAsync());
    Run(UIManager::LoadUIPanelsWithTag(UITag::Lobby));
    Run(UIManager::LoadUIPanelsWithTag(UITag::InGame));
    ASSERT_NE(UIManager::Instance(), nullptr);
  }
  void TearDown() override {
    vt::World::Reset();
    vt::Assets::Clear();
    vt::Templates::Clear();
    AssetManager::Instance().Init();
    ConfigManager::ResetAll();
    vt::log::set_level(vt::log::Level::Info);
  }

  // A row of the table and, unless its order is negative, a template whose
  // canvas starts at that order.
  static void AddRow(UIPanelType type, UITag tag, const std::string& key, int order) {
    UICfg row;
    row.ID = static_cast<int32_t>(type);
    row.tag = static_cast<int32_t>(tag);
    row.asset_path = key;
    UICfgMgr::Instance().mDict[row.ID] = row;
    if (order < 0) return;
    vt::Templates::Register(key, [key, order](vt::GameObject* parent) {
      vt::GameObject& obj = vt::ui::NewElement(key, parent);
      obj.AddComponent<vt::Canvas>().setSortingOrder(order);
      obj.AddComponent<vt::GraphicRaycaster>();
      obj.AddComponent<RecordingPanel>();
      obj.SetActive(false);
      return &obj;
    });
  }
  static void Run(vt::Routine routine) {
    vt::RoutineHandle h = vt::Routines::Start(std::move(routine));
    for (int i = 0; i < 120 && vt::Routines::IsRunning(h); ++i) vt::Frame::Step();
    ASSERT_FALSE(vt::Routines::IsRunning(h));
  }

  UIManager& ui() { return *UIManager::Instance(); }
  RecordingPanel* Panel(UIPanelType type) { return dynamic_cast<RecordingPanel*>(ui().GetUIPanelInstance(type)); }
  int Order(UIPanelType type) { return Panel(type)->gameObject().GetComponent<vt::Canvas>()->sortingOrder(); }
};

TEST_F(UIManagerTest, AShownPanelGoesOneAboveTheHighestVisiblePanel) {
  // Nothing visible: order 0, whatever the template started with (7).
  ui().ShowUI(kBag);
  EXPECT_EQ(Order(kBag), 0);
  ui().ShowUI(kBoard);
  EXPECT_EQ(Order(kBoard), 1);
  // Shown again while below: above the other one.
  ui().ShowUI(kBag);
  EXPECT_EQ(Order(kBag), 2);
  EXPECT_EQ(Order(kBoard), 1);

  // A hidden panel does not count: the inn goes above the bag only.
  ui().HideUI(kBag);
  ui().ShowUI(kInn);
  EXPECT_EQ(Order(kInn), 2);

  // On a tie the earlier panel holds the top, so the later one still moves up.
  Panel(kBoard)->gameObject().GetComponent<vt::Canvas>()->setSortingOrder(2);
  ui().ShowUI(kInn);
  EXPECT_EQ(Order(kInn), 3);
}

TEST_F(UIManagerTest, ThePanelAlreadyOnTopKeepsItsOrderAndIsShownAgain) {
  ui().ShowUI(kBag, {std::any(1)});
  ui().ShowUI(kBoard);
  ui().ShowUI(kBag, {std::any(2)});
  ASSERT_EQ(Order(kBag), 2);
  ui().ShowUI(kBag, {std::any(3)});
  EXPECT_EQ(Order(kBag), 2);
  RecordingPanel* bag = Panel(kBag);
  EXPECT_EQ(bag->shows, 3);
  ASSERT_EQ(bag->lastArgs.size(), 1u);
  EXPECT_EQ(std::any_cast<int>(bag->lastArgs[0]), 3);
}

TEST_F(UIManagerTest, PanelsAreMadeOnceUnderTheCanvasAndCoverIt) {
  ui().ShowUI(kBoard);
  vt::GameObject& board = Panel(kBoard)->gameObject();
  ui().HideUI(kBoard);
  ui().ShowUI(kBoard);
  EXPECT_EQ(&Panel(kBoard)->gameObject(), &board);
  EXPECT_EQ(board.parent(), &ui().mainCanvas()->gameObject());
  EXPECT_TRUE(board.activeSelf());
  vt::RectTransform& rt = vt::ui::RectOf(board);
  EXPECT_EQ(rt.anchorMin(), (vt::Vec2{0, 0}));
  EXPECT_EQ(rt.anchorMax(), (vt::Vec2{1, 1}));
  EXPECT_EQ(rt.sizeDelta(), (vt::Vec2{0, 0}));
  // Both containers draw above any panel.
  for (vt::RectTransform* box : {ui().fx_root(), ui().popup_root()}) {
    ASSERT_NE(box, nullptr);
    EXPECT_GT(box->gameObject().GetComponent<vt::Canvas>()->sortingOrder(), 1000);
  }
}

TEST_F(UIManagerTest, HideAllReachesEveryCreatedPanelInCreationOrder) {
  ui().ShowUI(kInn);
  ui().ShowUI(kBag);
  ui().ShowUI(kBoard);
  ui().HideUI(kBag);
  RecordingPanel::hides.clear();
  ui().HideAll();
  // The bag was hidden already and is asked again; panels never shown are not.
  EXPECT_EQ(RecordingPanel::hides, (std::vector<std::string>{"TestInn", "TestBag", "TestBoard"}));
  EXPECT_NE(Panel(kBag), nullptr);  // hidden, never destroyed
}

TEST_F(UIManagerTest, OnlyPanelsWithATagAndARegisteredTemplateCanBeShown) {
  EXPECT_FALSE(AssetManager::Instance().IsCached("TestHidden"));
  EXPECT_TRUE(AssetManager::Instance().IsCached("TestBag"));
  for (UIPanelType type : {kHidden, kMissing}) {
    SCOPED_TRACE(static_cast<int>(type));
    ui().ShowUI(type);
    EXPECT_EQ(ui().GetUIPanelInstance(type), nullptr);
  }
  ui().HideUI(kHidden);  // never shown: nothing happens
  EXPECT_TRUE(RecordingPanel::hides.empty());
}

TEST_F(UIManagerTest, HitTestersSwitchForEveryCreatedPanel) {
  ui().ShowUI(kBag);
  ui().ShowUI(kBoard);
  ui().HideUI(kBoard);
  ui().SetAllRaycasterEnable(false);
  for (UIPanelType type : {kBag, kBoard})
    EXPECT_FALSE(Panel(type)->gameObject().GetComponent<vt::GraphicRaycaster>()->enabled());
  ui().SetAllRaycasterEnable(true);
  EXPECT_TRUE(Panel(kBoard)->gameObject().GetComponent<vt::GraphicRaycaster>()->enabled());
}

}  // namespace
