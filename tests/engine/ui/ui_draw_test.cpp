// What the canvases put on screen: layer order by sorting order, canvas
// group opacity, mask clipping and filled bars, read back from the headless
// surface (540 × 960 pixels, 0.6 pixels per canvas unit).
#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/platform/image.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace vt::testing {
namespace {

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

class UiDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    AppConfig config;
    config.headless = true;
    config.dataFolder = VT_DATA_DIR;
    // A fixed seed, not the clock's: the tests after this one share the generator.
    config.seed = 1;
    ASSERT_TRUE(App::Init(config));
    World::Reset();
    Platform::Instance().SetClearColor(Color::black());
  }
  void TearDown() override {
    World::Reset();
    App::Shutdown();
  }
  GameObject& Canvas(const char* name, int order) {
    GameObject& c = ui::NewElement(name, nullptr);
    c.AddComponent<vt::Canvas>().setSortingOrder(order);
    return c;
  }
  // A plain box centred at a canvas point offset from the parent's centre.
  Image& Box(GameObject& parent, Vec2 size, Color color, Vec2 pos = {0, 0}) {
    GameObject& b = ui::NewElement("box", &parent, {0.5f, 0.5f}, size, pos);
    Image& img = b.AddComponent<Image>();
    img.setColor(color);
    return img;
  }
  // The colour at a canvas point, as 0xRRGGBB.
  unsigned At(Vec2 canvasPoint) {
    App::RenderNow();
    Bitmap b;
    EXPECT_TRUE(Platform::Instance().ReadScreen(b));
    Vec2 px = ui::CanvasToScreen(canvasPoint);
    const uint8_t* p = b.pixel(static_cast<int>(px.x), static_cast<int>(px.y));
    return (unsigned(p[0]) << 16) | (unsigned(p[1]) << 8) | p[2];
  }
};

TEST_F(UiDraw, LayersFollowSortingOrderNotCreationOrder) {
  GameObject& top = Canvas("top", 5);
  GameObject& bottom = Canvas("bottom", 0);
  Box(top, {200, 200}, kRed);
  Box(bottom, {400, 400}, kBlue);
  EXPECT_EQ(At({450, 800}), 0xFF0000u);
  EXPECT_EQ(At({450 + 150, 800}), 0x0000FFu) << "the lower canvas shows around it";

  Image& lifted = Box(bottom, {100, 100}, kGreen);
  lifted.gameObject().AddComponent<vt::Canvas>().setSortingOrder(9);
  EXPECT_EQ(At({450, 800}), 0x00FF00u) << "a nested canvas above the other root";
  lifted.gameObject().GetComponent<vt::Canvas>()->setSortingOrder(1);
  EXPECT_EQ(At({450, 800}), 0xFF0000u);
}

TEST_F(UiDraw, GroupsFadeAndMasksClip) {
  GameObject& c = Canvas("c", 0);
  Image& faded = Box(c, {200, 200}, kRed, {-200, 0});
  faded.gameObject().AddComponent<CanvasGroup>().setAlpha(0);
  EXPECT_EQ(At({250, 800}), 0x000000u);

  Image& view = Box(c, {200, 200}, kBlue, {200, 0});
  view.gameObject().AddComponent<RectMask>();
  Box(view.gameObject(), {200, 600}, kGreen);
  EXPECT_EQ(At({650, 800}), 0x00FF00u);
  EXPECT_EQ(At({650, 1000}), 0x000000u) << "clipped outside the mask";
  EXPECT_EQ(At({650, 600}), 0x000000u);
}

TEST_F(UiDraw, FilledBarsFillFromTheirOrigin) {
  GameObject& c = Canvas("c", 0);
  struct Case {
    Image::FillMethod method;
    int origin;
    Vec2 filledAt, emptyAt;  // offsets from the bar's centre, bar 400 × 400
  } cases[] = {
      {Image::FillMethod::Horizontal, 0, {-150, 0}, {50, 0}},
      {Image::FillMethod::Horizontal, 1, {150, 0}, {-50, 0}},
      {Image::FillMethod::Vertical, 0, {0, -150}, {0, 50}},
      {Image::FillMethod::Vertical, 1, {0, 150}, {0, -50}},
  };
  for (const Case& k : cases) {
    World::Reset();
    GameObject& root = Canvas("c", 0);
    Image& bar = Box(root, {400, 400}, kRed);
    bar.setType(Image::Type::Filled);
    bar.setFillMethod(k.method);
    bar.setFillOrigin(k.origin);
    bar.setFillAmount(0.25f);
    Vec2 centre{450, 800};
    EXPECT_EQ(At(centre + k.filledAt), 0xFF0000u) << "origin " << k.origin;
    EXPECT_EQ(At(centre + k.emptyAt), 0x000000u) << "origin " << k.origin;
  }
  (void)c;
}

}  // namespace
}  // namespace vt::testing
