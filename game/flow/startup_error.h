// The screen start-up stops on when the game cannot run: the packed
// configuration is missing, cut short or malformed. Its texts are built in, in
// both languages (the text table is what failed to load), and a line below
// them names the file and what is wrong. The loading panel is hidden under it.
//
// Depends on: engine/ui (build), game/core/i18n_data_manager.h (which language
// comes first).
#pragma once

#include <string>

#include "engine/scene/game_object.h"

// Builds the error screen as a root object above everything; `problem` is the
// loader's message (file and reason).
vt::GameObject& ShowStartupError(const std::string& problem);
