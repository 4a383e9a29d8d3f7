// The bag's, the game-over and the win panels' templates declare each asset
// their builders ask for, so loading a template first makes its tree
// complete on arrival, and they build as roots as the panel manager makes them.
#include "game/town/end_panel_templates.h"

#include <gtest/gtest.h>

#include "game/ui/template_check_fixture.h"

namespace {

TEST(BagAndEndPanelTemplates, EachDeclaresWhatItsBuilderLoads) {
  vt::testing::ExpectTemplatesComplete(RegisterBagAndEndPanelTemplates,
                                       {"UIPanelBag", "BagItem", "UIPanelGameOver", "UIPanelWin"});
}

}  // namespace
