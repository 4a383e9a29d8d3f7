/*
 * Takes a set of templates through registration, a check of their declared assets and a build
 * without a parent, starting from and returning to an empty world and template registry.
 */
#include "game/ui/template_check_fixture.h"

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "engine/time/frame.h"
#include "engine/ui/rect_transform.h"

namespace vt::testing {

void ExpectTemplatesComplete(const std::function<void()>& registerAll, const std::vector<std::string>& keys) {
  World::Reset();
  Templates::Clear();
  Assets::SetDataFolder(VT_DATA_DIR);
  registerAll();
  // Serves as the parent for the declaration check, while the build further down passes none.
  GameObject& screen = ui::NewElement("screen", nullptr);
  for (const std::string& key : keys) {
    // Names the template in a failure, since the same checks run for several keys.
    SCOPED_TRACE(key);
    ASSERT_TRUE(Templates::Has(key));
    EXPECT_EQ(Templates::UndeclaredAssets(key, screen), std::vector<std::string>{});
    EXPECT_FALSE(Templates::RequestedAssets(key).empty()) << "a builder that loads nothing is not being watched";
    GameObject* alone = GameObject::Instantiate(key, nullptr);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->parent(), nullptr);
    EXPECT_EQ(alone->name(), key);
  }
  Frame::Step();
  Templates::Clear();
  World::Reset();
  Assets::Clear();
  Assets::SetDataFolder("");
}

}  // namespace vt::testing
