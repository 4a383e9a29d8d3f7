// The templates of the bag, the game-over and the win panels, registered
// together (with the bag's list entry). The flow calls this once at start-up,
// before the panel table's templates are loaded.
//
// Depends on: the three panels' files.
#pragma once

void RegisterBagAndEndPanelTemplates();
