// Every template of the shared dialogs declares each asset its builder asks
// for, so loading the template first makes its tree complete on arrival,
// and builds as well on its own as under a parent.
#include "game/ui/dialog_templates.h"

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "engine/time/frame.h"
#include "engine/ui/rect_transform.h"

namespace {

TEST(DialogTemplates, EachDeclaresWhatItsBuilderLoads) {
  vt::World::Reset();
  vt::Templates::Clear();
  vt::Assets::SetDataFolder(VT_DATA_DIR);
  RegisterDialogTemplates();
  EXPECT_EQ(vt::Templates::Keys(), (std::vector<std::string>{"ItemSetting", "UIPanelAdEnsure", "UIPanelSetting",
                                                             "UIPanelWarning", "popup_upper_tips"}));
  vt::GameObject& screen = vt::ui::NewElement("screen", nullptr);
  for (const std::string& key : vt::Templates::Keys()) {
    SCOPED_TRACE(key);
    EXPECT_EQ(vt::Templates::UndeclaredAssets(key, screen), std::vector<std::string>{});
    EXPECT_FALSE(vt::Templates::RequestedAssets(key).empty()) << "a builder that loads nothing is not being watched";
    // The panel manager may make a panel as a root and place it itself.
    vt::GameObject* alone = vt::GameObject::Instantiate(key, nullptr);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->parent(), nullptr);
    EXPECT_EQ(alone->name(), key);
  }
  vt::Frame::Step();
  vt::Templates::Clear();
  vt::World::Reset();
  vt::Assets::Clear();
  vt::Assets::SetDataFolder("");
}

}  // namespace
