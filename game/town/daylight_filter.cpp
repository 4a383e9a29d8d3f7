// The night tint. See daylight_filter.h.
#include "game/town/daylight_filter.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/templates.h"
#include "game/survival/save_data_manager.h"
#include "game/town/map_view.h"

namespace {

DaylightFilter* g_daylightFilter = nullptr;

// Wider than the map with room to spare, so no edge of the tint ever shows.
constexpr vt::Vec2 kDaylightCover{40, 46};

}  // namespace

DaylightFilter* DaylightFilter::Instance() { return g_daylightFilter; }

vt::Color DaylightFilter::TintAt(int hour) {
  if (hour >= 6 && hour <= 17) return {night_color.r, night_color.g, night_color.b, 0};
  return night_color;
}

void DaylightFilter::Refresh() {
  vt::SpriteRenderer* r = spr.get();
  if (!r) return;
  const auto& run = SaveDataManager::Instance().data;
  const int hour = run ? run->time_hour : 12;
  r->setColor(TintAt(hour));
  vt::log::info("town", "Daylight Filter: " + std::to_string(hour) + ":00 " + (TintAt(hour).a > 0 ? "night" : "day"));
}

void DaylightFilter::Awake() {
  g_daylightFilter = this;
  spr = gameObject().GetComponent<vt::SpriteRenderer>();
}

// The tint belongs to the town: hidden with the map (inside a trash bin).
void DaylightFilter::LateUpdate() {
  vt::SpriteRenderer* r = spr.get();
  if (!r) return;
  MapView* map = MapView::Instance();
  r->set_enabled(map != nullptr && map->gameObject().activeInHierarchy());
}

void DaylightFilter::OnDestroy() {
  if (g_daylightFilter == this) g_daylightFilter = nullptr;
}

void RegisterDaylightFilterTemplate() {
  vt::Templates::Register(
      DaylightFilter::kTemplate,
      [](vt::GameObject* parent) {
        vt::GameObject& root = vt::GameObject::Create(DaylightFilter::kTemplate, parent);
        vt::SpriteRenderer& r = root.AddComponent<vt::SpriteRenderer>();
        r.setSize(kDaylightCover);
        r.sortingOrder = DaylightFilter::kSortingOrder;
        r.setColor(DaylightFilter::TintAt(12));
        root.AddComponent<DaylightFilter>();
        return &root;
      });
}
