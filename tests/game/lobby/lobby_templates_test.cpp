// The lobby's templates declare each asset their builders ask for, so loading
// a template first makes its tree complete on arrival, and build as well on
// their own as under a parent (the flow makes the background as a root).
#include "game/lobby/lobby_templates.h"

#include <gtest/gtest.h>

#include "game/ui/dialog_templates.h"
#include "game/ui/template_check_fixture.h"

namespace {

TEST(LobbyTemplates, EachDeclaresWhatItsBuilderLoads) {
  vt::testing::ExpectTemplatesComplete(
      [] {
        RegisterDialogTemplates();  // the settings page is made of the shared switches
        RegisterLobbyTemplates();
      },
      {"UIPanelLobby", "MapBG"});
}

}  // namespace
