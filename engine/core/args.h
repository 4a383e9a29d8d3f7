// Untyped argument arrays: what events and panels pass around. Integers and
// enumeration values travel boxed in std::any; object references as pointers.
//
// Depends on: the standard library only.
#pragma once

#include <any>
#include <vector>

namespace vt {

using Args = std::vector<std::any>;

// One shared empty array for events and calls that carry no payload.
inline const Args& NoArgs() {
  static const Args empty;
  return empty;
}

}  // namespace vt
