// The panel-building layer: builders place what they describe, bindings find
// fields or say which is missing, lists reuse their entries, and panels open
// and close the one shared way (pop-in, pop-out, back key, releases).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/ui/bind.h"
#include "engine/ui/build.h"
#include "engine/ui/label.h"
#include "engine/ui/list.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_rect.h"
#include "tests/engine/ui/ui_fixture.h"

namespace vt::testing {
namespace {

// Runs the panel-building helpers against a 900 × 1600 canvas and checks what a player or a
// maintainer would notice: rectangles, lookups, log lines, entry counts and the order of panel
// events. This fixture turns logged errors into a list the tests can compare, and Panels builds on
// it with ready-made panels whose callbacks write to a shared journal. Time moves only when a test
// runs frames, so checks made straight after a call see its immediate effect and later ones see
// the animation. Panels start hidden, and each opening sets up its own click binding and release.
class PanelLayer : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The sink holds `this` and copies each message, because a string_view may not outlive the
    // call. Levels below Error are dropped, so a test that counts errors isn't upset by other
    // logging.
    log::set_sink([this](log::Level level, std::string_view, std::string_view message) {
      if (level >= log::Level::Error) errors.emplace_back(message);
    });
  }
  void TearDown() override {
    // The sink points into this fixture, so it has to go while the fixture is still alive.
    log::set_sink({});
    UiTest::TearDown();
  }
  // Runs a layout pass before reading, so the rectangle includes whatever the test has just added
  // or changed.
  Rect CanvasRect(GameObject& obj) {
    ui::UpdateLayout();
    return ui::RectOf(obj).canvasRect();
  }
  std::vector<std::string> errors;
};

// ---------------------------------------------------------------------------
// builders
// ---------------------------------------------------------------------------

TEST_F(PanelLayer, BuildersPlaceWhatTheyDescribe) {
  // A 600 × 400 parent whose lower-left corner is at (150, 600) on the canvas.
  GameObject& parent = ui::AddElement(*canvas, {.name = "parent", .anchor = ui::kCenter, .box = {600, 400}});
  struct Case {
    const char* what;
    ui::ElementDesc desc;
    Rect expected;  // canvas units, lower-left corner and size
  };
  // Worked through for the first case: the parent's top-left is (150, 1000), the offset (10, -20)
  // puts the child's top-left at (160, 980), and its height of 50 brings the lower edge to 930. On
  // a stretched axis the box is added to the parent's size instead, so -40 turns a width of 600
  // into 560, with 20 left free on either side.
  const Case cases[] = {
      {"point anchor: the pivot follows it", {.anchor = ui::kTopLeft, .box = {100, 50}, .pos = {10, -20}},
       {160, 930, 100, 50}},
      {"an explicit pivot", {.anchor = ui::kMidRight, .pivot = {0.5f, 0.5f}, .box = {80, 60}, .pos = {-40, 0}},
       {670, 770, 80, 60}},
      {"stretch with an inset", {.anchor = ui::kStretch, .box = {-40, -20}}, {170, 610, 560, 380}},
      {"a strip along the top", {.anchor = ui::kStretchTop, .box = {0, 90}, .pos = {0, -5}}, {150, 905, 600, 90}},
      {"a bottom-centre point", {.anchor = ui::kBottomCenter, .box = {300, 96}, .pos = {0, 40}}, {300, 640, 300, 96}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The table is const, so the name goes into a copy.
    ui::ElementDesc desc = c.desc;
    desc.name = c.what;
    EXPECT_EQ(CanvasRect(ui::AddElement(parent, desc)), c.expected);
  }
}

TEST_F(PanelLayer, ButtonsPanelsAndListsHaveTheirNamedParts) {
  Button& button = ui::AddButton(*canvas, {.name = "btn_buy", .text = "Buy", .textSize = 28, .box = {160, 88}});
  Label* caption = button.gameObject().Find("lbl")->GetComponent<Label>();
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), "Buy");
  EXPECT_EQ(caption->fontSize(), 28);
  EXPECT_FALSE(caption->raycastTarget()) << "the caption must not take the button's taps";
  EXPECT_NE(button.gameObject().GetComponent<Image>(), nullptr);

  GameObject& panel = ui::AddPanel(*canvas, {.name = "UIPanelTest", .sortingOrder = 5, .box = {700, 900}});
  EXPECT_EQ(panel.GetComponent<Canvas>()->sortingOrder(), 5);
  EXPECT_EQ(CanvasRect(*panel.Find("img_mask")), (Rect{0, 0, 900, 1600})) << "the mask covers the screen";
  EXPECT_NE(panel.Find("img_mask")->GetComponent<Button>(), nullptr);
  // 700 × 900 centred on 900 × 1600 leaves margins of 100 and 350.
  EXPECT_EQ(CanvasRect(*panel.Find("tran_root")), (Rect{100, 350, 700, 900}));

  // The returned object is the content, two levels below the element that carries the given name,
  // since entries are added there. The inset of 10 takes 20 off each dimension of tran_root, hence
  // 680 × 880 at (110, 360) for the viewport.
  GameObject& content = ui::AddScrollList(*panel.Find("tran_root"), {.name = "list", .inset = 10});
  EXPECT_EQ(content.path(), "Canvas/UIPanelTest/tran_root/list/viewport/content");
  ScrollRect* scroll = panel.Find("tran_root/list")->GetComponent<ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->content.get(), &ui::RectOf(content));
  EXPECT_EQ(CanvasRect(*panel.Find("tran_root/list/viewport")), (Rect{110, 360, 680, 880}));
}

