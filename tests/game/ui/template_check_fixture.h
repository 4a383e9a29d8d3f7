// The check every game template must pass: it declares each asset its builder
// asks for (so loading the template first makes its tree complete on arrival),
// its builder is watched at all, and it builds as well as a root (the panel
// manager and the flow make templates as roots and place them themselves).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vt::testing {

// Registers the templates with `registerAll` on a fresh world and checks each
// key; afterwards the world, the templates and the asset cache are cleared.
void ExpectTemplatesComplete(const std::function<void()>& registerAll, const std::vector<std::string>& keys);

}  // namespace vt::testing
