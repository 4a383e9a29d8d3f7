// The app runner: opens the platform, wires every engine module into the frame
// phases, and drives frames — from the real clock in a window, or one fixed step
// at a time headless (the scripted driver and tests).
//
// Headless frames skip drawing unless a picture is asked for (RenderNow), so a
// scripted run goes as fast as the CPU allows.
//
// Depends on: engine/platform, engine/time/frame.h, engine/ui, engine/camera,
// engine/physics, engine/render, engine/assets, engine/core/random.h.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/platform.h"

namespace vt {

struct AppConfig {
  bool headless = false;
  int windowWidth = 540;
  int windowHeight = 960;
  std::string dataFolder;      // read-only cooked data; empty: found beside the executable
  std::string writableFolder;  // saves; empty: the platform's per-user folder
  std::vector<std::string> locales;  // empty: the system's
  double fixedStep = 1.0 / 60.0;
  std::optional<uint64_t> seed;  // none: seeded from the monotonic clock
  std::optional<int> today;      // day of the month the game sees; none: the local date
  RendererChoice renderer = RendererChoice::Auto;  // a window's; see renderer_choice.h
};

class App {
 public:
  // Opens the platform and wires the phases. False when no window (or offscreen
  // surface) could be made; the reason is in the log.
  static bool Init(const AppConfig& config);
  static void Shutdown();

  // Real play: frames at the measured frame time until the platform asks to
  // quit or `keepGoing` answers false. Returns the process exit code.
  static int RunWindowed(const std::function<bool()>& keepGoing = {});

  // Headless: one frame of the fixed step.
  static void Step();
  // Draws the current state into the screen surface and presents it, so that
  // Platform::SavePNG takes it. Headless frames do not draw otherwise.
  static void RenderNow();

  // Passes drawn each frame after the world and before the UI, in the order
  // given (an overlay of the game's own, a debug view).
  static void AddRenderPass(std::function<void()> pass);

  // The day of the month the game sees: --today, or the local date.
  static int Today();

  static const AppConfig& config();
};

}  // namespace vt
