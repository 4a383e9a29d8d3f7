// The services' shared look (see services_look.h).
#include "game/services/services_look.h"

#include "game/flow/game_data_ref.h"

namespace ServicesLook {

vt::Color RarityColor(int32_t rarity) {
  const GameDataRef* ref = GameDataRef::Instance();
  return ref ? ref->RarityColor(rarity) : vt::Color::white();
}

}  // namespace ServicesLook
