// Binding a panel's fields to the tree its template built, by path:
//
//   lbl_title = ui::Bind<Label>(gameObject(), "tran_root/lbl_title");
//   if (auto* l = lbl_title.get()) l->setText(...);
//   lbl_title->setText(...);   // when the field is sure to be there
//
// A field kept across frames must not be a raw pointer (the element may be
// destroyed by a rebuild), so Bind answers a Ref: a weak reference that finds
// nothing once its object is gone.
//
// A path that names nothing, or an object without the component asked for, is
// a fault of the layout: Bind logs one error naming the root (the panel) and
// the path, and answers an empty Ref. Reaching through an empty Ref with -> or
// * is a programming fault and aborts with the same message, like reading the
// value of a failed Result; test with get() or bool where the field may be
// missing on purpose. vt::ui::Panel refuses to open a panel whose bindings
// failed, so its handlers never reach an empty field.
//
// Depends on: engine/scene/game_object.h, engine/core/log.h.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace vt::ui {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T& component, std::string where) : object_(&component.gameObject()), component_(&component), where_(std::move(where)) {}

  // The component while its object lives, else nullptr.
  T* get() const { return object_.get() ? component_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }
  GameObject* gameObject() const { return object_.get(); }

 private:
  T& Checked() const {
    if (T* c = get()) return *c;
    log::error("ui", "reached through an empty field: " + (where_.empty() ? std::string("(never bound)") : where_));
    std::abort();
  }

  // Components are never removed from a live object, so the pointer is good
  // for as long as the object is.
  ObjectRef object_;
  T* component_ = nullptr;
  std::string where_;
};

namespace detail {
// "UIPanelBag: tran_root/lbl_title" for messages.
std::string BindPlace(const GameObject& root, std::string_view path);
void ReportBindMiss(const std::string& message);
// "vt::Label" rather than the compiler's mangled name.
std::string TypeName(const std::type_info& type);
}  // namespace detail

// The object at path below root (an empty path: root itself), or nullptr with
// one logged error naming root and path.
GameObject* BindObject(GameObject& root, std::string_view path);
// The same object kept in field (left as it was when the path is missing).
void BindObject(ObjectRef& field, GameObject& root, std::string_view path);
// Shows or hides the object field holds, when it still exists.
void SetShown(const ObjectRef& field, bool shown);

// The T on the object at path below root; an empty Ref (and one logged error)
// when the path or the component is missing. T = GameObject is not allowed:
// keep an ObjectRef from BindObject for that.
template <class T>
Ref<T> Bind(GameObject& root, std::string_view path) {
  static_assert(std::is_base_of_v<Component, T>, "bind components; keep an ObjectRef from BindObject for objects");
  GameObject* obj = BindObject(root, path);
  if (!obj) return {};
  std::string where = detail::BindPlace(root, path);
  T* component = obj->GetComponent<T>();
  if (!component) {
    detail::ReportBindMiss(where + " has no " + detail::TypeName(typeid(T)));
    return {};
  }
  return Ref<T>(*component, std::move(where));
}

}  // namespace vt::ui
