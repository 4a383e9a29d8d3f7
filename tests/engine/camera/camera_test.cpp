// The main camera's conversions, rig priority and blending, and the confiner.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/camera.h"
#include "engine/camera/camera_rig.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/time/frame.h"
#include "tests/engine/scene/engine_fixture.h"

namespace vt {
namespace {

void ExpectCameraNear(Vec2 a, Vec2 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
}

class CameraTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Camera::SetScreenSize({540, 960});
    CameraRig::SetBlendTime(1.0f);
    Frame::SetPhase(FramePhase::LateUpdate, [] { Camera::LateUpdateAll(); });
    GameObject& obj = GameObject::Create("Main Camera");
    obj.setTag("MainCamera");
    cam = &obj.AddComponent<Camera>();
  }
  CameraRig& Rig(const std::string& name, Vec2 at, int priority) {
    GameObject& obj = GameObject::Create(name);
    obj.transform().setPosition(at);
    CameraRig& rig = obj.AddComponent<CameraRig>();
    rig.setPriority(priority);
    return rig;
  }
  Vec2 CamPos() const { return cam->gameObject().transform().position(); }
  Camera* cam = nullptr;
};

TEST_F(CameraTest, WorldAndScreenRoundTripOnAnyWindowShape) {
  struct Case {
    Vec2 screen;
    Vec2 cam_pos;
    float size;
    Rect viewport;  // expected, top-left origin
  };
  const Case cases[] = {
      {{540, 960}, {0, 0}, 5, {0, 0, 540, 960}},
      {{1080, 2400}, {12.5f, -3}, 7.5f, {0, 0, 1080, 2400}},  // taller than 9:16
      {{1280, 720}, {-4, 2}, 5, {437.5f, 0, 405, 720}},          // landscape: centred portrait area
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
    Camera::SetScreenSize(c.screen);
    cam->gameObject().transform().setPosition(c.cam_pos);
    cam->setOrthographicSize(c.size);
    Rect vp = cam->pixelRect();
    EXPECT_NEAR(vp.x, c.viewport.x, 0.01f);
    EXPECT_NEAR(vp.w, c.viewport.w, 0.01f);
    EXPECT_NEAR(vp.h, c.viewport.h, 0.01f);

    // The viewport's centre is the camera; its top-left is up and to the left.
    ExpectCameraNear(cam->ScreenToWorldPoint({vp.x + vp.w / 2, vp.y + vp.h / 2}), c.cam_pos);
    Vec2 half = cam->halfExtents();
    EXPECT_NEAR(half.y, c.size, 1e-5f);
    ExpectCameraNear(cam->ScreenToWorldPoint({vp.x, vp.y}), c.cam_pos + Vec2{-half.x, half.y});
    for (Vec2 w : {Vec2{0, 0}, Vec2{3.25f, -1.5f}, Vec2{-100, 40}}) {
      ExpectCameraNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(w)), w);
    }
    // A drag of one pixel moves the world by one pixel's worth, whatever the zoom.
    Vec2 a = cam->ScreenToWorldPoint({100, 100});
    Vec2 b = cam->ScreenToWorldPoint({100 + cam->pixelsPerUnit(), 100});
    ExpectCameraNear(b - a, {1, 0});
  }
}

TEST_F(CameraTest, HighestPriorityWinsAndEqualPrioritiesGoToTheLastActivated) {
  CameraRig::SetBlendTime(0);
  CameraRig& drag = Rig("drag", {1, 1}, 10);
  CameraRig& focus = Rig("focus", {5, 5}, 5);
  Frame::Step();
  EXPECT_TRUE(drag.isLive());
  ExpectCameraNear(CamPos(), {1, 1});

  focus.setPriority(20);
  Frame::Step();
  EXPECT_TRUE(focus.isLive());
  ExpectCameraNear(CamPos(), {5, 5});

  focus.setPriority(10);  // a tie: focus was activated last
  Frame::Step();
  EXPECT_TRUE(focus.isLive());
  drag.gameObject().SetActive(false);
  drag.gameObject().SetActive(true);  // now drag is the latest
  Frame::Step();
  EXPECT_TRUE(drag.isLive());

  drag.set_enabled(false);
  focus.gameObject().SetActive(false);
  Frame::Step();
  EXPECT_EQ(CameraRig::live(), nullptr);
  ExpectCameraNear(CamPos(), {1, 1});  // stays where it was
}

TEST_F(CameraTest, BlendMovesSmoothlyToTheNewRigAndThenFollowsIt) {
  Rig("a", {0, 0}, 10);
  CameraRig& b = Rig("b", {10, 0}, 5);
  b.setOrthographicSize(10);
  Frame::Step();
  ExpectCameraNear(CamPos(), {0, 0});  // the first rig is a cut

  b.setPriority(20);
  float last_x = 0;
  float last_step = 0;
  for (int frame = 1; frame <= 30; ++frame) {  // half of the one-second blend
    Frame::Step();
    float x = CamPos().x;
    EXPECT_GT(x, last_x);
    if (frame > 1) {
      EXPECT_GE(x - last_x, last_step - 1e-4f) << "eases in: each step at least as long";
    }
    last_step = x - last_x;
    last_x = x;
  }
  EXPECT_NEAR(last_x, 5.0f, 0.2f);  // half way in time is half way in space
  EXPECT_TRUE(CameraRig::blending());
  EXPECT_GT(cam->orthographicSize(), 5);
  EXPECT_LT(cam->orthographicSize(), 10);

  Frame::StepFrames(31);
  EXPECT_FALSE(CameraRig::blending());
  ExpectCameraNear(CamPos(), {10, 0});
  EXPECT_FLOAT_EQ(cam->orthographicSize(), 10);
  b.gameObject().transform().setPosition({12, 3});
  Frame::Step();
  ExpectCameraNear(CamPos(), {12, 3});
}

