// Image drawing: plain colour, simple (optionally aspect-kept), 9-sliced and
// filled sprites, through the renderer.
//
// Depends on: graphic.h, engine/render/renderer.h, engine/render/sprite.h,
// engine/assets/assets.h (LoadSprite).
#include "engine/ui/graphic.h"

#include "engine/assets/assets.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace vt {

namespace {

// The renderer's corner order: top-left, top-right, bottom-right, bottom-left.
Quad ToQuad(const std::array<Vec2, 4>& c) { return Quad{{c[1], c[2], c[3], c[0]}}; }

FillDirection Direction(Image::FillMethod m, int origin) {
  if (m == Image::FillMethod::Horizontal) return origin == 0 ? FillDirection::LeftToRight : FillDirection::RightToLeft;
  return origin == 0 ? FillDirection::BottomToTop : FillDirection::TopToBottom;
}

// The part of box a plain-colour bar covers.
Rect FilledPart(Rect box, float amount, FillDirection d) {
  switch (d) {
    case FillDirection::LeftToRight: return {box.x, box.y, box.w * amount, box.h};
    case FillDirection::RightToLeft: return {box.x + box.w * (1 - amount), box.y, box.w * amount, box.h};
    case FillDirection::BottomToTop: return {box.x, box.y + box.h * (1 - amount), box.w, box.h * amount};
    case FillDirection::TopToBottom: return {box.x, box.y, box.w, box.h * amount};
  }
  return box;
}

// The largest rect of the sprite's proportions centred in box.
Rect FitAspect(Rect box, const Sprite& s) {
  if (s.pixels.w <= 0 || s.pixels.h <= 0 || box.w <= 0 || box.h <= 0) return box;
  float want = s.pixels.w / s.pixels.h;
  if (box.w / box.h > want) {
    float w = box.h * want;
    return {box.x + (box.w - w) * 0.5f, box.y, w, box.h};
  }
  float h = box.w / want;
  return {box.x, box.y + (box.h - h) * 0.5f, box.w, h};
}

}  // namespace

void Image::setSprite(const Sprite& s) { setSprite(std::make_shared<const Sprite>(s)); }

uint64_t Image::TakeLoadTicket() {
  static uint64_t last = 0;
  load_ticket_ = ++last;
  return load_ticket_;
}

void Image::FinishLoad(uint64_t ticket, std::shared_ptr<const Sprite> s) {
  if (ticket == 0 || ticket != load_ticket_) return;  // a newer request or picture came since
  load_ticket_ = 0;
  if (s) sprite_ = std::move(s);
}

void Image::SetNativeSize() {
  if (!sprite_ || sprite_->pixelsPerUnit <= 0) return;
  float k = 100.0f / sprite_->pixelsPerUnit;
  RectTransform& rt = rectTransform();
  rt.SetSizeWithCurrentAnchors(Axis::Horizontal, sprite_->pixels.w * k);
  rt.SetSizeWithCurrentAnchors(Axis::Vertical, sprite_->pixels.h * k);
}

Vec2 Image::preferredSize() { return rectTransform().size(); }

void Image::Draw(const DrawItem& item) {
  Color c = DrawColor(item);
  if (c.a <= 0) return;
  Renderer& r = Renderer::Instance();
  if (!sprite_ || !sprite_->texture) {
    if (type_ == Type::Filled) {
      r.DrawRect(FilledPart(item.box, fill_amount_, Direction(fill_method_, fill_origin_)), c);
    } else if (item.axisAligned) {
      r.DrawRect(item.box, c);
    } else {
      r.DrawQuad(ToQuad(item.corners), c);
    }
    return;
  }
  switch (type_) {
    case Type::Sliced: {
      float ppu = sprite_->pixelsPerUnit > 0 ? sprite_->pixelsPerUnit : 100;
      r.DrawSliced(*sprite_, item.box, c, border_scale_ * item.pixelScale * 100.0f / ppu);
      return;
    }
    case Type::Filled:
      r.DrawFilled(*sprite_, item.box, c, fill_amount_, Direction(fill_method_, fill_origin_));
      return;
    case Type::Simple:
      if (preserve_aspect_) {
        Rect fit = FitAspect(item.box, *sprite_);
        r.DrawSprite(*sprite_, fit.center(), fit.size(), item.rotation, c);
      } else {
        r.DrawSprite(*sprite_, ToQuad(item.corners), c);
      }
      return;
  }
}

namespace ui {

void LoadSprite(Image& image, std::string key, Image::Type type) {
  image.setType(type);
  ComponentRef<Image> target(&image);
  uint64_t ticket = image.TakeLoadTicket();
  // A sprite already loaded is set at once: a panel built from a template
  // whose pictures were loaded with it shows them from its first frame,
  // instead of one frame of bare plates.
  if (std::shared_ptr<Sprite> cached = Assets::GetSprite(key)) {
    image.FinishLoad(ticket, std::move(cached));
    return;
  }
  Assets::LoadSprite(key, [target, ticket](std::shared_ptr<Sprite> sprite) {
    if (Image* img = target.get()) img->FinishLoad(ticket, std::move(sprite));
  });
}

}  // namespace ui
}  // namespace vt
