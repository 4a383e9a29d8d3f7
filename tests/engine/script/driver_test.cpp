// The scripted driver against a small live scene, headless: a panel with a
// button (and an inactive twin elsewhere), a drag catcher below the UI, a
// camera and a house in the world with a collider.
#include "engine/script/driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/app/app.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/platform/input.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace vt::script {
namespace {

namespace fs = std::filesystem;

// Counts the frames its button is held down.
class PressFrames : public Component {
 public:
  explicit PressFrames(Button& b) : button_(&b) {}
  void Update() override { frames += button_->pressed() ? 1 : 0; }
  int frames = 0;

 private:
  Button* button_;
};

// Logs the number of every frame it sees.
class FrameLogger : public Component {
 public:
  void Update() override { log::info("test", "frame " + std::to_string(++frame)); }
  int frame = 0;
};

class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppConfig config;
    config.headless = true;
    config.dataFolder = VT_DATA_DIR;
    config.seed = 1;
    ASSERT_TRUE(App::Init(config));
    World::Reset();
    Input::Reset();
    // One folder per test: CTest runs the tests of this file side by side.
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    shots_ = fs::path(::testing::TempDir()) / ("driver_test_" + test) / "shots";
    fs::remove_all(shots_.parent_path());

    GameObject& cam = GameObject::Create("Main Camera");
    cam.setTag("MainCamera");
    cam.AddComponent<Camera>().setOrthographicSize(5);
    house_ = &GameObject::Create("house", &GameObject::Create("map"));
    house_->transform().setPosition({1, 1});
    house_->AddComponent<BoxCollider>(Vec2{1, 1});

    GameObject& ui = ui::NewElement("UI", nullptr);
    ui.AddComponent<Canvas>();
    ui.AddComponent<GraphicRaycaster>();
    GameObject& catcher = ui::NewElement("catcher", &ui);
    ui::RectOf(catcher).Stretch();
    catcher.AddComponent<DragCatcher>();
    panel_ = &Box("panel", ui, {300, 300}, {0, 500});
    button_ = &Button_("btn_ok", *panel_);
    GameObject& other = Box("other", ui, {300, 300}, {0, -500});
    twin_ = &Button_("btn_ok", other).gameObject();
    other.SetActive(false);
    App::Step();
  }
  void TearDown() override {
    World::Reset();
    App::Shutdown();
    fs::remove_all(shots_.parent_path());
  }

  static GameObject& Box(const char* name, GameObject& parent, Vec2 size, Vec2 pos) {
    GameObject& b = ui::NewElement(name, &parent, {0.5f, 0.5f}, size, pos);
    b.AddComponent<Image>();
    return b;
  }
  Button& Button_(const char* name, GameObject& parent) {
    Button& b = Box(name, parent, {200, 100}, {0, 0}).AddComponent<Button>();
    b.onClick.AddListener([this] { ++clicks_; });
    return b;
  }
  // A cover over the house: at (1, 1) in the world, 96 pixels a unit.
  GameObject& CoverTheHouse() { return Box("cover", *World::Instance().FindRoot("UI"), {200, 200}, {160, 160}); }

  // Runs a script; answers the driver's failure, empty when it passed.
  std::string Run(const std::string& source) {
    Result<std::vector<Command>> commands = Parse(source, "t.txt");
    EXPECT_TRUE(commands.ok()) << commands.error();
    if (!commands) return commands.error();
    DriverConfig config;
    config.shotsFolder = shots_.string();
    config.saveFolder = saves().string();
    Driver driver(std::move(commands).value(), config);
    int code = driver.Run();
    EXPECT_EQ(code != 0, !driver.failure().empty());
    return driver.failure();
  }

  fs::path saves() const { return shots_.parent_path() / "save"; }

  fs::path shots_;
  GameObject* house_ = nullptr;
  GameObject* panel_ = nullptr;
  Button* button_ = nullptr;
  GameObject* twin_ = nullptr;
  int clicks_ = 0;
};

TEST_F(DriverTest, APathThatNamesNothingFailsEveryExpectation) {
  const char* scripts[] = {"expect UI/panel/btn_typo hidden", "expect UI/panel/btn_typo visible",
                           "expect UI/panel/btn_typo text \"OK\"", "expect **/btn_typo hidden",
                           "tap UI/panel/btn_typo", "hold **/btn_typo 1"};
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    EXPECT_NE(Run(script).find("no object at that path"), std::string::npos);
  }
  EXPECT_EQ(Run("expect UI/panel/btn_ok visible\nexpect UI/other/btn_ok hidden\n"), "");
}

