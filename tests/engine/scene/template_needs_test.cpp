// Every registered template declares each asset its builder asks for, so
// loading the template first really makes its tree complete on arrival.
// Registration functions of new templates belong in the list below.
#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/sandbox/sandbox_panel.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "engine/time/frame.h"
#include "engine/ui/rect_transform.h"

namespace vt {
namespace {

TEST(RegisteredTemplates, EveryRegisteredTemplateDeclaresWhatItsBuilderLoads) {
  World::Reset();
  Templates::Clear();
  Assets::SetDataFolder(VT_DATA_DIR);
  sandbox::RegisterPanelTemplates();
  ASSERT_FALSE(Templates::Keys().empty());

  GameObject& screen = ui::NewElement("screen", nullptr);
  for (const std::string& key : Templates::Keys()) {
    SCOPED_TRACE(key);
    EXPECT_EQ(Templates::UndeclaredAssets(key, screen), std::vector<std::string>{});
    EXPECT_FALSE(Templates::RequestedAssets(key).empty()) << "a builder that loads nothing is not being watched";
  }
  Frame::Step();
  Templates::Clear();
  World::Reset();
  Assets::Clear();
  Assets::SetDataFolder("");
}

}  // namespace
}  // namespace vt
