// The engine sandbox: one scene that shows every widget, tween, the world side
// (sprites, camera rigs, confiner, contacts, the animated skeleton) and the
// sounds. `vellumtide --sandbox` opens it; scenario scripts drive it. It is the
// engine's living documentation, so keep it working when the engine changes.
//
// Tabs along the bottom switch pages:
//   Sandbox/tabs/tab_widgets | tab_world | tab_sound | tab_panel
//   Sandbox/pages/panel/btn_open, Sandbox/SampleDialog/... (sandbox_panel.h)
//   Sandbox/pages/widgets/...   (sandbox_widgets.h)
//   Sandbox/pages/sound/grid/btn_<key>, Sandbox/pages/sound/lbl_now
//   world/...                   (sandbox_world.h), seen when the World tab is on
//
// Depends on: sandbox_widgets.h, sandbox_world.h, sandbox_panel.h, engine/ui, engine/audio,
// engine/assets.
#pragma once

namespace vt::sandbox {

// Builds the whole sandbox scene into the world.
void Build();

}  // namespace vt::sandbox
