// The one place where the game registers its object templates before the
// first scene is built. Each subsystem keeps its own Register…Template
// function beside its class; this calls them all.
//
// Depends on: the subsystems' template registrations.
#pragma once

// Registers every template the game's sequences load by key. Safe to call
// again (a registration replaces the earlier one).
void RegisterGameTemplates();
