// A building of the town map. See building.h.
#include "game/town/building.h"

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "game/core/event_manager.h"
#include "game/core/sound_manager.h"

namespace {

vt::ComponentRef<Building>& Awaited() {
  static vt::ComponentRef<Building> awaited;
  return awaited;
}

void Click() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(SfxType::Click);
}

}  // namespace

Building* Building::NeedClickBuilding() { return Awaited().get(); }

void Building::SetNeedClickBuilding(Building* building) {
  Awaited() = building;
  vt::log::info("town", std::string("need_click_building: ") + (building ? building->gameObject().name() : "none"));
}

void Building::OnPointerClick(const vt::PointerEvent& e) {
  (void)e;
  // A tap during a bounce restarts it from the resting scale rather than
  // stacking punches, which would leave the building a little too large.
  vt::Tweens::Kill(transform(), true);
  vt::DOPunchScale(transform(), {kPunch, kPunch}, kPunchSeconds, 10, 1);

  Building* awaited = NeedClickBuilding();
  if (awaited && awaited != this) {
    vt::log::debug("town", "building " + gameObject().name() + ": the tutorial waits for " + awaited->gameObject().name());
    Click();
    return;
  }
  if (awaited == this) EventManager::Instance().PostEvent(GameEventType::BuildingClick);
  if (click_action) click_action();
  Click();
}
