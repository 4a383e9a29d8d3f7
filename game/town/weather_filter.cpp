// The weather overlay. See weather_filter.h.
#include "game/town/weather_filter.h"

#include <string>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/scene/templates.h"
#include "game/config/config_tables.h"
#include "game/core/event_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/town/map_view.h"

namespace {

// Set by Awake, and cleared by Clear or OnDestroy only when it still points at the filter doing
// the clearing.
WeatherFilter* g_weatherFilter = nullptr;
constexpr const char* kContainer = "filters";

// The look for a day: the week table's row when there is one.
WeatherKind KindForDay(int day) {
  // Read while the template is being built, so the week table must be loaded by then. Later
  // changes to the table don't reach a filter that already exists.
  const WeekCfg* row = WeekCfgMgr::Instance().GetDataByindex(day);
  if (!row) return WeatherKind::None;
  WeatherKind kind = WeatherKindOfIcon(row->weather_icon_asset);
  if (kind == WeatherKind::None)
    vt::log::warning("town", "WeekCfg row " + std::to_string(day) + ": weather_icon_asset \"" + row->weather_icon_asset +
                                 "\" has no weather overlay; that day is drawn clear");
  return kind;
}

vt::GameObject* Container(vt::GameObject& root) { return root.Find(kContainer); }

}  // namespace

WeatherFilter* WeatherFilter::Instance() { return g_weatherFilter; }

void WeatherFilter::Awake() {
  g_weatherFilter = this;
  // Emptied first so that a list index is always a child's position. The builder creates the
  // children in day order, which makes that index the day.
  tran_filters.clear();
  vt::GameObject* filters = Container(gameObject());
  if (!filters) return;
  for (vt::GameObject* child : filters->children()) tran_filters.emplace_back(child);
}

void WeatherFilter::OnDestroy() {
  // Unregisters with the same object and method pair that SetData registered. After Clear the flag
  // is already false and this is skipped.
  if (listening_)
    EventManager::Instance().UnregisterEvent(GameEventType::DayPass, EventManager::ActionParams(this, &WeatherFilter::OnDayPass));
  listening_ = false;
  // A newer filter may have taken over as the instance, and destroying the old one must not erase
  // it.
  if (g_weatherFilter == this) g_weatherFilter = nullptr;
}

void WeatherFilter::SetData() {
  // Repeated calls must not register the handler twice. This only subscribes: the entries start
  // inactive, so the first day still needs a call to Refresh.
  if (listening_) return;
  EventManager::Instance().RegisterEvent(GameEventType::DayPass, EventManager::ActionParams(this, &WeatherFilter::OnDayPass));
  listening_ = true;
}

void WeatherFilter::OnDayPass(const vt::Args& args) {
  (void)args;
  // The event's arguments are ignored. Refresh reads day_idx from the save data, so the day must
  // already have advanced when DayPass fires.
  Refresh();
}

void WeatherFilter::Refresh() {
  for (vt::ObjectRef& ref : tran_filters)
    if (vt::GameObject* obj = ref.get()) obj->SetActive(false);
  // Reset before the range check, so a day without an entry leaves no stale overlay here.
  cur_filter = vt::ObjectRef();
  const auto& run = SaveDataManager::Instance().data;
  // With no run the overlay of day 0 is shown. With the 8 entries the template builds, day 7 is
  // the last valid one and day 8 leaves all of them hidden.
  const int day = run ? run->day_idx : 0;
  if (day < 0 || day >= static_cast<int>(tran_filters.size())) {
    vt::log::info("town", "WeatherFilter: day " + std::to_string(day) + " has no overlay");
    return;
  }
  if (vt::GameObject* obj = tran_filters[day].get()) {
    obj->SetActive(true);
    cur_filter = vt::ObjectRef(obj);
  }
  vt::log::info("town", "WeatherFilter: day " + std::to_string(day) + " " + std::string(WeatherKindName(KindAt(day))));
}

WeatherKind WeatherFilter::KindAt(int day) const {
  if (day < 0 || day >= static_cast<int>(tran_filters.size())) return WeatherKind::None;
  vt::GameObject* obj = tran_filters[day].get();
  WeatherLayer* layer = obj ? obj->GetComponent<WeatherLayer>() : nullptr;
  return layer ? layer->kind() : WeatherKind::None;
}

void WeatherFilter::Clear() {
  if (listening_)
    EventManager::Instance().UnregisterEvent(GameEventType::DayPass, EventManager::ActionParams(this, &WeatherFilter::OnDayPass));
  // The listener and the instance are released before Destroy, so a DayPass can't reach a filter
  // on its way out. OnDestroy then finds nothing left to undo.
  listening_ = false;
  if (g_weatherFilter == this) g_weatherFilter = nullptr;
  vt::GameObject::Destroy(gameObject());
}

// The weather belongs to the town: hidden with the map (inside a trash bin).
void WeatherFilter::LateUpdate() {
  vt::GameObject* filters = Container(gameObject());
  if (!filters) return;
  MapView* map = MapView::Instance();
  const bool shown = map != nullptr && map->gameObject().activeInHierarchy();
  // Only the container is toggled. The filter's own object stays active, so this method keeps
  // running and can show the weather again, and each day's own active flag is kept. The comparison
  // avoids a SetActive call on every frame.
  if (filters->activeSelf() != shown) filters->SetActive(shown);
}

void RegisterWeatherFilterTemplate() {
  std::vector<std::string> needs;
  for (std::string_view key : WeatherSpriteKeys()) needs.emplace_back(key);
  vt::Templates::Register(
      WeatherFilter::kTemplate,
      [](vt::GameObject* parent) {
        vt::GameObject& root = vt::GameObject::Create(WeatherFilter::kTemplate, parent);
        vt::GameObject& filters = vt::GameObject::Create(kContainer, &root);
        for (int day = 0; day < WeatherFilter::kDays; ++day) {
          WeatherKind kind = KindForDay(day);
          vt::GameObject& entry = vt::GameObject::Create(std::to_string(day), &filters);
          // Inactive from the start, so its particles are built when first shown.
          entry.SetActive(false);
          // The day-based seed gives two days with the same weather different particle layouts,
          // while a given day repeats its own sequence.
          entry.AddComponent<WeatherLayer>(kind, static_cast<uint32_t>(day + 1));
        }
        // The overlays build their particles when first shown; the sprites
        // they draw are asked for here, so they are on hand by then.
        for (std::string_view key : WeatherSpriteKeys()) vt::Assets::LoadSprite(key, [](std::shared_ptr<vt::Sprite>) {});
        // Added last, because Awake collects the day entries from the container.
        root.AddComponent<WeatherFilter>();
        return &root;
      },
      std::move(needs));
}
