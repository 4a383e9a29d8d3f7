// Every template of the shared dialogs declares each asset its builder asks
// for, so loading the template first makes its tree complete on arrival.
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
  }
  vt::Frame::Step();
  vt::Templates::Clear();
  vt::World::Reset();
  vt::Assets::Clear();
  vt::Assets::SetDataFolder("");
}

}  // namespace
