// The renderer choice. See renderer_choice.h.
//
// Depends on: renderer_choice.h.
#include "engine/platform/renderer_choice.h"

#include <cstdlib>
#include <filesystem>

namespace vt {
namespace {

// An unset variable reads as empty, because a std::string cannot be built from a null pointer.
std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool any_gpu_node() {
  std::error_code ec;
  if (std::filesystem::exists("/dev/nvidia0", ec)) return true;
  // With the error code passed in, a missing /dev/dri yields an empty range instead of an
  // exception, and the answer is false.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with("renderD") || name.starts_with("card")) return true;
  }
  return false;
}

bool says_yes(const std::string& value) { return value == "1" || value == "true" || value == "yes"; }

}  // namespace

// Elsewhere desktopLinux stays false, which makes SoftwareReason answer empty before it looks at
// the other facts.
GraphicsFacts ReadGraphicsFacts() {
  GraphicsFacts facts;
#if defined(__linux__) && !defined(__ANDROID__)
  facts.desktopLinux = true;
  facts.gpuDeviceSeen = any_gpu_node();
  facts.libglAlwaysSoftware = env("LIBGL_ALWAYS_SOFTWARE");
  facts.galliumDriver = env("GALLIUM_DRIVER");
#endif
  return facts;
}

std::string SoftwareReason(const GraphicsFacts& facts) {
  if (!facts.desktopLinux) return "";
  // Mesa's switches are tested before the device node, so LIBGL_ALWAYS_SOFTWARE=1 gives a reason
  // even when a GPU was seen.
  if (says_yes(facts.libglAlwaysSoftware)) return "LIBGL_ALWAYS_SOFTWARE is set";
  if (facts.galliumDriver == "llvmpipe" || facts.galliumDriver == "softpipe")
    return "GALLIUM_DRIVER is " + facts.galliumDriver;
  if (!facts.gpuDeviceSeen) return "no GPU device in /dev/dri, OpenGL would be a software rasteriser";
  return "";
}

// The match is exact and case-sensitive: "GPU" or an empty text gives none, which the caller can
// tell apart from Auto.
std::optional<RendererChoice> ParseRendererChoice(std::string_view text) {
  if (text == "auto") return RendererChoice::Auto;
  if (text == "gpu") return RendererChoice::Gpu;
  if (text == "software") return RendererChoice::Software;
  return std::nullopt;
}

}  // namespace vt
