// Binding by path: the lookups and the one-line reports of a miss.
//
// Depends on: bind.h, engine/scene/game_object.h, engine/core/log.h.
#include "engine/ui/bind.h"

#include <memory>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

namespace vt::ui {
namespace detail {

// An empty path means root itself, so a root named "Bag" gives "Bag: (itself)".
std::string BindPlace(const GameObject& root, std::string_view path) {
  return root.name() + ": " + (path.empty() ? std::string("(itself)") : std::string(path));
}

void ReportBindMiss(const std::string& message) { log::error("ui", "cannot bind " + message); }

std::string TypeName(const std::type_info& type) {
#if __has_include(<cxxabi.h>)
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so the deleter must be std::free; delete
  // would be undefined behaviour.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                  std::free);
  // The text is copied into the returned string before the buffer is freed.
  if (status == 0 && readable) return readable.get();
#endif
  return type.name();
}

}  // namespace detail

GameObject* BindObject(GameObject& root, std::string_view path) {
  GameObject* obj = root.Find(path);
  // An object already marked destroyed counts as a miss and is reported like a wrong path.
  if (obj && !obj->destroyed()) return obj;
  detail::ReportBindMiss(detail::BindPlace(root, path) + " names nothing");
  return nullptr;
}

void BindObject(ObjectRef& field, GameObject& root, std::string_view path) {
  if (GameObject* obj = BindObject(root, path)) field = obj;
}

void SetShown(const ObjectRef& field, bool shown) {
  // An empty or expired field is skipped silently, with no error logged.
  if (GameObject* obj = field.get()) obj->SetActive(shown);
}

}  // namespace vt::ui