// ---------------------------------------------------------------------------
// binding
// ---------------------------------------------------------------------------

TEST_F(PanelLayer, BindFindsFieldsAndNamesTheOnesThatAreMissing) {
  GameObject& panel = ui::AddElement(*canvas, {.name = "UIPanelBag"});
  GameObject& root = ui::AddElement(panel, {.name = "tran_root"});
  ui::AddLabel(root, {.name = "lbl_title", .text = "Bag"});

  ui::Ref<Label> title = ui::Bind<Label>(panel, "tran_root/lbl_title");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text(), "Bag");
  EXPECT_TRUE(errors.empty());

  struct Miss {
    const char* path;
    const char* message;
  };
  // The two ways to miss: a path that leads nowhere, and one that finds an object without the
  // wanted component.
  const Miss misses[] = {{"tran_root/lbl_titel", "cannot bind UIPanelBag: tran_root/lbl_titel names nothing"},
                         {"tran_root", "cannot bind UIPanelBag: tran_root has no vt::Label"}};
  for (const Miss& m : misses) {
    SCOPED_TRACE(m.path);
    // Cleared per case, so the comparison below proves that a miss logs exactly one line.
    errors.clear();
    EXPECT_FALSE(ui::Bind<Label>(panel, m.path));
    EXPECT_EQ(errors, std::vector<std::string>{m.message}) << "one line naming the panel and the path";
  }

  // A field whose element was destroyed answers nothing, not a dangling pointer.
  GameObject::Destroy(*root.Find("lbl_title"));
  // Destruction takes effect at the end of a frame, so one has to pass before the reference reads
  // null.
  Frames(1);
  EXPECT_EQ(title.get(), nullptr);
  log::set_sink({});  // the message goes to standard error, where the death test reads it
  // The reference still knows its panel and path after the label is gone, and a use of it dies
  // naming both.
  EXPECT_DEATH((void)title->text(), "UIPanelBag: tran_root/lbl_title");
}

// ---------------------------------------------------------------------------
// lists
// ---------------------------------------------------------------------------

