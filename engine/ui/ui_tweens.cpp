// UI property tweens, built on the generic getter/setter tweens.
//
// Depends on: ui_tweens.h, rect_transform.h, graphic.h, canvas.h.
#include "engine/ui/ui_tweens.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace vt {

// The getters and setters hold plain pointers: the tween is bound to the
// element's object, so it dies before the component does.

Tween DOAnchorPos(RectTransform& rt, Vec2 end, float duration) {
  RectTransform* p = &rt;
  return Tween::To([p] { return p->anchoredPosition(); }, [p](Vec2 v) { p->setAnchoredPosition(v); }, end, duration)
      .SetTarget(&rt.gameObject());
}

Tween DOAnchorPosX(RectTransform& rt, float end, float duration) {
  RectTransform* p = &rt;
  return Tween::To([p] { return p->anchoredPosition().x; }, [p](float x) { p->setAnchoredX(x); }, end, duration)
      .SetTarget(&rt.gameObject());
}

Tween DOAnchorPosY(RectTransform& rt, float end, float duration) {
  RectTransform* p = &rt;
  return Tween::To([p] { return p->anchoredPosition().y; }, [p](float y) { p->setAnchoredY(y); }, end, duration)
      .SetTarget(&rt.gameObject());
}

Tween DOSizeDelta(RectTransform& rt, Vec2 end, float duration) {
  return BoundTween(rt, &RectTransform::sizeDelta, &RectTransform::setSizeDelta, end, duration);
}

Tween DOColor(Graphic& g, Color end, float duration) {
  return BoundTween(g, &Graphic::color, &Graphic::setColor, end, duration);
}

Tween DOFade(Graphic& g, float alpha, float duration) {
  return BoundTween(g, &Graphic::alpha, &Graphic::setAlpha, alpha, duration);
}

Tween DOFade(CanvasGroup& group, float alpha, float duration) {
  return BoundTween(group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, alpha, duration);
}

Tween DOFillAmount(Image& image, float end, float duration) {
  return BoundTween(image, &Image::fillAmount, &Image::setFillAmount, end, duration);
}

}  // namespace vt
