// Textures upload on first use (art at once, when a renderer is open), and
// again whenever the renderer was re-created (a new generation of the device).
// Art lets its CPU copy go after each upload and reloads it only for the next.
//
// Depends on: sprite.h, engine/platform/gpu.h, engine/core/log.h.
#include "engine/render/sprite.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_set>

#include "engine/core/log.h"

namespace vt {
namespace {

// Textures are made and dropped on the main thread, but a sprite's last owner
// may let go of it anywhere, so the sum is atomic.
std::atomic<size_t>& HeldBytes() {
  static std::atomic<size_t> bytes{0};
  return bytes;
}

bool g_art_waits_for_first_draw = false;
float g_art_detail = 1;
// SetArtDetailExact's state: the scale the output asks for and how many calls
// in a row it has.
struct ExactDetail {
  bool on = false;
  bool taken = false;
  float pending = 0;
  int held = 0;
};
ExactDetail g_exact_detail;
uint64_t g_drawn_frames = 0;

// Every texture alive, for letting unused art go. Textures are made and used
// on the main thread, but the last owner of a sprite may drop it anywhere.
struct TextureRegistry {
  std::mutex mutex;
  std::unordered_set<Texture*> all;
};
TextureRegistry& textures_alive() {
  static TextureRegistry* r = new TextureRegistry();  // never destroyed: textures outlive statics
  return *r;
}

bool same_size(const Bitmap& image, ImageSize size) { return image.width == size.width && image.height == size.height; }

}  // namespace

std::shared_ptr<Texture> Texture::FromImage(Bitmap image, bool smooth) {
  std::shared_ptr<Texture> texture(new Texture());
  texture->smooth_ = smooth;
  texture->width_ = image.width;
  texture->height_ = image.height;
  texture->SetPixels(std::move(image));
  return texture;
}

std::shared_ptr<Texture> Texture::FromArt(ImageSize size, Bitmap pixels, Reload reload, bool smooth) {
  std::shared_ptr<Texture> texture = FromArtSize(size, std::move(reload), smooth);
  if (g_art_waits_for_first_draw && texture->reload_) return texture;  // the file brings the pixels back
  texture->SetPixels(std::move(pixels));
  texture->handle();  // uploads now and lets the pixels go, when a renderer is open
  // Loaded for a screen still to come (a loading screen fetches the next
  // one's pictures): it counts as drawn in the next frame, so letting go of
  // what the current screen hides does not take it.
  texture->last_drawn_ = g_drawn_frames + 1;
  return texture;
}

void Texture::SetArtWaitsForFirstDraw(bool on) { g_art_waits_for_first_draw = on; }
bool Texture::artWaitsForFirstDraw() { return g_art_waits_for_first_draw; }

std::shared_ptr<Texture> Texture::FromArtSize(ImageSize size, Reload reload, bool smooth) {
  std::shared_ptr<Texture> texture(new Texture());
  texture->smooth_ = smooth;
  texture->width_ = size.width;
  texture->height_ = size.height;
  texture->reload_ = std::move(reload);
  return texture;
}

void Texture::SetArtDetail(float outputPixelsPerUnit) {
  if (!(outputPixelsPerUnit > 0)) return;  // a minimised window reports nothing useful
  if (!g_exact_detail.on) {
    g_art_detail = std::clamp(std::ceil(outputPixelsPerUnit * 8) / 8, 0.25f, 1.0f);
    return;
  }
  ExactDetail& exact = g_exact_detail;
  float wanted = std::clamp(outputPixelsPerUnit, 0.25f, 1.0f);
  if (exact.taken && wanted == g_art_detail) {
    exact.pending = wanted;  // back where it was: nothing to hold for
    exact.held = 0;
    return;
  }
  if (wanted != exact.pending) {
    exact.pending = wanted;
    exact.held = 0;
  }
  if (!exact.taken || ++exact.held >= kExactDetailSettleFrames) {
    g_art_detail = wanted;
    exact.taken = true;
  }
}

void Texture::SetArtDetailExact(bool on) { g_exact_detail = ExactDetail{on}; }

float Texture::artDetail() { return g_art_detail; }

float Texture::artScaleFor(ImageSize size) {
  bool small = static_cast<int64_t>(size.width) * size.height <= kSmallArtPixels;
  return small ? 1.0f : g_art_detail;
}

Texture::Texture() {
  std::lock_guard<std::mutex> lock(textures_alive().mutex);
  textures_alive().all.insert(this);
}

Texture::~Texture() {
  {
    std::lock_guard<std::mutex> lock(textures_alive().mutex);
    textures_alive().all.erase(this);
  }
  SetPixels(Bitmap{});
  if (id_ && generation_ == gpu::generation()) gpu::DestroyTexture(id_);
}

void Texture::CountDrawnFrame() { ++g_drawn_frames; }
uint64_t Texture::drawnFrames() { return g_drawn_frames; }

size_t Texture::LetArtGoUnlessDrawnSince(uint64_t frame) {
  size_t bytes = 0;
  std::lock_guard<std::mutex> lock(textures_alive().mutex);
  for (Texture* t : textures_alive().all) {
    if (!t->reload_ || t->id_ == 0 || t->last_drawn_ >= frame) continue;
    if (t->generation_ == gpu::generation()) gpu::DestroyTexture(t->id_);
    t->id_ = 0;  // the next handle() reads the file again
    bytes += static_cast<size_t>(t->device_width_) * t->device_height_ * 4;
  }
  return bytes;
}

size_t Texture::cpuBytesHeld() { return HeldBytes().load(); }

void Texture::SetPixels(Bitmap image) {
  HeldBytes() -= image_.rgba.size();
  image_ = std::move(image);
  HeldBytes() += image_.rgba.size();
}

// Art's pixels come back from its file at the scale the output wants now.
bool Texture::FetchPixels() {
  const ImageSize own{width_, height_};
  const float scale = artScaleFor(own);
  Result<Bitmap> again = reload_(scale);
  if (!again || !same_size(*again, ScaledImageSize(own, scale))) {
    // Logged once: without pixels the texture draws as nothing from now on
    // (or stays as coarse as it was).
    log::error("render", again ? "the picture changed size on disk; it is not drawn again" : again.error());
    reload_ = nullptr;
    return false;
  }
  SetPixels(std::move(again).value());
  return true;
}

// Uploads the whole picture, fetching art's pixels again if they were let go.
bool Texture::Upload() {
  if (image_.empty() && reload_ && !FetchPixels()) return false;
  if (image_.empty()) return false;
  id_ = gpu::CreateTexture(image_.width, image_.height, image_.rgba.data(), smooth_);
  generation_ = gpu::generation();
  device_width_ = image_.width;
  device_height_ = image_.height;
  dirty_ = false;
  if (id_ && reload_) SetPixels(Bitmap{});
  return id_ != 0;
}

// Only art that went to the device smaller than itself can want more.
bool Texture::WantsFinerDetail() const {
  if (!reload_ || detail_settled_ || device_width_ >= width_) return false;
  return ScaledImageSize({width_, height_}, artScaleFor({width_, height_})).width > device_width_;
}

// The coarse texture stays until the finer one is ready, so a picture that
// cannot be read again, or a device that has no room for it, keeps drawing it
// as it was (and is not asked again).
void Texture::UploadFiner() {
  if (!FetchPixels()) return;
  const gpu::TextureId coarse = id_;
  const int coarse_width = device_width_, coarse_height = device_height_;
  if (Upload()) {
    gpu::DestroyTexture(coarse);
    return;
  }
  id_ = coarse;
  device_width_ = coarse_width;
  device_height_ = coarse_height;
  SetPixels(Bitmap{});
  detail_settled_ = true;
}

gpu::TextureId Texture::handle() {
  if (!gpu::available()) return 0;
  last_drawn_ = g_drawn_frames;
  if (id_ == 0 || generation_ != gpu::generation()) {
    id_ = 0;
    return Upload() ? id_ : 0;
  }
  if (WantsFinerDetail()) UploadFiner();
  if (dirty_) {
    // Only the band of rows written since the last upload goes to the device.
    gpu::UpdateTexture(id_, 0, dirty_top_, image_.width, dirty_bottom_ - dirty_top_, image_.pixel(0, dirty_top_),
                       image_.width * 4);
    dirty_ = false;
  }
  return id_;
}

void Texture::Write(int x, int y, int w, int h, const uint8_t* rgba) {
  if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > image_.width || y + h > image_.height) return;
  for (int row = 0; row < h; ++row)
    std::memcpy(image_.pixel(x, y + row), rgba + static_cast<size_t>(row) * w * 4, static_cast<size_t>(w) * 4);
  dirty_top_ = dirty_ ? std::min(dirty_top_, y) : y;
  dirty_bottom_ = dirty_ ? std::max(dirty_bottom_, y + h) : y + h;
  dirty_ = true;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string key) {
  auto sprite = std::make_shared<Sprite>();
  if (texture) sprite->pixels = Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  sprite->texture = std::move(texture);
  sprite->key = std::move(key);
  return sprite;
}

}  // namespace vt
