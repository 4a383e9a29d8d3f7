// The widget page of the sandbox scene: every UI widget in its states, a
// tween gallery with every ease, rich text in both languages with wrapping,
// a scroll list of 200 entries and a pop-up dialog that the back key closes.
// It documents the UI layer by example and stays working; the scripted
// scenarios drive it by these object names:
//   widgets/lbl_status                 what was last tapped or toggled
//   widgets/buttons/btn_primary|btn_secondary|btn_plain|btn_disabled
//   widgets/toggles/tgl_music|tgl_sound
//   widgets/bars/bar_hp|bar_progress
//   widgets/btn_dialog, Dialog/root/btn_close (the pop-up)
//   widgets/list/viewport/content/<index> (entries; "content/5" is the sixth)
//
// Depends on: engine/ui, engine/tween, engine/scene.
#pragma once

#include "engine/scene/game_object.h"

namespace vt::sandbox {

// Builds the page under canvasRoot (a root canvas, or any stretched element
// on one).
void BuildWidgets(GameObject& canvasRoot);

}  // namespace vt::sandbox
