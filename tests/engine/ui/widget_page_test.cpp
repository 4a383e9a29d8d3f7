// The sandbox's widget page, headless, end to end: real input through
// vt::Input and the app's frame phases, real drawing into the offscreen
// surface. Set VT_SHOT_DIR to keep the pictures (widgets.png, dialog.png).
#include "engine/sandbox/sandbox_widgets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/app/app.h"
#include "engine/platform/image.h"
#include "engine/platform/input.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/inspect.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_rect.h"

namespace vt::testing {
namespace {

class WidgetPage : public ::testing::Test {
 protected:
  void SetUp() override {
    AppConfig config;
    config.headless = true;
    config.dataFolder = VT_DATA_DIR;
    config.seed = 7;
    // A failed start returns from SetUp before Build; gtest then skips the test body but still
    // runs TearDown.
    ASSERT_TRUE(App::Init(config));
    Build();
  }
  void TearDown() override {
    World::Reset();
    App::Shutdown();
  }
  // Starts the page over inside the running app: the world and the input state are reset first, so
  // a test can call it a second time without the earlier page's objects. App::Init is not
  // repeated.
  void Build() {
    World::Reset();
    Input::Reset();
    GameObject& root = GameObject::Create("Sandbox");
    root.AddComponent<Canvas>();
    root.AddComponent<GraphicRaycaster>();
    sandbox::BuildWidgets(root);
    Frames(5);  // sprites arrive on a later frame
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) App::Step();
  }
  GameObject& Find(const char* path) {
    GameObject* obj = World::Instance().FindByPath(path);
    EXPECT_NE(obj, nullptr) << path;
    return *obj;
  }
  std::string Status() { return *ui::LabelTextOf(Find("Sandbox/widgets/lbl_status")); }
  // Taps an element the way the scripted driver does: check, then press and
  // release at its centre through the input queue.
  void Tap(const char* path) {
    Result<Vec2> at = ui::CheckTap(Find(path));
    ASSERT_TRUE(at.ok()) << at.error();
    // Both events are queued before the single step, so the press and the release are there for
    // the same frame.
    Input::AddPointerEvent(*at, true);
    Input::AddPointerEvent(*at, false);
    Frames(1);
  }
  Bitmap Shot(const char* name) {
    // There is no App::Step here, so taking a picture adds nothing to the frames a test counts.
    App::RenderNow();
    Bitmap b;
    EXPECT_TRUE(Platform::Instance().ReadScreen(b));
    if (const char* dir = std::getenv("VT_SHOT_DIR")) SavePNG(b, std::string(dir) + "/" + name);
    return b;
  }
};

TEST_F(WidgetPage, DrawsTheSameFrameTwiceAndShowsItsWidgets) {
  Frames(30);
  Bitmap first = Shot("widgets.png");
  ASSERT_EQ(first.width, 540);
  ASSERT_EQ(first.height, 960);
  // The primary button's centre shows its warm brick red, not the paper.
  Vec2 c = ui::ScreenRectOf(Find("Sandbox/widgets/buttons/btn_primary"))->center();
  // The sample lies 20 pixels below the centre, as y grows downwards. The bounds ask for strong
  // red and weak blue, so a light paper pixel, high in both, fails the second one.
  const uint8_t* px = first.pixel(static_cast<int>(c.x), static_cast<int>(c.y) + 20);
  EXPECT_GT(px[0], 150);
  EXPECT_LT(px[2], 120);

  // The page is rebuilt in the same app and runs the same 5 + 30 frames, so a picture that
  // depended on leftovers of the first page or on total running time would differ in some byte.
  Build();
  Frames(30);
  Bitmap second = Shot("widgets_again.png");
  EXPECT_TRUE(first.rgba == second.rgba) << "same frames, same picture";
}

TEST_F(WidgetPage, TapsTogglesDialogAndBackKeyGoThroughRealInput) {
  Tap("Sandbox/widgets/buttons/btn_secondary");
  EXPECT_EQ(Status(), "clicked btn_secondary");
  // Tap asserts that CheckTap accepts the element, so a disabled button still counts as reachable;
  // the unchanged status is what shows that the tap did nothing.
  Tap("Sandbox/widgets/buttons/btn_disabled");
  EXPECT_EQ(Status(), "clicked btn_secondary") << "the disabled button ignores the tap";
  Tap("Sandbox/widgets/toggles/tgl_sound");
  EXPECT_EQ(Status(), "tgl_sound on");

  Tap("Sandbox/widgets/btn_dialog");
  Frames(30);
  GameObject& dialog = Find("Sandbox/Dialog");
  EXPECT_TRUE(dialog.activeSelf());
  // The error carries the path of the element in the way, which lets the test tell the mask from
  // another reason for refusal.
  Result<Vec2> blocked = ui::CheckTap(Find("Sandbox/widgets/buttons/btn_primary"));
  ASSERT_FALSE(blocked.ok()) << "the dialog's mask covers the page";
  EXPECT_NE(blocked.error().find("Dialog/img_mask"), std::string::npos) << blocked.error();
  Shot("dialog.png");

  Input::AddBackKey();
  Frames(30);
  EXPECT_FALSE(dialog.activeSelf()) << "the back key closed it";
  // Tap goes through CheckTap again, so this also shows that the mask no longer covers the page.
  Tap("Sandbox/widgets/buttons/btn_primary");
  EXPECT_EQ(Status(), "clicked btn_primary");
}

TEST_F(WidgetPage, TheListScrollsAndItsEntriesAreTappable) {
  // Entries are named from 0 but report themselves from 1: child 4 answers "entry 5".
  GameObject& entry = Find("Sandbox/widgets/list/viewport/content/4");
  Tap("Sandbox/widgets/list/viewport/content/4");
  EXPECT_EQ(Status(), "entry 5");
  EXPECT_EQ(ui::VisibilityOf(Find("Sandbox/widgets/list/viewport/content/150")), ui::Visibility::OffScreen);
  Result<Vec2> hidden = ui::CheckTap(Find("Sandbox/widgets/list/viewport/content/150"));
  ASSERT_FALSE(hidden.ok());
  EXPECT_NE(hidden.error().find("off screen"), std::string::npos) << hidden.error();

  // Drag the list up by a few entries starting on an entry: it scrolls, no tap.
  Vec2 start = ui::ScreenRectOf(entry)->center();
  float before = ui::ScreenRectOf(entry)->y;
  Input::AddPointerEvent(start, true);
  Frames(1);
  // One move per frame, 20 pixels further each time, reaches 200 at i = 10. The release comes at
  // that same point, so it adds no jump of its own.
  for (int i = 1; i <= 10; ++i) {
    Input::AddPointerMove(start - Vec2{0, 20.0f * i});
    Frames(1);
  }
  Input::AddPointerEvent(start - Vec2{0, 200}, false);
  // The wait has to outlast the inertia, because the velocity below is compared with exactly zero.
  Frames(300);
  EXPECT_EQ(Status(), "entry 5") << "a drag that starts on an entry does not tap it";
  EXPECT_LT(ui::ScreenRectOf(entry)->y, before - 190) << "moved with the finger, and on by inertia";
  EXPECT_EQ(Find("Sandbox/widgets/list").GetComponent<ScrollRect>()->velocity(), (Vec2{0, 0}));
}

}  // namespace
}  // namespace vt::testing
