// The UI's two frame phases, for the app runner to plug into vt::Frame:
//   vt::Frame::SetPhase(vt::FramePhase::UIEvents, vt::ui::DispatchEvents);
//   vt::Frame::SetPhase(vt::FramePhase::Render, [] { ...world...; vt::ui::RenderAll(); });
//
// Both read the drawable size from the platform when it is open, so the
// canvas follows window resizes; without a platform (unit tests) the size set
// with SetOutputSize stays.
//
// Depends on: event_system.h, layout.h, ui_layers.h, engine/platform,
// engine/render/renderer.h.
#pragma once

namespace vt::ui {

// Lays out every canvas and draws all of them above whatever was drawn
// before, by sorting order.
void RenderAll();

// Declared in event_system.h as well; repeated here so the phase pair reads together.
void DispatchEvents();

}  // namespace vt::ui
