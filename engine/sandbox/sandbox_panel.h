// The panel page of the sandbox: a button that opens the sample pop-up, a
// small shop built with the panel layer (engine/ui/build.h, bind.h, list.h,
// panel.h). It is the example every panel follows: a layout of named fields,
// a panel component that binds them, fills a reused list and binds its
// buttons on each opening, and the shared pop-in, pop-out and back key.
// Its texts follow the preferred language (zh or en).
//   Sandbox/pages/panel/btn_open
//   Sandbox/SampleDialog/img_mask                 (covers the screen, tabs included)
//   Sandbox/SampleDialog/tran_root/lbl_title|lbl_coins|lbl_status|btn_close|btn_done
//   Sandbox/SampleDialog/tran_root/goods/viewport/content/<i>/lbl_name|lbl_price|btn_buy
//
// Depends on: engine/ui, engine/scene/templates.h, engine/platform (language).
#pragma once

#include "engine/scene/game_object.h"

namespace vt::sandbox {

// Registers the "SampleDialog" template (with the assets it needs).
void RegisterPanelTemplates();
// Builds the page under pages and the dialog under screen (an element that
// covers the whole screen, so the dialog's mask does too).
void BuildPanelPage(GameObject& pages, GameObject& screen);

}  // namespace vt::sandbox
