// Every template of the shared dialogs declares each asset its builder asks
// for, so loading the template first makes its tree complete on arrival,
// and builds as well on its own as under a parent.
#include "game/ui/dialog_templates.h"

#include <gtest/gtest.h>

#include "engine/scene/templates.h"
#include "game/ui/template_check_fixture.h"

namespace {

TEST(DialogTemplates, EachDeclaresWhatItsBuilderLoads) {
  const std::vector<std::string> keys = {"ItemSetting", "UIPanelAdEnsure", "UIPanelSetting", "UIPanelWarning",
                                         "popup_upper_tips"};
  vt::testing::ExpectTemplatesComplete(
      [&keys] {
        RegisterDialogTemplates();
        // Nothing more and nothing less than the shared dialogs.
        EXPECT_EQ(vt::Templates::Keys(), keys);
      },
      keys);
}

}  // namespace
