// Which renderer a window draws with when the player leaves it to the game.
//
// A phone, or a desktop with a graphics card, draws with its GPU. A desktop
// whose OpenGL can only be Mesa's software rasteriser (a virtual machine, a
// remote session, a system without a graphics driver) draws better with
// SDL's own software renderer: the rasteriser compiles its shaders with LLVM,
// which costs some 50 MB of memory, most of a second of CPU a second across
// its threads, and a slower first frame, all to draw the same 2D frames SDL
// blits directly.
//
// The choice is made from what the system shows before any OpenGL is loaded
// (loading it is the cost): a GPU device node, and Mesa's own switches.
//
// Depends on: platform.h (RendererChoice). No SDL.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/platform.h"

namespace vt {

struct GraphicsFacts {
  // Linux outside Android: the one place Mesa stands in when there is no GPU.
  bool desktopLinux = false;
  // A render or card node under /dev/dri, or /dev/nvidia0.
  bool gpuDeviceSeen = false;
  std::string libglAlwaysSoftware;  // Mesa's LIBGL_ALWAYS_SOFTWARE
  std::string galliumDriver;        // Mesa's GALLIUM_DRIVER
};

GraphicsFacts ReadGraphicsFacts();

// Why Auto draws in software here (for the log), or empty when it takes the GPU.
std::string SoftwareReason(const GraphicsFacts& facts);

// "auto", "gpu" or "software"; none for anything else.
std::optional<RendererChoice> ParseRendererChoice(std::string_view text);

}  // namespace vt
