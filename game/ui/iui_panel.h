// IUIPanel: what the panel manager asks of every panel.
//
// Depends on: engine/core/args.h, engine/ui/rect_transform.h.
#pragma once

#include "engine/core/args.h"
#include "engine/ui/rect_transform.h"

class IUIPanel {
 public:
  virtual ~IUIPanel() = default;

  // Makes the panel visible and fills it from args (the panel table lists
  // what each panel takes). Called after the manager activated its object.
  virtual void Show(const vt::Args& args) = 0;
  // Makes the panel go away; harmless on a panel already hidden.
  virtual void Hide() = 0;
  // The panel's placed rectangle; its object carries the canvas whose sorting
  // order decides what is drawn on top, and the hit-tester that can be
  // switched off.
  virtual vt::RectTransform& rectTransform() = 0;
};