TEST_F(PanelLayer, AListReusesItsEntriesAndKeepsIndexPathsRight) {
  GameObject& content = ui::AddScrollList(*canvas, {.name = "list"});
  int made = 0;
  std::vector<int> filled;
  // Each entry is created under the same name, "entry", yet the lookups below go by index, such as
  // content/0.
  auto make = [&](GameObject& parent) -> GameObject& {
    ++made;
    return ui::AddLabel(parent, {.name = "entry", .anchor = ui::kTopLeft, .box = {0, 60}}).gameObject();
  };
  auto fill = [&](GameObject& entry, int i) {
    filled.push_back(i);
    entry.GetComponent<Label>()->setText("item " + std::to_string(i));
  };
  // A missing entry and a hidden one both give "(none)"; the object count is what tells them
  // apart.
  auto textAt = [&](const char* path) {
    GameObject* obj = canvas->Find(path);
    return obj && obj->activeSelf() ? obj->GetComponent<Label>()->text() : std::string("(none)");
  };

  ui::ListOf(content).SetCount(3, make, fill);
  EXPECT_EQ(made, 3);
  EXPECT_EQ(filled, (std::vector<int>{0, 1, 2}));
  // Baseline with three entries alive, compared after the list shrinks.
  size_t objects = World::Instance().objectCount();

  filled.clear();
  ui::ListOf(content).SetCount(1, make, fill);
  // Gives deferred destruction its chance; without this frame, the count would stay equal even if
  // entries had been destroyed.
  Frames(1);
  EXPECT_EQ(filled, (std::vector<int>{0}));
  EXPECT_EQ(ui::ListOf(content).count(), 1);
  EXPECT_EQ(World::Instance().objectCount(), objects) << "extra entries are kept, not destroyed";
  EXPECT_EQ(textAt("list/viewport/content/1"), "(none)") << "and hidden";

  filled.clear();
  // Reused entries are filled again as well, so stale text from an earlier count can't show.
  ui::ListOf(content).SetCount(4, make, fill);
  EXPECT_EQ(made, 4) << "three reused, one made";
  EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3}));
  for (int i = 0; i < 4; ++i) {
    std::string path = "list/viewport/content/" + std::to_string(i);
    SCOPED_TRACE(path);
    EXPECT_EQ(textAt(path.c_str()), "item " + std::to_string(i));
    EXPECT_EQ(ui::ListOf(content).At(i), canvas->Find(path));
  }
  EXPECT_EQ(ui::ListOf(content).At(4), nullptr);
}

// ---------------------------------------------------------------------------
// panels
// ---------------------------------------------------------------------------

// A panel that notes what happened to it and binds its close button anew on
// each opening.
class NotingPanel : public ui::Panel {
 public:
  // The journal is held by reference and must outlive the panel; the fixture owns it.
  explicit NotingPanel(std::vector<std::string>& journal, ui::PanelStyle style = {})
      : ui::Panel(style), journal_(journal) {}
  void Awake() override { lbl_title = Bind<Label>(titlePath); }
  std::string titlePath = "tran_root/lbl_title";
  ui::Ref<Label> lbl_title;

 protected:
  void OnShow(const Args& args) override {
    journal_.push_back("show " + std::to_string(args.size()));
    // "close" is written before Hide runs, so the journal shows the click ahead of the release and
    // hide it causes.
    BindClick("tran_root/btn_close", [this] { journal_.push_back("close"), Hide(); });
    // Registered anew in each OnShow and run when that opening ends, whether by hiding or by
    // another Show.
    ReleaseOnHide([this] { journal_.push_back("release"); });
  }
  void OnHide() override { journal_.push_back("hide"); }

 private:
  std::vector<std::string>& journal_;
};

class Panels : public PanelLayer {
 protected:
  // The title label is in place before the component is added, because Awake binds it. The panel
  // is then deactivated, so a test's first Show starts from hidden.
  NotingPanel& Make(const char* name, ui::PanelStyle style = {}) {
    GameObject& panel = ui::AddPanel(*canvas, {.name = name, .box = {600, 600}});
    GameObject& root = *panel.Find("tran_root");
    ui::AddLabel(root, {.name = "lbl_title", .text = name});
    ui::AddButton(root, {.name = "btn_close", .anchor = ui::kTopRight, .box = {88, 88}, .pos = {-10, -10}});
    NotingPanel& p = panel.AddComponent<NotingPanel>(journal, style);
    panel.SetActive(false);
    return p;
  }
  float Scale(NotingPanel& p) { return p.gameObject().Find("tran_root")->transform().localScale().x; }
  float MaskAlpha(NotingPanel& p) { return p.gameObject().Find("img_mask")->GetComponent<Image>()->alpha(); }
  // Counts 60 frames to the second and rounds to the nearest: 0.12 s is 7.2 frames, so 7 run.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  // Feeds the key straight to the pointer code without running a frame, so animations don't
  // advance.
  void Back() {
    ui::PointerFrame f;
    f.backPressed = true;
    ui::ProcessPointer(f);
  }
  std::vector<std::string> journal;
};

