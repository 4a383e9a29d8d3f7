// The lobby's templates declare each asset their builders ask for, so loading
// a template first makes its tree complete on arrival, and build as well on
// their own as under a parent (the flow makes the background as a root).
#include "game/lobby/lobby_templates.h"

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "engine/time/frame.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/dialog_templates.h"

namespace {

TEST(LobbyTemplates, EachDeclaresWhatItsBuilderLoads) {
  vt::World::Reset();
  vt::Templates::Clear();
  vt::Assets::SetDataFolder(VT_DATA_DIR);
  RegisterDialogTemplates();  // the settings page is made of the shared switches
  RegisterLobbyTemplates();
  vt::GameObject& screen = vt::ui::NewElement("screen", nullptr);
  for (const char* key : {"UIPanelLobby", "MapBG"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(vt::Templates::Has(key));
    EXPECT_EQ(vt::Templates::UndeclaredAssets(key, screen), std::vector<std::string>{});
    EXPECT_FALSE(vt::Templates::RequestedAssets(key).empty()) << "a builder that loads nothing is not being watched";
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
