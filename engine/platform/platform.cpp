// The platform front: picks the backend, keeps the lifecycle flags (and turns
// them into the game clock's pause), and answers the services that are the
// same for both backends (folders, locales, clipboard, screenshots, time).
//
// Depends on: backend.h (SDL2), exit_guard.h, input.h, sound_device.h, image.h,
// engine/time/clock.h, engine/core/log.h.
#include <ctime>
#include <filesystem>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/core/log.h"
#include "engine/platform/backend.h"
#include "engine/platform/exit_guard.h"
#include "engine/platform/input.h"
#include "engine/platform/sound_device.h"
#include "engine/time/clock.h"

namespace vt {
namespace {

std::string with_slash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

// The packaged data sits beside the executable, or one folder up in a build tree.
std::string find_data_folder() {
#ifdef __ANDROID__
  // Relative paths resolve inside the package's assets there.
  return "data/";
#endif
  char* base = SDL_GetBasePath();
  std::string root = base ? base : "./";
  SDL_free(base);
  for (const char* candidate : {"data", "../data", "../../data"}) {
    std::filesystem::path p = std::filesystem::path(root) / candidate;
    std::error_code ec;
    if (std::filesystem::is_directory(p, ec)) return with_slash(std::filesystem::weakly_canonical(p, ec).string());
  }
  return with_slash(root + "data");
}

// glibc raises its threshold for serving a request from its own mmap each
// time such a block is freed, so after the first decoded picture every big
// buffer (pictures, sounds) comes from the heap, and freed ones stay in the
// process for good: the decode of the map left some 10 MB behind that way.
// A fixed threshold keeps buffers of 128 KB and up in mappings of their own,
// handed back to the system as soon as they are freed.
void keep_big_buffers_returnable() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace

Platform& Platform::Instance() {
  static Platform platform;
  return platform;
}

bool Platform::Init(const PlatformConfig& config) {
  Shutdown();
  keep_big_buffers_returnable();
  config_ = config;
  quit_ = minimized_ = background_ = first_frame_shown_ = false;
  // SDL's own handlers only post a quit event, which a loop stuck outside the
  // frame never reads; ours also end the process on a second signal.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  exit_guard::InstallStopSignals();
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    log::error("platform", std::string("cannot start SDL: ") + SDL_GetError());
    return false;
  }
  backend_ = config.headless ? MakeHeadlessBackend() : MakeWindowBackend();
  Result<> opened = backend_->Open(config);
  if (!opened) {
    log::error("platform", opened.error());
    backend_.reset();
    return false;
  }
  Vec2 size = backend_->OutputSize();
  SDL_RendererInfo info;
  std::string drawn_by = backend_->renderer && SDL_GetRendererInfo(backend_->renderer, &info) == 0 ? info.name : "none";
  log::info("platform", std::string(config.headless ? "headless" : "window") + " backend, " +
                            std::to_string(static_cast<int>(size.x)) + " x " + std::to_string(static_cast<int>(size.y)) +
                            " pixels, renderer " + drawn_by);
  return true;
}

void Platform::Shutdown() {
  scripted_ = false;
  if (!backend_) return;
  minimized_ = background_ = false;
  SetLifecyclePaused(false);
  backend_.reset();
}

bool Platform::initialized() const { return backend_ != nullptr; }
bool Platform::headless() const { return config_.headless; }

void Platform::PumpEvents() {
  PolledEvents polled;
  if (backend_) backend_->Poll(polled);
  if (polled.quit) quit_ = true;
  if (polled.minimized >= 0) minimized_ = polled.minimized == 1;
  if (polled.background >= 0) background_ = polled.background == 1;
  SetLifecyclePaused(minimized_ || background_);
  Input::NewFrame();
}

// The platform sets and clears only its own reason, so a pause the game set
// (a pause menu, the house ad) outlasts a trip to the background.
void Platform::SetLifecyclePaused(bool paused) {
  if (paused == lifecycle_paused_) return;
  lifecycle_paused_ = paused;
  if (paused) {
    Clock::Pause(Clock::kPauseLifecycle);
  } else {
    Clock::Resume(Clock::kPauseLifecycle);
  }
  sound::PauseAll(paused);
  log::info("platform", paused ? "app in the background: game clock paused" : "app back: game clock running");
}

bool Platform::quitRequested() const { return quit_ || exit_guard::stopRequested(); }
void Platform::RequestQuit() { quit_ = true; }
bool Platform::minimized() const { return minimized_ || background_; }

Vec2 Platform::outputSize() const {
  if (!backend_) return {static_cast<float>(config_.windowWidth), static_cast<float>(config_.windowHeight)};
  return backend_->OutputSize();
}

std::vector<std::string> Platform::PreferredLocales() const {
  if (!config_.locales.empty()) return config_.locales;
  std::vector<std::string> out;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return out;
  for (SDL_Locale* l = locales; l->language; ++l) {
    std::string name = l->language;
    if (l->country) name += std::string("_") + l->country;
    out.push_back(name);
  }
  SDL_free(locales);
  return out;
}

std::string Platform::WritableFolder() {
  std::string folder = config_.writableFolder;
  if (folder.empty()) {
    char* pref = SDL_GetPrefPath("Vellumtide", "Vellumtide");
    folder = pref ? pref : "./";
    SDL_free(pref);
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) log::error("platform", folder + ": cannot create the writable folder (" + ec.message() + ")");
  return with_slash(folder);
}

std::string Platform::DataFolder() {
  if (!config_.dataFolder.empty()) return with_slash(config_.dataFolder);
  static const std::string found = find_data_folder();
  return found;
}

int Platform::Today() const {
  if (config_.today) return *config_.today;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_mday;
}

void Platform::SetToday(std::optional<int> day) { config_.today = day; }

void Platform::SetClipboardText(const std::string& text) {
  clipboard_ = text;
  if (backend_ && !backend_->SetClipboard(text) && !headless())
    log::warning("platform", std::string("cannot set the clipboard: ") + SDL_GetError());
}

std::string Platform::ClipboardText() const { return clipboard_; }

bool Platform::ReadScreen(Bitmap& out) const { return backend_ && ReadRendererPixels(backend_->renderer, out); }

bool Platform::SavePNG(const std::string& path) const {
  Bitmap screen;
  return ReadScreen(screen) && vt::SavePNG(screen, path);
}

bool Platform::SaveJPG(const std::string& path, int quality) const {
  Bitmap screen;
  return ReadScreen(screen) && vt::SaveJPG(screen, path, quality);
}

// Without vsync (or while minimised, when some systems stop waiting for the
// display) the loop would spin a core flat out; sleep off the rest of the
// target frame instead. Fast frames (a loading screen) skip that sleep: they
// draw only every target frame's worth of time anyway (DueToDraw).
void Platform::Present() {
  if (!backend_) return;
  bool paced_here = minimized() || (!fast_frames_ && !backend_->SyncsToDisplay());
  if (!headless() && paced_here) {
    double wait = last_present_ + 1.0 / target_fps_ - Seconds();
    if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
  }
  backend_->Present();
  last_present_ = Seconds();
  // Scripts that drive a real window wait for this line before they click.
  if (!first_frame_shown_ && !headless()) log::info("platform", "first frame shown");
  first_frame_shown_ = true;
}

void Platform::SetClearColor(Color c) { clear_color_ = c; }
Color Platform::clearColor() const { return clear_color_; }

double Platform::Seconds() const {
  static const Uint64 start = SDL_GetPerformanceCounter();
  return static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void Platform::SetTargetFps(int fps) { target_fps_ = fps > 0 ? fps : 60; }
int Platform::targetFps() const { return target_fps_; }

void Platform::SetFastFrames(bool on) {
  if (fast_frames_ == on) return;
  fast_frames_ = on;
  // The first frame after a loading screen (the lobby, the town) is shown as
  // soon as it is drawn, not held back to the pace of the loading's frames.
  if (!on) last_present_ = -1.0;
  if (!backend_ || headless() || !backend_->renderer || !config_.vsync) return;
  // Not every driver can switch; the frames are then only as fast as the display.
  if (SDL_RenderSetVSync(backend_->renderer, on ? 0 : 1) != 0)
    log::debug("platform", std::string("vsync stays as it was: ") + SDL_GetError());
}

bool Platform::DueToDraw() const {
  // Minimised, nobody sees the loading: every frame sleeps in Present again
  // rather than spinning a core.
  if (!fast_frames_ || headless() || minimized() || !first_frame_shown_) return true;
  // A millisecond early counts, so a frame that lands just short of the
  // period is not put off to the next one.
  return Seconds() - last_present_ >= 1.0 / target_fps_ - 0.001;
}

void Platform::SimulateMinimize(bool minimized) {
  minimized_ = minimized;
  SetLifecyclePaused(minimized_ || background_);
}

void Platform::SimulateResize(int width, int height) {
  config_.windowWidth = width;
  config_.windowHeight = height;
  if (backend_) backend_->Resize(width, height);
}

}  // namespace vt
