// The trash-bin scene's templates: "TrashBinView", the spawn indicator
// "genIndicator" and the panel "UIPanelTrashBin", registered once at
// start-up; and one item template per trash item row (named by its
// asset_path), registered once the configuration is read (the view's loading
// does it before it loads them).
//
// Depends on: engine/scene/templates.h, game/config (the trash item and bag
// item tables).
#pragma once

void RegisterTrashBinTemplates();
// Registers the item templates the tables name that are not registered yet.
void RegisterTrashItemTemplates();
