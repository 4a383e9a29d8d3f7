// World sprites: placement through the camera, draw order and tint, read
// back from the headless screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/camera/camera.h"
#include "engine/platform/image.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/scene/engine_fixture.h"

namespace vt {
namespace {

class SpriteRendererTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    PlatformConfig config;
    config.headless = true;
    config.windowWidth = 90;
    config.windowHeight = 160;
    ASSERT_TRUE(Platform::Instance().Init(config));
    Camera::SetScreenSize({90, 160});
    GameObject& cam_obj = GameObject::Create("Main Camera");
    cam_obj.setTag("MainCamera");
    cam = &cam_obj.AddComponent<Camera>();
    cam->setOrthographicSize(8);  // 10 pixels per unit, view 9 x 16 units
  }
  void TearDown() override {
    EngineTest::TearDown();
    Platform::Instance().Shutdown();
  }

  SpriteRenderer& Square(const std::string& name, Vec2 at, Color color, int order = 0) {
    GameObject& obj = GameObject::Create(name);
    obj.transform().setPosition(at);
    SpriteRenderer& r = obj.AddComponent<SpriteRenderer>();
    r.setSize({2, 2});
    r.setColor(color);
    r.sortingOrder = order;
    return r;
  }

  // The colour of a screen pixel after drawing the world once.
  Bitmap Draw() {
    Renderer::Instance().BeginFrame(Color::black());
    SpriteRenderer::RenderAll();
    Renderer::Instance().EndFrame();
    Bitmap shot;
    EXPECT_TRUE(Platform::Instance().ReadScreen(shot));
    return shot;
  }
  static std::string At(const Bitmap& b, int x, int y) {
    const uint8_t* p = b.pixel(x, y);
    auto channel = [](uint8_t v) { return v > 200 ? '1' : (v < 50 ? '0' : '?'); };
    return {channel(p[0]), channel(p[1]), channel(p[2])};
  }

  Camera* cam = nullptr;
};

TEST_F(SpriteRendererTest, PlacesThroughTheCameraAndDrawsInSortingOrder) {
  Square("red", {0, 0}, {1, 0, 0, 1}, 5);
  Square("green", {1, 1}, {0, 1, 0, 1}, 2);  // created later, but lower order: underneath
  SpriteRenderer& blue = Square("blue", {-3, 5}, {0, 0, 1, 1});
  blue.sortingLayer = 1;  // a higher layer beats any order
  Square("blue-over", {-3, 5}, {1, 1, 1, 1}, 100).sortingLayer = 0;

  Bitmap shot = Draw();
  ASSERT_EQ(shot.width, 90);
  // The camera at the origin puts world (0, 0) at pixel (45, 80); y goes up.
  EXPECT_EQ(At(shot, 47, 78), "100");  // red over green where both are
  EXPECT_EQ(At(shot, 60, 65), "010");  // green alone
  EXPECT_EQ(At(shot, 40, 85), "100");
  EXPECT_EQ(At(shot, 15, 30), "001");  // (-3, 5): the higher layer wins over order 100
  EXPECT_EQ(At(shot, 45, 100), "000");

  // Moving the camera moves everything the other way.
  cam->gameObject().transform().setPosition({-3, 5});
  shot = Draw();
  EXPECT_EQ(At(shot, 45, 80), "001");
}

TEST_F(SpriteRendererTest, TintOpacityAndCullingShapeWhatIsDrawn) {
  SpriteRenderer& a = Square("a", {0, 0}, {1, 1, 1, 1});
  a.setTint({1, 0, 0, 1});
  SpriteRenderer& hidden = Square("hidden", {2, 0}, {0, 1, 0, 1});
  hidden.setOpacity(0);
  Square("far", {100, 0}, {0, 0, 1, 1});
  GameObject& parent = GameObject::Create("parent");
  parent.SetActive(false);
  Square("child", {-2, 0}, {0, 0, 1, 1}).gameObject().SetParent(&parent, true);

  Bitmap shot = Draw();
  EXPECT_EQ(At(shot, 45, 80), "100");  // white times red
  EXPECT_EQ(At(shot, 65, 80), "000");  // fully transparent
  EXPECT_EQ(At(shot, 25, 80), "000");  // inactive parent

  Renderer::Instance().BeginFrame();
  EXPECT_EQ(SpriteRenderer::RenderAll(), 1);  // the far one is outside the view
  Renderer::Instance().EndFrame();
}

TEST_F(SpriteRendererTest, LandscapeWindowShowsTheWorldOnlyInThePortraitArea) {
  Platform::Instance().SimulateResize(160, 90);
  Camera::SetScreenSize({160, 90});
  Square("ground", {0, 0}, {1, 1, 1, 1}).setSize({100, 100});
  Bitmap shot = Draw();
  ASSERT_EQ(shot.width, 160);
  // 90 pixels high at 9:16 is about 51 wide, centred: columns 55 to 105.
  EXPECT_EQ(At(shot, 80, 45), "111");
  EXPECT_EQ(At(shot, 57, 10), "111");
  EXPECT_EQ(At(shot, 50, 45), "000");
  EXPECT_EQ(At(shot, 110, 45), "000");
}

TEST_F(SpriteRendererTest, CornersFollowPivotRotationAndScale) {
  GameObject& obj = GameObject::Create("obj");
  auto sprite = std::make_shared<Sprite>();
  sprite->pixels = {0, 0, 200, 100};  // 2 x 1 units
  sprite->pivot = {0, 0};             // bottom-left
  SpriteRenderer& r = obj.AddComponent<SpriteRenderer>(sprite);
  obj.transform().setPosition({1, 1});
  obj.transform().setLocalRotation(90);
  obj.transform().setLocalScale({-1, 1});  // mirrored, like a mouse facing right
  Vec2 c[4];
  r.WorldCorners(c);
  // Unrotated, mirrored: top-left (0, 1), bottom-right (-2, 0); then a quarter turn.
  EXPECT_NEAR(c[0].x, 0, 1e-5f);
  EXPECT_NEAR(c[0].y, 1, 1e-5f);
  EXPECT_NEAR(c[2].x, 1, 1e-5f);
  EXPECT_NEAR(c[2].y, -1, 1e-5f);
  Rect b = r.worldBounds();
  EXPECT_NEAR(b.w, 1, 1e-5f);
  EXPECT_NEAR(b.h, 2, 1e-5f);
}

}  // namespace
}  // namespace vt
