// Registration of the shared dialogs' templates (see dialog_templates.h).
#include "game/ui/dialog_templates.h"

#include "game/services/ui_panel_ad_ensure.h"
#include "game/services/ui_panel_warning.h"
#include "game/ui/item_setting.h"
#include "game/ui/popup_upper_tips.h"
#include "game/ui/ui_panel_setting.h"

void RegisterDialogTemplates() {
  // The switch first: the settings panel builds its rows from it.
  RegisterItemSettingTemplate();
  RegisterUIPanelSettingTemplate();
  RegisterUIPanelWarningTemplate();
  RegisterUIPanelAdEnsureTemplate();
  RegisterPopupUpperTipsTemplate();
}
