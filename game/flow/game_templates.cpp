// The game's template registrations. See game_templates.h.
#include "game/flow/game_templates.h"

#include "game/core/sound_manager.h"
#include "game/flow/game_data_ref.h"
#include "game/flow/panel_gallery.h"
#include "game/lobby/lobby_templates.h"
#include "game/lobby/shop_templates.h"
#include "game/town/town_templates.h"
#include "game/town/ui_panel_main.h"
#include "game/town/end_panel_templates.h"
#include "game/services/ui_panel_board.h"
#include "game/services/ui_panel_chair.h"
#include "game/town/ui_day_indicate.h"
#include "game/trash/trash_actor_templates.h"
#include "game/trash/summary_templates.h"
#include "game/trash/trash_templates.h"
#include "game/services/service_templates.h"
#include "game/services/ui_panel_library.h"
#include "game/ui/dialog_templates.h"
#include "game/ui/ui_manager.h"

void RegisterGameTemplates() {
  RegisterGameDataRefTemplate();
  RegisterSoundManagerTemplate();
  RegisterUIManagerTemplate();
  // The settings, warning and reward-confirmation panels and the notice.
  RegisterDialogTemplates();
  // The draw result and the equipment page's stored item.
  RegisterShopTemplates();
  // The developers' page that opens each panel (--gallery).
  RegisterPanelGalleryTemplate();
  // The lobby panel and the lobby background.
  RegisterLobbyTemplates();
  // The town: MapView, MapCam, the daylight and weather filters.
  RegisterTownTemplates();
  // Later subsystems add their own lines: the trash-bin view, the tutorial
  // controller and the other panels of the panel table.
  // The town's HUD: the main panel with its information card.
  RegisterUIPanelMainTemplate();
  // The bag with its list entry, the game-over and the win panels.
  RegisterBagAndEndPanelTemplates();
  // The day banner (and its shard burst), the bench and the notice board.
  RegisterUIDayIndicateTemplate();
  RegisterUIPanelChairTemplate();
  RegisterUIPanelBoardTemplate();
  // Trash bin actors: the enemy groups of the week table (mice).
  RegisterTrashActorTemplates();
  // The town services: recycling station, grocery, hospital and inn.
  RegisterServiceTemplates();
  // Later subsystems add their own lines: the town (MapCam, MapView, the two
  // filters), the trash-bin view, the tutorial controller and the other
  // panels of the panel table.
  // The trash-bin scene, its spawn indicator, the trash-bin panel and its
  // floating text (the item templates follow once the tables are read).
  RegisterTrashBinTemplates();
  // The visit summary: the found bag's keep-or-sell panel and the totals.
  RegisterSummaryTemplates();
  // The library book shop.
  RegisterUIPanelLibraryTemplate();
  // Later subsystems add their own lines: the tutorial controller and the
  // other panels of the panel table.
}
