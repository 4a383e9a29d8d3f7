// The world page of the sandbox scene: world sprites on a map larger than
// the screen, dragged through a camera rig held inside the map by a confiner;
// buildings picked by a point query (a tap bounces one and blends the camera
// to a focus rig, a second tap blends back); a contact demo of moving shapes
// that light up when they start touching; an animated skeleton (the mouse)
// that walks, rests and flashes when tapped.
//
// It documents the world side of the engine by example. Object names the
// scripted scenarios can use:
//   world/map/building_0 .. building_3     tappable (layer "NoCollid")
//   world/contacts/shape_0 .. shape_3      the contact demo; each counts its touches
//   world/mouse                            the skeleton
//   world/rig_drag, world/rig_focus        the camera rigs
//
// Depends on: engine/camera, engine/physics, engine/render/sprite_renderer.h,
// engine/anim, engine/tween, engine/ui (the drag catcher), engine/assets.
#pragma once

#include "engine/scene/game_object.h"

namespace vt::sandbox {

// Builds the world under a new root object "world" and answers it. Makes a
// main camera unless one exists. With a dragParent (a stretched element of a
// root canvas placed below the widgets), a full-screen drag catcher goes
// under it: dragging moves the map, tapping picks buildings.
GameObject& BuildWorld(GameObject* dragParent = nullptr);

// Touches counted by a contact demo shape so far (0 for anything else).
int TouchCount(const GameObject& shape);

}  // namespace vt::sandbox
