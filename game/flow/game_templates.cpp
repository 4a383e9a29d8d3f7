// The game's template registrations. See game_templates.h.
#include "game/flow/game_templates.h"

#include "game/core/sound_manager.h"
#include "game/flow/game_data_ref.h"
#include "game/flow/panel_gallery.h"
#include "game/lobby/lobby_templates.h"
#include "game/lobby/shop_templates.h"
#include "game/services/service_templates.h"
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
  // The town services: recycling station, grocery, hospital and inn.
  RegisterServiceTemplates();
  // Later subsystems add their own lines: the town (MapCam, MapView, the two
  // filters), the trash-bin view, the tutorial controller and the other
  // panels of the panel table.
}
