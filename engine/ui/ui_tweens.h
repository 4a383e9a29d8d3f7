// Tweens of UI properties: anchored position, size delta, colour and opacity
// of graphics and canvas groups, fill amount of bars.
//
// Every helper binds its tween to the element's object (SetTarget), so
// vt::Tweens::Kill(&obj, complete) stops all of an element's animations,
// whatever property they drive, and the tween dies with the object.
//
//   vt::DOAnchorPosY(rt, -221, 0.4f).SetEase(vt::Ease::OutBack);
//   vt::DOAnchorPosX(rt, -2, 0.1f).SetRelative().SetLoops(-1, vt::LoopType::Yoyo);
//   vt::DOFade(group, 1, 0.3f);
//
// Depends on: engine/tween/tween.h, rect_transform.h, graphic.h, canvas.h.
#pragma once

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace vt {

class RectTransform;
class Graphic;
class Image;
class CanvasGroup;

Tween DOAnchorPos(RectTransform& rt, Vec2 end, float duration);
Tween DOAnchorPosX(RectTransform& rt, float end, float duration);
Tween DOAnchorPosY(RectTransform& rt, float end, float duration);
Tween DOSizeDelta(RectTransform& rt, Vec2 end, float duration);
Tween DOColor(Graphic& g, Color end, float duration);
Tween DOFade(Graphic& g, float alpha, float duration);
Tween DOFade(CanvasGroup& group, float alpha, float duration);
Tween DOFillAmount(Image& image, float end, float duration);

}  // namespace vt