TEST_F(CameraTest, ASceneRigCutsInAndOutWhileOtherChangesBlend) {
  Rig("town", {0, 0}, 10);
  CameraRig& focus = Rig("focus", {4, 0}, 5);
  CameraRig& bin = Rig("bin", {100, 0}, 50);
  bin.setBlendInTime(0);
  bin.setBlendOutTime(0);
  bin.gameObject().SetActive(false);
  Frame::Step();

  bin.gameObject().SetActive(true);
  Frame::Step();
  ExpectCameraNear(CamPos(), {100, 0});  // entering the second scene: a cut
  bin.gameObject().SetActive(false);
  Frame::Step();
  ExpectCameraNear(CamPos(), {0, 0});  // and leaving it
  EXPECT_FALSE(CameraRig::blending());

  focus.setPriority(20);
  Frame::Step();
  EXPECT_TRUE(CameraRig::blending());
  EXPECT_LT(CamPos().x, 1);
}

TEST_F(CameraTest, ATapPicksTheColliderUnderTheScreenPoint) {
  cam->gameObject().transform().setPosition({10, 20});
  GameObject& building = GameObject::Create("building");
  building.setLayer(Layers::Index("NoCollid"));
  building.transform().setPosition({11, 19});
  building.AddComponent<BoxCollider>(Vec2{1, 1});
  GameObject::Create("ground").AddComponent<BoxCollider>(Vec2{100, 100});  // another layer

  Vec2 tap = cam->WorldToScreenPoint({11.3f, 18.7f});
  Camera::Ray ray = cam->ScreenPointToRay(tap);
  RaycastHit hit = Physics::Raycast(ray.origin, ray.direction, 100, Layers::Mask({"NoCollid"}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit.collider->gameObject(), &building);
  ray = cam->ScreenPointToRay(cam->WorldToScreenPoint({12.0f, 18.7f}));
  EXPECT_FALSE(Physics::Raycast(ray.origin, ray.direction, 100, Layers::Mask({"NoCollid"})));
}

TEST_F(CameraTest, ConfinerKeepsTheViewInsideAndSaysWhenItMovedIt) {
  // The view at size 5 on a 540 x 960 output is 5.625 x 10 units.
  struct Case {
    const char* what;
    Rect bounds;
    Vec2 wanted;
    Vec2 expected;
    bool displaced;
  };
  const Case cases[] = {
      {"inside stays", {-10, -10, 20, 20}, {1, 2}, {1, 2}, false},
      {"past the right edge", {-10, -10, 20, 20}, {30, 0}, {10 - 2.8125f, 0}, true},
      {"past a corner", {-10, -10, 20, 20}, {-30, -30}, {-10 + 2.8125f, -5}, true},
      {"narrower than the view: centred across", {0, -10, 4, 20}, {30, 1}, {2, 1}, true},
      {"smaller both ways: centred", {2, 2, 2, 2}, {0, 0}, {3, 3}, true},
  };
  CameraRig& rig = Rig("drag", {0, 0}, 10);
  CameraConfiner& conf = rig.gameObject().AddComponent<CameraConfiner>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    conf.setBoundingBox(c.bounds);
    rig.gameObject().transform().setPosition(c.wanted);
    Frame::Step();
    ExpectCameraNear(CamPos(), c.expected);
    EXPECT_EQ(conf.CameraWasDisplaced(), c.displaced);
    ExpectCameraNear(conf.displacement(), c.expected - c.wanted);
  }
}

TEST_F(CameraTest, ConfinerFollowsSlantedPolygonEdges) {
  // A diamond: the view's corner must stay inside the slanted edges.
  CameraConfiner& conf = Rig("drag", {0, 0}, 10).gameObject().AddComponent<CameraConfiner>();
  conf.setBoundingPolygon({{0, -40}, {40, 0}, {0, 40}, {-40, 0}});
  Vec2 half{2.8125f, 5};
  Vec2 out = conf.Confine({36, 0}, half);
  // The top-right corner of the view sits on the edge x + y = 40.
  EXPECT_NEAR(out.x + half.x + out.y + half.y, 40, 1e-3f);
  EXPECT_NEAR(out.x + half.x - (out.y - half.y), 40, 1e-3f);  // and the bottom-right on x - y = 40
  ExpectCameraNear(conf.Confine({1, 1}, half), {1, 1});
}

TEST_F(CameraTest, DraggingFarPastTheEdgeAndBackHasNoDeadZone) {
  // The town's loop: drag the rig, and after the camera phase pull the rig
  // back to the confined view if the confiner had to move it.
  CameraRig& rig = Rig("drag", {0, 0}, 10);
  CameraConfiner& conf = rig.gameObject().AddComponent<CameraConfiner>();
  conf.setBoundingBox({-10, -10, 20, 20});
  Transform& t = rig.gameObject().transform();
  for (int i = 0; i < 20; ++i) {
    t.setPosition(t.position() + Vec2{5, 0});
    Frame::Step();
    if (conf.CameraWasDisplaced()) t.setPosition(CamPos());
  }
  float edge = 10 - 2.8125f;
  EXPECT_NEAR(CamPos().x, edge, 1e-3f);
  t.setPosition(t.position() - Vec2{0.5f, 0});
  Frame::Step();
  EXPECT_NEAR(CamPos().x, edge - 0.5f, 1e-3f);
  EXPECT_FALSE(conf.CameraWasDisplaced());
}

}  // namespace
}  // namespace vt
