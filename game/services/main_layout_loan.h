// The main panel lends its money display to a panel drawn above it (the
// grocery, later the library): ShowLayoutOverPanel while that panel is open,
// CancelOverLayout when it closes.
//
// The main panel is looked up through the panel manager; until it has been
// shown (or when there is no panel manager, as in the gallery) both calls do
// nothing, so a service panel opens on its own.
//
// Depends on: game/ui/ui_manager.h, game/town (UIPanelMain).
#pragma once

namespace MainLayoutLoan {

void Borrow();
void GiveBack();

}  // namespace MainLayoutLoan
