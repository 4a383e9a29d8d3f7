// Shared layout helpers of the dialogs (see dialog_layout.h).
#include "game/ui/dialog_layout.h"

#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/core/const.h"
#include "game/core/i18n_text.h"
#include "game/ui/button_effect.h"

namespace dialog {

vt::Color Ink() { return Const::UNI_BLACK; }
vt::Color OnPrimary() { return vt::Color::white(); }

// A builder gets its host by reference in either case, so it never has to handle a null parent
// itself.
vt::GameObject& BuildUnder(vt::GameObject* parent, const std::function<vt::GameObject&(vt::GameObject&)>& build) {
  if (parent) return build(*parent);
  vt::GameObject& holder = vt::ui::NewElement("holder", nullptr);
  vt::GameObject& made = build(holder);
  // The tree leaves the holder before the holder is destroyed; in the other order it would go down
  // with it.
  made.SetParent(nullptr);
  vt::GameObject::Destroy(holder);
  return made;
}

vt::Label& AddTextLabel(vt::GameObject& parent, const char* key, const vt::ui::LabelDesc& desc) {
  vt::Label& label = vt::ui::AddLabel(parent, desc);
  label.gameObject().AddComponent<i18nText>(key);
  return label;
}

vt::Button& AddTextButton(vt::GameObject& parent, const char* key, const vt::ui::ButtonDesc& desc) {
  // desc is const, so the text is dropped from a copy; size and colour are still read from desc.
  vt::ui::ButtonDesc plain = desc;
  plain.text.clear();  // the caption is made here, with its key
  vt::Button& button = vt::ui::AddButton(parent, plain);
  vt::Label& caption = vt::ui::AddLabel(button.gameObject(),
                                        {.name = "lbl", .size = desc.textSize, .color = desc.textColor, .box = {-24, -8}});
  caption.setRaycastTarget(false);  // the button takes the tap
  caption.gameObject().AddComponent<i18nText>(key);
  // Added after the vt::Button because ButtonEffect::Awake looks for one on the same object. It
  // listens to onPress, so a caller may set onClick without losing the pulse.
  button.gameObject().AddComponent<ButtonEffect>();
  return button;
}

}  // namespace dialog
