// The app runner. See app.h.
#include "engine/app/app.h"

#include <chrono>

#include "engine/assets/assets.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/platform/gpu.h"
#include "engine/platform/platform.h"
#include "engine/platform/sound_device.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/clock.h"
#include "engine/time/frame.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_frame.h"

namespace vt {
namespace {

AppConfig g_config;
std::vector<std::function<void()>> g_passes;
// Headless frames draw only when a picture is asked for.
bool g_draw_each_frame = true;

// Art not drawn for this many frames (ten seconds) lets its device copy go;
// a later draw reads its file again.
constexpr uint64_t kArtIdleFrames = 600;

void DrawScene() {
  Renderer::Instance().BeginFrame();
  SpriteRenderer::RenderAll();
  for (const auto& pass : g_passes) pass();
  ui::RenderAll();
  Renderer::Instance().Flush();
  Platform::Instance().Present();
  const uint64_t drawn = Texture::drawnFrames();
  if (drawn > kArtIdleFrames && drawn % kArtIdleFrames == 0) Texture::LetArtGoUnlessDrawnSince(drawn - kArtIdleFrames);
}

// Art goes to the device only as finely as the canvas is drawn.
void FollowOutput(Vec2 outputPx) {
  Camera::SetScreenSize(outputPx);
  ui::SetOutputSize(outputPx);
  Texture::SetArtDetail(ui::View().scale);
}

void WirePhases() {
  Frame::SetPhase(FramePhase::PlatformEvents, [] {
    Platform& platform = Platform::Instance();
    platform.PumpEvents();
    FollowOutput(platform.outputSize());
  });
  Frame::SetPhase(FramePhase::Contacts, [] { Physics::Step(); });
  Frame::SetPhase(FramePhase::UIEvents, [] { ui::DispatchEvents(); });
  Frame::SetPhase(FramePhase::LateUpdate, [] { Camera::LateUpdateAll(); });
  Frame::SetPhase(FramePhase::Render, [] {
    if (g_draw_each_frame && Platform::Instance().DueToDraw()) DrawScene();
  });
}

uint64_t SeedFromClock() {
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

bool App::Init(const AppConfig& config) {
  g_config = config;
  PlatformConfig platform;
  platform.headless = config.headless;
  platform.windowWidth = config.windowWidth;
  platform.windowHeight = config.windowHeight;
  platform.dataFolder = config.dataFolder;
  platform.writableFolder = config.writableFolder;
  platform.locales = config.locales;
  platform.today = config.today;
  platform.renderer = config.renderer;
  if (!Platform::Instance().Init(platform)) return false;

  uint64_t seed = config.seed.value_or(SeedFromClock());
  Random::Seed(seed);
  log::info("app", "random seed " + std::to_string(seed));

  Assets::SetDataFolder(Platform::Instance().DataFolder());
  Platform::Instance().SetTargetFps(60);
  Frame::SetFixedStep(config.fixedStep);
  g_draw_each_frame = !config.headless;
  // Without a frame drawn each time, most headless runs never draw at all.
  Texture::SetArtWaitsForFirstDraw(config.headless);
  // A window drawn on the CPU blits art drawn at its own size far faster.
  // (Headless frames are screenshots only: their art stays as it always was.)
  Texture::SetArtDetailExact(!config.headless && gpu::software());
  FollowOutput(Platform::Instance().outputSize());
  // A silent run (headless, or no sound card) keeps no decoded sounds.
  sound::SetSilenceKeepsNoSamples(true);
  WirePhases();
  return true;
}

void App::Shutdown() {
  Frame::ClearPhases();
  g_passes.clear();
  Texture::SetArtDetailExact(false);
  Texture::SetArtDetail(1);
  Platform::Instance().Shutdown();
  // Init flipped these process-wide switches; an app run that ends hands the
  // process back as it found it, so a later run (or test) starts clean.
  Frame::SetFixedStep(AppConfig{}.fixedStep);
  g_draw_each_frame = true;
  Texture::SetArtWaitsForFirstDraw(false);
  sound::SetSilenceKeepsNoSamples(false);
}

int App::RunWindowed(const std::function<bool()>& keepGoing) {
  Platform& platform = Platform::Instance();
  double last = platform.Seconds();
  while (!platform.quitRequested()) {
    if (keepGoing && !keepGoing()) break;
    double now = platform.Seconds();
    Frame::Run(now - last);
    last = now;
  }
  return 0;
}

void App::Step() { Frame::Step(); }

void App::RenderNow() { DrawScene(); }

void App::AddRenderPass(std::function<void()> pass) { g_passes.push_back(std::move(pass)); }

int App::Today() { return Platform::Instance().Today(); }

const AppConfig& App::config() { return g_config; }

}  // namespace vt
