// The whole UI layer in one include, for panels and their layouts:
//   rect_transform.h  placed rectangles (anchors, pivot, anchored position, size delta)
//   canvas.h          canvases and sorting, hit-testers, canvas groups, masks, canvas ↔ screen
//   graphic.h         images (plain, sliced, filled), the drag catcher
//   label.h           rich-text labels
//   selectable.h      buttons, toggles, listener lists
//   layout.h          layout groups, content fitter, the layout pass
//   scroll_rect.h     scroll views
//   event_system.h    pointer routing, the back key, the press of this frame
//   ui_tweens.h       tweens of UI properties
//   inspect.h         what the scripted driver asks of the UI
//   ui_frame.h        the two frame phases
//   build.h           one-call builders of elements, pop-up frames and scroll lists
//   bind.h            panel fields bound by path, as weak references
//   list.h            lists that reuse their entries
//   panel.h           panel openings: pop-in / pop-out, back key, per-opening releases
#pragma once

#include "engine/ui/bind.h"
#include "engine/ui/build.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/inspect.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/list.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_tweens.h"
