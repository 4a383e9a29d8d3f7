// The element builders (see build.h for the placement rules).
//
// Depends on: build.h, rect_transform.h, graphic.h, label.h, selectable.h,
// canvas.h, layout.h, scroll_rect.h.
#include "engine/ui/build.h"

#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"

namespace vt::ui {

void Place(GameObject& obj, Anchors anchor, Vec2 pivot, Vec2 box, Vec2 pos) {
  RectTransform& rt = RectOf(obj);
  if (pivot == kPivotAtAnchor) pivot = lerp(anchor.min, anchor.max, 0.5f);
  rt.setAnchors(anchor.min, anchor.max);
  rt.setPivot(pivot);
  rt.setSizeDelta(box);
  rt.setAnchoredPosition(pos);
}

GameObject& AddElement(GameObject& parent, const ElementDesc& d) {
  GameObject& obj = NewElement(d.name, &parent);
  Place(obj, d.anchor, d.pivot, d.box, d.pos);
  return obj;
}

Image& AddImage(GameObject& parent, const ImageDesc& d) {
  GameObject& obj = AddElement(parent, {.name = d.name, .anchor = d.anchor, .pivot = d.pivot, .box = d.box, .pos = d.pos});
  Image& image = obj.AddComponent<Image>();
  image.setColor(d.color);
  image.setType(d.type);
  image.setRaycastTarget(d.raycast);
  image.setPreserveAspect(d.preserveAspect);
  if (!d.sprite.empty()) LoadSprite(image, d.sprite, d.type);
  return image;
}

Label& AddLabel(GameObject& parent, const LabelDesc& d) {
  GameObject& obj = AddElement(parent, {.name = d.name, .anchor = d.anchor, .pivot = d.pivot, .box = d.box, .pos = d.pos});
  Label& label = obj.AddComponent<Label>();
  label.setText(d.text);
  label.setFontSize(d.size);
  label.setColor(d.color);
  label.setAlignment(d.halign, d.valign);
  label.setWrap(d.wrap);
  return label;
}

Button& AddButton(GameObject& parent, const ButtonDesc& d) {
  Image& image = AddImage(parent, {.name = d.name, .sprite = d.sprite, .type = d.type, .anchor = d.anchor,
                                   .pivot = d.pivot, .box = d.box, .pos = d.pos});
  GameObject& obj = image.gameObject();
  Button& button = obj.AddComponent<Button>();
  // Only the states with their own picture need loading; the normal picture
  // is the image's own sprite, so it is not asked for twice.
  if (!d.pressedSprite.empty() || !d.disabledSprite.empty())
    LoadStateSprites(button, d.sprite, d.pressedSprite, d.disabledSprite);
  if (!d.text.empty())
    AddLabel(obj, {.text = d.text, .size = d.textSize, .color = d.textColor, .box = {-16, -8}});
  return button;
}

GameObject& AddPanel(GameObject& parent, const PanelDesc& d) {
  GameObject& panel = AddElement(parent, {.name = d.name});
  panel.AddComponent<Canvas>().setSortingOrder(d.sortingOrder);
  panel.AddComponent<GraphicRaycaster>();
  // The mask covers the whole panel, which covers its parent: give the panel
  // a parent that covers the screen and nothing behind it takes a tap.
  Image& mask = AddImage(panel, {.name = "img_mask", .color = d.maskColor});
  // The mask's button is switched off during a pop-out; it keeps its colour
  // then, so the fade is not darkened by the disabled tint.
  Button& maskButton = mask.gameObject().AddComponent<Button>();
  maskButton.tints().pressed = Color::white();
  maskButton.tints().disabled = Color::white();
  GameObject& root = AddElement(panel, {.name = "tran_root", .anchor = d.anchor, .pivot = d.pivot, .box = d.box, .pos = d.pos});
  if (!d.sprite.empty()) {
    Image& background = root.AddComponent<Image>();
    LoadSprite(background, d.sprite, Image::Type::Sliced);
  }
  return panel;
}

GameObject& AddScrollList(GameObject& parent, const ScrollListDesc& d) {
  Image& view = AddImage(parent, {.name = d.name, .sprite = d.sprite, .color = d.sprite.empty() ? Color::clear() : Color::white(),
                                  .anchor = d.anchor, .pivot = d.pivot, .box = d.box, .pos = d.pos});
  ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
  GameObject& viewport = AddElement(view.gameObject(), {.name = "viewport", .box = {-2 * d.inset, -2 * d.inset}});
  viewport.AddComponent<RectMask>();
  GameObject& content = AddElement(viewport, {.name = "content", .anchor = kStretchTop});
  auto& column = content.AddComponent<VerticalLayoutGroup>();
  column.spacing = d.spacing;
  column.controlChildWidth = true;
  content.AddComponent<ContentSizeFitter>();
  scroll.content = &RectOf(content);
  scroll.viewport = &RectOf(viewport);
  return content;
}

}  // namespace vt::ui
