// Private to engine/platform: what the two backends (window_backend.cpp,
// headless_backend.cpp) offer the platform front (platform.cpp), and how the
// drawing device learns which SDL renderer to use. Nothing outside this folder
// includes it, since it pulls in SDL.
//
// Depends on: SDL2, platform.h, image.h, engine/core/result.h.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/result.h"
#include "engine/platform/image.h"
#include "engine/platform/platform.h"

namespace vt {

// Lifecycle and input the backend saw while polling.
struct PolledEvents {
  bool quit = false;
  int minimized = -1;   // 1: became minimised, 0: restored, -1: no change
  int background = -1;  // 1: went to the background, 0: came back, -1: no change
};

struct Platform::Backend {
  virtual ~Backend() = default;
  virtual Result<> Open(const PlatformConfig& config) = 0;
  // Feeds vt::Input (pointer positions already in output pixels).
  virtual void Poll(PolledEvents& out) = 0;
  virtual Vec2 OutputSize() const = 0;
  virtual void Present() = 0;
  virtual bool SetClipboard(const std::string& text) = 0;  // false: keep it in memory
  virtual void Resize(int width, int height) = 0;
  // True when Present waits for the display (then the platform need not pace frames).
  virtual bool SyncsToDisplay() const = 0;
  SDL_Renderer* renderer = nullptr;
};

std::unique_ptr<Platform::Backend> MakeWindowBackend();
std::unique_ptr<Platform::Backend> MakeHeadlessBackend();

namespace gpu::detail {
// The backends attach their renderer after opening it and detach it before
// destroying it; every texture made under it is forgotten then.
void Attach(SDL_Renderer* renderer);
void Detach();
SDL_Renderer* renderer();
}  // namespace gpu::detail

// Reads the whole render target into out (RGBA8).
bool ReadRendererPixels(SDL_Renderer* renderer, Bitmap& out);

}  // namespace vt
