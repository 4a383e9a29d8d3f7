// Textures keep their pixels on the CPU and upload on first use, and again
// whenever the renderer was re-created (a new generation of the device).
//
// Depends on: sprite.h, engine/platform/gpu.h.
#include "engine/render/sprite.h"

#include <algorithm>
#include <cstring>

namespace vt {

std::shared_ptr<Texture> Texture::FromImage(Bitmap image, bool smooth) {
  std::shared_ptr<Texture> texture(new Texture());
  texture->image_ = std::move(image);
  texture->smooth_ = smooth;
  return texture;
}

Texture::~Texture() {
  if (id_ && generation_ == gpu::generation()) gpu::DestroyTexture(id_);
}

gpu::TextureId Texture::handle() {
  if (!gpu::available() || image_.empty()) return 0;
  if (id_ == 0 || generation_ != gpu::generation()) {
    id_ = gpu::CreateTexture(image_.width, image_.height, image_.rgba.data(), smooth_);
    generation_ = gpu::generation();
    dirty_ = false;
  } else if (dirty_) {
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
