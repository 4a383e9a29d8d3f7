// The lobby's templates, registered together: "UIPanelLobby" (the panel
// table's row 18, with its four pages and the portraits) and "MapBG" (the
// lobby background). Each lists every asset its builder asks for, so loading
// the template first makes its tree complete on arrival. The flow calls
// RegisterLobbyTemplates once at start-up, before the panel table's templates
// are loaded. It also points the character unlock notice at PopupUpperTips.
//
// Depends on: ui_panel_lobby.h, map_bg.h, game/ui/popup_upper_tips.h,
// game/lobby/character_unlock_data_manager.h.
#pragma once

#include <string>
#include <vector>

void RegisterLobbyTemplates();

// Every asset the lobby panel's tree asks for (its own, the start page's,
// the settings rows', and the shop and equipment pages').
std::vector<std::string> LobbyPanelAssets();
