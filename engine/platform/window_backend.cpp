// The window backend: an SDL2 window with a GPU renderer and vsync, or SDL's
// software renderer where the GPU one could only be a software rasteriser
// (renderer_choice.h) or fails; resizable and high-DPI aware. Mouse and touch
// come in through SDL's mouse events (SDL turns touches into them), scaled
// from window points to drawable pixels; Escape and the Android back button
// are the back key.
//
// When the window system is X11, losing the connection to the server ends the
// process at once (exit_guard.h): nothing can be drawn again, and shutting SDL
// down against the dead connection would hang.
//
// Depends on: backend.h (SDL2), exit_guard.h, input.h, renderer_choice.h,
// engine/core/log.h.
#include <string_view>

#include "engine/core/log.h"
#include "engine/platform/backend.h"
#include "engine/platform/exit_guard.h"
#include "engine/platform/input.h"
#include "engine/platform/renderer_choice.h"

namespace vt {
namespace {

class WindowBackend final : public Platform::Backend {
 public:
  ~WindowBackend() override {
    if (renderer) {
      gpu::detail::Detach();
      SDL_DestroyRenderer(renderer);
    }
    if (window_) SDL_DestroyWindow(window_);
    if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  Result<> Open(const PlatformConfig& config) override {
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
      return Fail(std::string("cannot start the video system: ") + SDL_GetError());
    video_started_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::string_view(driver) == "x11") exit_guard::LeaveAtOnceWhenDisplayIsLost();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.windowWidth, config.windowHeight, flags);
    if (!window_) return Fail(std::string("cannot open the window: ") + SDL_GetError());
    std::string software_reason = SoftwareWanted(config.renderer);
    if (software_reason.empty()) {
      Uint32 render_flags = SDL_RENDERER_ACCELERATED | (config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
      renderer = SDL_CreateRenderer(window_, -1, render_flags);
      if (!renderer) {
        software_reason = std::string("no GPU renderer (") + SDL_GetError() + ")";
        log::warning("platform", software_reason);
      }
    }
    if (!renderer) renderer = MakeSoftwareRenderer(software_reason);
    if (!renderer) return Fail(std::string("cannot make a renderer: ") + SDL_GetError());
    gpu::detail::Attach(renderer);
    return Ok();
  }

  void Poll(PolledEvents& out) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, out);
  }

  Vec2 OutputSize() const override {
    int w = 0, h = 0;
    if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }

  void Present() override {
    if (renderer) SDL_RenderPresent(renderer);
  }

  bool SetClipboard(const std::string& text) override { return SDL_SetClipboardText(text.c_str()) == 0; }

  bool SyncsToDisplay() const override {
    SDL_RendererInfo info;
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  }

  void Resize(int width, int height) override {
    if (window_) SDL_SetWindowSize(window_, width, height);
  }

 private:
  static std::string SoftwareWanted(RendererChoice choice) {
    if (choice == RendererChoice::Software) return "--renderer software";
    if (choice == RendererChoice::Gpu) return "";
    return SoftwareReason(ReadGraphicsFacts());
  }

  SDL_Renderer* MakeSoftwareRenderer(const std::string& why) {
    // The window's own pixels, not a GPU texture standing in for them (SDL's
    // default on X11), or the GPU stack this avoids is loaded anyway.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    log::info("platform", "drawing in software: " + why);
    return SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }

  // Window points to drawable pixels (they differ on high-DPI screens).
  Vec2 ToPixels(int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    Vec2 out = OutputSize();
    return {x * out.x / std::max(1, ww), y * out.y / std::max(1, wh)};
  }

  void Handle(const SDL_Event& e, PolledEvents& out) {
    switch (e.type) {
      case SDL_QUIT:
        out.quit = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        out.background = 1;
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        out.background = 0;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) out.minimized = 1;
        if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) out.minimized = 0;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
          Input::AddPointerEvent(ToPixels(e.button.x, e.button.y), e.type == SDL_MOUSEBUTTONDOWN);
        break;
      case SDL_MOUSEMOTION:
        Input::AddPointerMove(ToPixels(e.motion.x, e.motion.y));
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat == 0 && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
          Input::AddBackKey();
        break;
      default:
        break;
    }
  }

  SDL_Window* window_ = nullptr;
  bool video_started_ = false;
};

}  // namespace

std::unique_ptr<Platform::Backend> MakeWindowBackend() { return std::make_unique<WindowBackend>(); }

}  // namespace vt
