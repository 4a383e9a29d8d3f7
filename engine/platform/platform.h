// The one contract for every non-portable service the game needs: the window
// (or its absence), lifecycle flags, locales, folders, the local date,
// clipboard, screenshots and the target frame rate. Two backends sit behind
// it: an SDL2 window with a GPU renderer (or SDL's software one, see
// renderer_choice.h), and a headless one that draws with SDL's software
// renderer into an offscreen surface (so tests and bots can take screenshots)
// and has no audio device.
//
// Only engine/platform/ includes SDL headers. Drawing goes through gpu.h,
// pixels through image.h, glyphs through font_face.h and sound through
// sound_device.h, all in this folder.
//
// Depends on: engine/core/math.h, engine/core/log.h, engine/time/clock.h
// (minimising pauses the game clock), input.h. Files are in files.h.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace vt {

struct Bitmap;

// What a window draws with: Auto takes the GPU unless the system's OpenGL can
// only be a software rasteriser (renderer_choice.h), then SDL's own software
// renderer, which is lighter than that.
enum class RendererChoice { Auto, Gpu, Software };

struct PlatformConfig {
  bool headless = false;
  int windowWidth = 540;
  int windowHeight = 960;
  std::string title = "Vellumtide";
  // Read-only packaged data (art/, sound/, fonts/, Config/). Empty: the
  // "data" folder beside the executable, or one level up.
  std::string dataFolder;
  // Where saves and the share picture go. Empty: SDL's preference path.
  std::string writableFolder;
  // Overrides the system's preferred locales (tests and --lang); empty: ask
  // the system.
  std::vector<std::string> locales;
  bool vsync = true;
  RendererChoice renderer = RendererChoice::Auto;
  // The day of the month the game sees (tests and --today); none: the local date.
  std::optional<int> today;
};

class Platform {
 public:
  static Platform& Instance();

  // Opens the window (or the offscreen surface) and its renderer. Answers
  // false, with an error in the log, when no window can be made. Calling it
  // again shuts the previous backend down first.
  bool Init(const PlatformConfig& config);
  void Shutdown();
  bool initialized() const;
  bool headless() const;

  // Reads the window's events into vt::Input and the lifecycle flags, then
  // starts the input frame. Call once per frame, first. Minimising or sending
  // the app to the background pauses vt::Clock; coming back resumes it.
  // A stop signal (SIGTERM, SIGINT) requests a quit like closing the window;
  // a second one ends the process at once, and so does losing the display.
  void PumpEvents();
  bool quitRequested() const;
  void RequestQuit();
  bool minimized() const;

  // Pixels of the drawable (high-DPI aware); headless: the configured size.
  Vec2 outputSize() const;

  std::vector<std::string> PreferredLocales() const;
  std::string WritableFolder();
  std::string DataFolder();

  // The day of the month on the local calendar, the one date the game reads
  // (a daily reward is claimed once a day). A day set with SetToday, or
  // PlatformConfig::today, wins over the system's, so tests can choose it.
  int Today() const;
  void SetToday(std::optional<int> day);

  void SetClipboardText(const std::string& text);
  std::string ClipboardText() const;

  // The frame drawn so far, read back from the renderer. Call it after
  // drawing and before Present (the headless surface also keeps the frame
  // after Present; a window's back buffer does not).
  bool ReadScreen(Bitmap& out) const;
  bool SavePNG(const std::string& path) const;
  bool SaveJPG(const std::string& path, int quality) const;

  // Shows the frame drawn since the last Present. vt::Renderer::BeginFrame
  // clears to the clear colour.
  void Present();
  void SetClearColor(Color c);
  Color clearColor() const;

  // Monotonic seconds. Only the app runner uses it; game code reads vt::Clock.
  // Present holds frames to the target rate when the display does not.
  double Seconds() const;
  void SetTargetFps(int fps);
  int targetFps() const;

  // Fast frames, for a loading screen: a window stops waiting for the display
  // (no vsync, no sleep in Present), so the frames that only run loading steps
  // follow each other as quickly as the work allows; DueToDraw then answers
  // true only once a frame at the target rate has passed since the last
  // present, so what is drawn (the loading bar) still moves at that rate.
  // Headless runs ignore it: every frame is drawn when asked, as before.
  void SetFastFrames(bool on);
  bool fastFrames() const { return fast_frames_; }
  bool DueToDraw() const;

  // A scenario script steps the frames (engine/script): loads then complete
  // on the frame after they are asked for, as headless, whatever the
  // machine's speed, so the script's waits mean the same in a window. Off
  // again at Shutdown.
  void SetScripted(bool on) { scripted_ = on; }
  bool scripted() const { return scripted_; }

  // Hooks for tests and the scripted driver (a real window cannot be
  // minimised in a test): pretend the window was minimised or restored, or
  // resized to a new size (headless: the output size).
  void SimulateMinimize(bool minimized);
  void SimulateResize(int width, int height);

  struct Backend;  // defined per backend in the .cpp files

 private:
  Platform() = default;
  void SetLifecyclePaused(bool paused);
  bool lifecycle_paused_ = false;

  std::unique_ptr<Backend> backend_;
  PlatformConfig config_;
  bool quit_ = false;
  bool minimized_ = false;
  bool background_ = false;
  int target_fps_ = 60;
  double last_present_ = 0;
  bool fast_frames_ = false;
  bool first_frame_shown_ = false;
  bool scripted_ = false;
  std::string clipboard_;  // headless clipboard
  Color clear_color_ = Color::black();
};

}  // namespace vt
