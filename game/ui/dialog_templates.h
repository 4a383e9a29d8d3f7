// The templates of the shared dialogs and effects, registered together:
// "ItemSetting" (one settings switch), "UIPanelSetting", "UIPanelWarning",
// "UIPanelAdEnsure" and "popup_upper_tips". Each lists every asset its
// builder asks for, so loading it first makes its tree complete on arrival.
// The flow calls this once at start-up, before the panel table's templates
// are loaded.
//
// Depends on: the five templates' files.
#pragma once

void RegisterDialogTemplates();