TEST_F(Panels, PopInAndPopOutRunTheSharedTimings) {
  NotingPanel& p = Make("UIPanelA");
  p.Show({std::any(1)});
  EXPECT_TRUE(p.gameObject().activeSelf());
  EXPECT_EQ(Scale(p), 0);
  Seconds(0.15);
  EXPECT_GT(Scale(p), 0.5f);
  Seconds(0.2);
  EXPECT_FLOAT_EQ(Scale(p), 1);
  EXPECT_FLOAT_EQ(MaskAlpha(p), 0.7f);

  p.Hide();
  Seconds(0.1);
  EXPECT_TRUE(p.gameObject().activeSelf());
  float halfway = Scale(p);
  p.Hide();  // asked again while it shrinks: the pop-out goes on where it is
  EXPECT_FLOAT_EQ(Scale(p), halfway);
  // 6 + 7 = 13 frames since the first Hide: past the 12 of the 0.2 s shrink, short of the 18 of
  // the mask's fade.
  Seconds(0.12);
  EXPECT_FALSE(p.gameObject().activeSelf()) << "deactivated once the content has shrunk, after 0.2 s";
  EXPECT_GT(MaskAlpha(p), 0) << "before the mask's 0.3 s fade has ended";
  // The second Hide adds no further "release" or "hide".
  EXPECT_EQ(journal, (std::vector<std::string>{"show 1", "release", "hide"}));
}

TEST_F(Panels, ShowingDuringAPopOutCancelsItAndHidingDuringAPopInStartsFromFullSize) {
  NotingPanel& p = Make("UIPanelA");
  p.Show();
  Seconds(0.1);
  p.Hide();
  EXPECT_FLOAT_EQ(Scale(p), 1) << "the content jumps to full size, then shrinks";
  Seconds(0.1);
  p.Show();
  EXPECT_EQ(Scale(p), 0);
  // The cancelled pop-out had about 6 frames left; 30 go well past the moment it would have
  // deactivated the panel.
  Seconds(0.5);
  EXPECT_TRUE(p.gameObject().activeSelf()) << "the cancelled pop-out never deactivates it";
  EXPECT_FLOAT_EQ(Scale(p), 1);
}

TEST_F(Panels, ButtonsAreBoundOncePerOpeningAndHideIsHarmlessWhenHidden) {
  NotingPanel& p = Make("UIPanelA");
  p.Show();
  // The first opening is released but not hidden, so the journal has "release" with no "hide"
  // before "show 2".
  p.Show({std::any(1), std::any(2)});  // shown again with new arguments
  Seconds(0.4);
  // A click handler left over from the first opening would write a second "close".
  p.gameObject().Find("tran_root/btn_close")->GetComponent<Button>()->Press();
  Seconds(0.4);
  p.Hide();  // the manager's HideAll reaches hidden panels too
  EXPECT_EQ(journal, (std::vector<std::string>{"show 0", "release", "show 2", "close", "release", "hide"}));
  EXPECT_FALSE(p.gameObject().activeSelf());
}

TEST_F(Panels, TheBackKeyHidesTheTopMostShownPanelOnly) {
  NotingPanel& a = Make("UIPanelA");
  NotingPanel& b = Make("UIPanelB");
  a.Show();
  b.Show();
  Back();
  // shown() turns false as soon as the key is handled, with the pop-out still to run, so the next
  // press goes to the panel beneath.
  EXPECT_FALSE(b.shown());
  EXPECT_TRUE(a.shown());
  Back();
  EXPECT_FALSE(a.shown());
  journal.clear();
  Back();
  EXPECT_TRUE(journal.empty()) << "hidden panels no longer listen";

  NotingPanel& fixed = Make("UIPanelMain", {.popup = false, .backCloses = false});
  fixed.Show();
  EXPECT_EQ(Scale(fixed), 1) << "no pop-in";
  Back();
  EXPECT_TRUE(fixed.shown());
  // backCloses only shuts out the back key; a direct Hide still works, and without a pop-out no
  // frame is needed.
  fixed.Hide();
  EXPECT_FALSE(fixed.gameObject().activeSelf()) << "deactivated at once";
}

TEST_F(Panels, APanelWhoseBindingFailedRefusesToOpen) {
  GameObject& panel = ui::AddPanel(*canvas, {.name = "UIPanelBroken", .box = {600, 600}});
  // Inactive before the component is added, which puts Awake off until the activation below.
  panel.SetActive(false);
  NotingPanel& p = panel.AddComponent<NotingPanel>(journal);
  panel.SetActive(true);  // Awake binds a title the layout lacks
  panel.SetActive(false);
  ASSERT_EQ(errors.size(), 1u);
  // The refusal comes before OnShow, so the journal stays empty, and it logs a second error
  // besides the one from binding.
  p.Show();
  EXPECT_FALSE(p.shown());
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_TRUE(journal.empty());
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[1].find("UIPanelBroken"), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace vt::testing
