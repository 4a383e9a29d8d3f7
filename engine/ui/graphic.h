// Graphic: the base of everything a canvas draws and the pointer can hit;
// Image (a sprite or a plain colour, sliced or filled); DragCatcher (an
// invisible full-screen target that hands clicks and drags to callbacks).
//
// Colours: color() is the element's own colour (tweens and game code set it);
// a separate tint set by buttons and toggles for their pressed and disabled
// states multiplies it at draw time, so neither overwrites the other. Canvas
// group opacity multiplies on top.
//
// Depends on: rect_transform.h, pointer_events.h, engine/scene/game_object.h.
// Drawing (in the .cpp) goes through engine/render/renderer.h.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace vt {

struct Sprite;

// Where and how a graphic is drawn this frame, worked out by the render pass.
struct DrawItem {
  std::array<Vec2, 4> corners;  // output pixels: lower-left, upper-left, upper-right, lower-right of the rect
  Rect box;                     // axis-aligned pixel box around them (x, y top-left, y down)
  float rotation = 0;           // degrees, counter-clockwise on screen
  float opacity = 1;            // canvas group alphas multiplied together
  float pixelScale = 1;         // output pixels per local unit of the element
  bool axisAligned = true;      // no rotation: box is exact
};

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  void setAlpha(float a) { color_.a = a; }
  // The pressed or disabled tint of a button or toggle; white when untouched.
  Color tint() const { return tint_; }
  void setTint(Color c) { tint_ = c; }

  bool raycastTarget() const { return raycast_target_; }
  void setRaycastTarget(bool on) { raycast_target_ = on; }
  // False for catchers that sit below the panels: a press on them does not
  // count as "over the UI" for gameplay code.
  virtual bool countsAsUI() const { return true; }

  RectTransform& rectTransform() { return ui::RectOf(gameObject()); }
  // Hit test in canvas units.
  virtual bool Raycast(Vec2 canvasPoint) { return rectTransform().ContainsCanvasPoint(canvasPoint); }
  // Draws through the renderer; the default draws nothing.
  virtual void Draw(const DrawItem& item) { (void)item; }
  // Size the element would like for layout groups and content fitters (the
  // current size unless overridden).
  virtual Vec2 preferredSize() { return rectTransform().size(); }

 protected:
  Color DrawColor(const DrawItem& item) const {
    Color c = color_ * tint_;
    c.a *= item.opacity;
    return c;
  }

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
  bool raycast_target_ = true;
};

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical };

  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  // Nullptr shows the plain colour. Setting a picture outdates any load by
  // key still on its way (ui::LoadSprite): the newest request wins.
  void setSprite(std::shared_ptr<const Sprite> s) {
    sprite_ = std::move(s);
    load_ticket_ = 0;
  }
  void setSprite(const Sprite& s);

  Type type() const { return type_; }
  void setType(Type t) { type_ = t; }
  // Filled bars: the share shown, 0..1, from the fill origin.
  float fillAmount() const { return fill_amount_; }
  void setFillAmount(float f) { fill_amount_ = clamp01(f); }
  FillMethod fillMethod() const { return fill_method_; }
  void setFillMethod(FillMethod m) { fill_method_ = m; }
  // 0: fills from the left (or bottom); 1: from the right (or top).
  int fillOrigin() const { return fill_origin_; }
  void setFillOrigin(int o) { fill_origin_ = o; }
  // Simple sprites keep their proportions inside the rect, centred.
  bool preserveAspect() const { return preserve_aspect_; }
  void setPreserveAspect(bool on) { preserve_aspect_ = on; }
  // Sliced sprites: how large the borders are drawn, in canvas units per sprite pixel.
  float borderScale() const { return border_scale_; }
  void setBorderScale(float s) { border_scale_ = s; }

  // Resizes the element to the sprite's size at 100 pixels per unit.
  void SetNativeSize();
  Vec2 preferredSize() override;
  void Draw(const DrawItem& item) override;

  // For ui::LoadSprite: a ticket for a load by key, and the arrival of that
  // load, which sets the picture only if no newer request came since.
  uint64_t TakeLoadTicket();
  void FinishLoad(uint64_t ticket, std::shared_ptr<const Sprite> s);

 private:
  std::shared_ptr<const Sprite> sprite_;
  uint64_t load_ticket_ = 0;  // the load by key the picture waits for; 0: none
  Type type_ = Type::Simple;
  float fill_amount_ = 1;
  FillMethod fill_method_ = FillMethod::Horizontal;
  int fill_origin_ = 0;
  bool preserve_aspect_ = false;
  float border_scale_ = 1;
};

// An invisible target that takes the pointer where no panel does: put it
// full-screen on a canvas below the panels. The town map drags its camera
// from onDrag and picks world objects from onClick with its own ray cast.
class DragCatcher : public Graphic, public PointerDownHandler, public PointerClickHandler, public DragHandler {
 public:
  std::function<void(const PointerEvent&)> onDown;
  std::function<void(const PointerEvent&)> onClick;
  std::function<void(const PointerEvent&)> onBeginDrag;
  std::function<void(const PointerEvent&)> onDrag;
  std::function<void(const PointerEvent&)> onEndDrag;

  bool countsAsUI() const override { return false; }
  void OnPointerDown(const PointerEvent& e) override { if (onDown) onDown(e); }
  void OnPointerClick(const PointerEvent& e) override { if (onClick) onClick(e); }
  void OnBeginDrag(const PointerEvent& e) override { if (onBeginDrag) onBeginDrag(e); }
  void OnDrag(const PointerEvent& e) override { if (onDrag) onDrag(e); }
  void OnEndDrag(const PointerEvent& e) override { if (onEndDrag) onEndDrag(e); }
};

namespace ui {

// Loads the sprite under key and puts it on the image when it arrives (a later
// frame; at once when it is already loaded). Loads finish in any order (a cached picture arrives before one still
// decoding), so only the newest request for an image, or a picture set since,
// shows. An image destroyed meanwhile is left alone; a missing key keeps what
// the image shows (the loader logs it).
void LoadSprite(Image& image, std::string key, Image::Type type = Image::Type::Simple);

}  // namespace ui
}  // namespace vt
