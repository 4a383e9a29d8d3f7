// CPU time of one frame of a busy scene: 500 world sprites (50 of them moved
// by tweens), 200 UI labels and the full frame loop (contacts, UI events,
// updates, tweens, cameras), with and without drawing through the headless
// software renderer. Also the contact step alone over 500 moving colliders.
//
// Depends on: engine (platform headless backend, scene, time, tween, camera,
// physics, render, ui), Google Benchmark; the cooked font in VT_DATA_DIR.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/assets/assets.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_rig.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/image.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "engine/time/frame.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_frame.h"

namespace {

using namespace vt;

std::shared_ptr<Sprite> CheckerSprite() {
  Bitmap bmp;
  bmp.width = bmp.height = 64;
  bmp.rgba.resize(64 * 64 * 4);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      uint8_t* p = bmp.pixel(x, y);
      uint8_t v = ((x / 8 + y / 8) % 2) ? 230 : 120;
      p[0] = v;
      p[1] = v;
      p[2] = 255;
      p[3] = 255;
    }
  }
  auto s = Sprite::FromTexture(Texture::FromImage(std::move(bmp)), "bench_checker");
  s->pixelsPerUnit = 64;
  return s;
}

void OpenPlatform() {
  PlatformConfig config;
  config.headless = true;
  config.dataFolder = VT_DATA_DIR;
  Platform::Instance().Init(config);
  Assets::SetDataFolder(VT_DATA_DIR);
  Camera::SetScreenSize(Platform::Instance().outputSize());
  ui::SetOutputSize(Platform::Instance().outputSize());
  Frame::SetPhase(FramePhase::Contacts, [] { Physics::Step(); });
  Frame::SetPhase(FramePhase::UIEvents, [] { ui::DispatchEvents(); });
  Frame::SetPhase(FramePhase::LateUpdate, [] { Camera::LateUpdateAll(); });
}

void BuildBusyScene() {
  GameObject& cam = GameObject::Create("Main Camera");
  cam.setTag("MainCamera");
  cam.AddComponent<Camera>().setOrthographicSize(8);
  cam.AddComponent<CameraRig>().setOrthographicSize(8);

  std::shared_ptr<Sprite> checker = CheckerSprite();
  for (int i = 0; i < 500; ++i) {
    GameObject& obj = GameObject::Create("sprite_" + std::to_string(i));
    // Spread over a little more than the view so culling has work to do.
    obj.transform().setPosition({static_cast<float>(i % 25) * 0.42f - 5.0f, static_cast<float>(i / 25) * 0.9f - 9.0f});
    obj.transform().setLocalRotation(static_cast<float>(i * 7 % 360));
    SpriteRenderer& r = i % 2 ? obj.AddComponent<SpriteRenderer>(checker) : obj.AddComponent<SpriteRenderer>();
    r.setColor(Color::hex(0x80C0FF - i * 3, 0.9f));
    r.sortingOrder = i % 7;
    if (i % 10 == 0) {
      DOLocalMoveBy(obj.transform(), {1.0f, 0.5f}, 1.0f + static_cast<float>(i % 5) * 0.1f)
          .SetLoops(-1, LoopType::Yoyo)
          .SetEase(Ease::InOutQuad);
    }
  }

  GameObject& canvas = ui::NewElement("Canvas", nullptr);
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<GraphicRaycaster>();
  for (int i = 0; i < 200; ++i) {
    GameObject& obj = ui::NewElement("lbl_" + std::to_string(i), &canvas, {0, 0}, {200, 40},
                                     {60.0f + static_cast<float>(i % 4) * 210, 40.0f + static_cast<float>(i / 4) * 30});
    Label& l = obj.AddComponent<Label>();
    l.setFontSize(24);
    l.setText(i % 2 ? "第 " + std::to_string(i) + " 项 <color=#F41C1C>-3</color>" : "entry " + std::to_string(i));
  }
}

void TearDown() {
  World::Reset();
  Frame::ClearPhases();
  Platform::Instance().Shutdown();
}

enum Draw { kNone = 0, kAll = 1, kWorldOnly = 2, kUiOnly = 3 };

void DrawFrame(int what = kAll) {
  Renderer& r = Renderer::Instance();
  r.BeginFrame(Color::black());
  if (what == kAll || what == kWorldOnly) SpriteRenderer::RenderAll();
  if (what == kAll || what == kUiOnly) ui::RenderAll();
  r.EndFrame();
}

void BM_BusySceneFrame(benchmark::State& state) {
  int draw = static_cast<int>(state.range(0));
  OpenPlatform();
  BuildBusyScene();
  Frame::StepFrames(2);
  DrawFrame();  // warm the glyph cache: steady-state frames never rasterise
  for (auto _ : state) {
    Frame::Step();
    if (draw != kNone) DrawFrame(draw);
  }
  const char* labels[] = {"no drawing", "software drawing", "software drawing, world only", "software drawing, UI only"};
  state.SetLabel(labels[draw]);
  TearDown();
}
BENCHMARK(BM_BusySceneFrame)->Arg(kNone)->Arg(kAll)->Arg(kWorldOnly)->Arg(kUiOnly)->Unit(benchmark::kMicrosecond);

// What the engine itself spends to sort, cull and batch the 500 sprites when
// the device does the pixels (a phone's GPU): no platform is open, so the
// device calls are no-ops.
void BM_WorldSubmitOnly(benchmark::State& state) {
  Camera::SetScreenSize({540, 960});
  BuildBusyScene();
  for (auto _ : state) {
    Renderer& r = Renderer::Instance();
    r.BeginFrame(Color::black());
    benchmark::DoNotOptimize(SpriteRenderer::RenderAll());
    r.EndFrame();
  }
  World::Reset();
}
BENCHMARK(BM_WorldSubmitOnly)->Unit(benchmark::kMicrosecond);

void BM_ContactStep500(benchmark::State& state) {
  OpenPlatform();
  std::vector<Transform*> moving;
  for (int i = 0; i < 500; ++i) {
    GameObject& obj = GameObject::Create("c" + std::to_string(i));
    obj.transform().setPosition({static_cast<float>(i % 25) * 0.8f, static_cast<float>(i / 25) * 0.8f});
    if (i % 3 == 0) {
      obj.AddComponent<CircleCollider>(0.45f);
    } else if (i % 3 == 1) {
      obj.AddComponent<BoxCollider>(Vec2{0.8f, 0.5f});
    } else {
      obj.AddComponent<PolygonCollider>(std::vector<Vec2>{{-0.4f, -0.3f}, {0.4f, -0.3f}, {0, 0.4f}});
    }
    moving.push_back(&obj.transform());
  }
  float t = 0;
  for (auto _ : state) {
    t += 1.0f / 60;
    for (size_t i = 0; i < moving.size(); ++i) {
      Vec2 p = moving[i]->localPosition();
      moving[i]->setLocalPosition({p.x + 0.02f * std::sin(t + static_cast<float>(i)), p.y});
    }
    Physics::Step();
  }
  TearDown();
}
BENCHMARK(BM_ContactStep500)->Unit(benchmark::kMicrosecond);

}  // namespace