TEST_F(DriverTest, AWorldObjectIsSeenOnlyOnScreenAndClearOfTheUI) {
  EXPECT_EQ(Run("expect map/house visible\ntap map/house"), "");
  struct Case {
    const char* name;
    std::function<void()> change;
    const char* found;
  } cases[] = {
      {"off screen", [this] { house_->transform().setPosition({40, 1}); }, "found off screen at"},
      {"under a panel", [this] { CoverTheHouse(); }, "found under UI/cover at"},
      {"inactive", [this] { house_->SetActive(false); }, "found inactive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    App::Step();
    EXPECT_NE(Run("expect map/house visible").find(c.found), std::string::npos);
    EXPECT_EQ(Run("expect map/house hidden"), "");
    EXPECT_NE(Run("tap map/house"), "");
    TearDown();
    SetUp();
  }
}

TEST_F(DriverTest, AnyDepthPathsNameTheOneActiveMatch) {
  struct Case {
    const char* path;
    GameObject* expected;
  } cases[] = {
      {"**/btn_ok", &button_->gameObject()},      // the twin is inactive
      {"**/panel/btn_ok", &button_->gameObject()},
      {"**/panel/0", &button_->gameObject()},     // index steps as in Find
      {"**/UI/panel", panel_},                    // a root may start the rest
      {"**/house", house_},                       // world objects too
      {"**/other/btn_ok", twin_},                 // only inactive: that one, read as hidden
      {"**/nothing", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Result<GameObject*> found = FindObject(c.path);
    ASSERT_TRUE(found.ok()) << found.error();
    EXPECT_EQ(*found, c.expected);
  }
  EXPECT_EQ(Run("tap **/btn_ok\nexpect **/other/btn_ok hidden"), "");
  EXPECT_EQ(clicks_, 1);

  twin_->parent()->SetActive(true);
  Result<GameObject*> two = FindObject("**/btn_ok");
  ASSERT_FALSE(two.ok());
  EXPECT_EQ(two.error(), "2 active objects match: UI/panel/btn_ok, UI/other/btn_ok");
  EXPECT_NE(Run("tap **/btn_ok").find("2 active objects match"), std::string::npos);
}

TEST_F(DriverTest, TapIfTapsWhatIsThereAndGoesOnPastTheRest) {
  struct Case {
    const char* script;
    int clicks;
    const char* fails;  // nullptr: the script passes
  } cases[] = {
      {"tap-if UI/panel/btn_ok", 1, nullptr},
      {"tap-if UI/panel/btn_missing", 0, nullptr},
      {"tap-if UI/other/btn_ok", 0, nullptr},  // there, but inactive
      {"tap-if **/btn_ok", 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    clicks_ = 0;
    EXPECT_EQ(Run(c.script), "");
    EXPECT_EQ(clicks_, c.clicks);
  }
  // Seen but covered: the tap would miss, which is a fault like any tap's.
  Box("cover", *panel_, {300, 300}, {0, 0});
  App::Step();
  EXPECT_NE(Run("tap-if UI/panel/btn_ok").find("would hit \"UI/panel/cover\" instead"), std::string::npos);
}

TEST_F(DriverTest, HoldKeepsThePointerDownForItsTime) {
  PressFrames& held = button_->gameObject().AddComponent<PressFrames>(*button_);
  EXPECT_EQ(Run("hold UI/panel/btn_ok 0.5"), "");
  EXPECT_EQ(held.frames, 30) << "half a second at 60 frames a second";
  EXPECT_EQ(clicks_, 1) << "released on the button, so it clicks";
  held.frames = 0;
  EXPECT_EQ(Run("tap UI/panel/btn_ok"), "");
  EXPECT_EQ(held.frames, 1);
}

TEST_F(DriverTest, ShotsAndDumpsStayInsideTheirFolder) {
  EXPECT_EQ(Run("dump tree.json\nshot screen"), "");
  std::ifstream in(shots_ / "tree.json");
  nlohmann::json doc = nlohmann::json::parse(in);
  EXPECT_TRUE(doc["lint"].is_array());
  EXPECT_TRUE(fs::exists(shots_ / "screen.png"));

  // Commands made by code, not parsed, are held to the same rule.
  for (Op op : {Op::Dump, Op::Shot}) {
    Command c;
    c.op = op;
    c.line = 1;
    c.text = "../escape";
    DriverConfig config;
    config.shotsFolder = shots_.string();
    Driver driver({c}, config);
    EXPECT_EQ(driver.Run(), 1);
    EXPECT_NE(driver.failure().find("must not start with a dot"), std::string::npos) << driver.failure();
  }
  EXPECT_FALSE(fs::exists(shots_.parent_path() / "escape"));
  EXPECT_FALSE(fs::exists(shots_.parent_path() / "escape.png"));
}

TEST_F(DriverTest, LintFailsTheScriptWithItsFindings) {
  EXPECT_EQ(Run("lint"), "");
  Box("btn_tiny", *panel_, {40, 40}, {120, 120}).AddComponent<Button>();
  App::Step();
  std::string failure = Run("lint");
  EXPECT_NE(failure.find("1 finding(s):"), std::string::npos) << failure;
  EXPECT_NE(failure.find("small-target: UI/panel/btn_tiny: 40 × 40 canvas units"), std::string::npos) << failure;

  // A screenshot holds a shown screen to the one rule that is never unfair
  // mid-animation: no missing text key. The small button does not fail it.
  EXPECT_EQ(Run("shot small"), "");
  GameObject& missing = ui::NewElement("lbl_missing", panel_, {0.5f, 0.5f}, {280, 60}, {0, -100});
  missing.AddComponent<Label>().setText("#ERROR#");
  App::Step();
  failure = Run("shot missing");
  EXPECT_NE(failure.find("shows a missing text key"), std::string::npos) << failure;
}

}  // namespace
}  // namespace vt::script

namespace vt::script {
namespace {

TEST_F(DriverTest, ExpectLogFindsLinesInTheOrderTheyWereLogged) {
  FrameLogger& logger = World::Instance().FindRoot("UI")->AddComponent<FrameLogger>();
  struct Case {
    const char* script;
    const char* failure;  // empty: passes
  };
  const Case cases[] = {
      {"frames 3\nexpect-log \"frame 1\"\nexpect-log \"frame 3\"\n", ""},
      {"frames 3\nexpect-log \"frame 3\"\nexpect-log \"frame 1\"\n", "wrong order"},
      {"frames 3\nexpect-log \"frame 9\"\n", "no line logged so far holds it"},
      // Lines from before the driver was made are not its business.
      {"expect-log \"frame 1\"\n", "no line logged so far holds it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    logger.frame = 0;
    std::string failure = Run(c.script);
    if (std::string(c.failure).empty()) {
      EXPECT_EQ(failure, "");
    } else {
      EXPECT_NE(failure.find(c.failure), std::string::npos) << failure;
    }
  }
}

TEST_F(DriverTest, ExpectLogCountCountsEveryMatchingLineButTheDriversOwn) {
  World::Instance().FindRoot("UI")->AddComponent<FrameLogger>();
  // Verbose, the driver logs each command it runs, quoting the text counted.
  log::set_level(log::Level::Debug);
  struct Case {
    const char* script;
    const char* failure;  // empty: passes
  };
  const Case cases[] = {
      {"frames 3\nexpect-log-count \"frame \" 3\n", ""},
      {"expect-log-count \"frame 9\" 0\n", ""},
      // Lines before the last expect-log match count as well: a count is no order.
      {"frames 3\nexpect-log \"frame 6\"\nexpect-log-count \"frame 4\" 1\n", ""},
      {"frames 2\nexpect-log-count \"frame \" 1\n", "expected 1 line(s) holding it, found 2"},
      {"expect-log-count \"expect-log-count\" 0\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::string failure = Run(c.script);
    if (std::string(c.failure).empty()) {
      EXPECT_EQ(failure, "");
    } else {
      EXPECT_NE(failure.find(c.failure), std::string::npos) << failure;
    }
  }
  log::set_level(log::Level::Info);
}

TEST_F(DriverTest, ExpectFileReadsOnlyTheSaveFolder) {
  fs::create_directories(saves());
  std::ofstream(saves() / "GlobalData.json") << "{\n\t\"music\": false\n}\n";
  EXPECT_EQ(Run("expect-file GlobalData.json contains \"\\\"music\\\": false\"\n"), "");
  std::string held = Run("expect-file GlobalData.json contains \"\\\"music\\\": true\"\n");
  EXPECT_NE(held.find("GlobalData.json does not hold it"), std::string::npos) << held;
  std::string missing = Run("expect-file SaveData.json contains \"day\"\n");
  EXPECT_NE(missing.find("SaveData.json: cannot open"), std::string::npos) << missing;
  EXPECT_EQ(Run("expect-file SaveData.json missing\n"), "");
  std::string there = Run("expect-file GlobalData.json missing\n");
  EXPECT_NE(there.find("GlobalData.json is there"), std::string::npos) << there;
}

TEST_F(DriverTest, ExpectWidthXAndYReadTheElementInCanvasUnitsAndWorldObjectsInTheWorld) {
  EXPECT_EQ(Run("expect UI/panel width 300\n"), "");
  EXPECT_NE(Run("expect UI/panel width 698\n").find("expected width 698, found 300"), std::string::npos);
  EXPECT_NE(Run("expect map/house width 1\n").find("no UI element"), std::string::npos);
  // x is the anchored position, the one a sliding strip moves.
  ui::RectOf(*World::Instance().FindRoot("UI")->Find("panel")).setAnchoredX(-1800);
  EXPECT_EQ(Run("expect UI/panel x -1800\n"), "");
  EXPECT_NE(Run("expect UI/panel x 0\n").find("expected x 0, found -1800"), std::string::npos);
  // A world object answers its world position, through its parents.
  World::Instance().FindRoot("map")->transform().setPosition({0.5f, -2});
  EXPECT_EQ(Run("expect map/house x 1.5\nexpect map/house y -1\n"), "");
  EXPECT_NE(Run("expect map/house y 1\n").find("expected y 1, found -1"), std::string::npos);
}

}  // namespace
}  // namespace vt::script
