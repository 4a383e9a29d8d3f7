// The headless backend: no window and no audio device. It draws with SDL's
// software renderer into an offscreen surface of the configured size, so
// tests, bots and the scripted driver can take screenshots; the surface keeps
// the last frame after Present. Events come only from vt::Input's Add* calls.
//
// Depends on: backend.h (SDL2), sound_device.h.
#include "engine/core/log.h"
#include "engine/platform/backend.h"
#include "engine/platform/sound_device.h"

namespace vt {
namespace {

class HeadlessBackend final : public Platform::Backend {
 public:
  ~HeadlessBackend() override { Destroy(); }

  Result<> Open(const PlatformConfig& config) override {
    // Nothing here needs a video driver, but SDL subsystems started later
    // (the sound device) must never try to reach real hardware.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_RENDER_DRIVER", "software", 1);
    sound::UseSilentDriver();
    return Make(config.windowWidth, config.windowHeight);
  }

  void Poll(PolledEvents&) override {}

  Vec2 OutputSize() const override {
    if (!surface_) return {};
    return {static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
  }

  // The software renderer writes straight into the surface; nothing to show.
  void Present() override {}

  bool SetClipboard(const std::string&) override { return false; }

  // Headless runs go as fast as they can; nothing is shown, so nothing is paced.
  bool SyncsToDisplay() const override { return true; }

  void Resize(int width, int height) override {
    Destroy();
    Result<> made = Make(width, height);
    if (!made) log::error("platform", made.error());
  }

 private:
  Result<> Make(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return Fail(std::string("cannot make the offscreen surface: ") + SDL_GetError());
    renderer = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer) return Fail(std::string("cannot make the software renderer: ") + SDL_GetError());
    gpu::detail::Attach(renderer);
    return Ok();
  }

  void Destroy() {
    if (renderer) {
      gpu::detail::Detach();
      SDL_DestroyRenderer(renderer);
      renderer = nullptr;
    }
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
  }

  SDL_Surface* surface_ = nullptr;
};

}  // namespace

std::unique_ptr<Platform::Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace vt
