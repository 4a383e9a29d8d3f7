// The trash-bin scene's behaviour. See trash_bin_view.h; the template is in
// trash_bin_view_layout.cpp.
//
// Index:
//   [instance]   the current view, Awake, OnDestroy
//   [loading]    LoadViewAsset
//   [visit]      Show, Hide, Clear, StartTrashingGame, the handlers
//   [generation] TryPercentage, the area pick, the initial population, waves
//   [end]        EndGame, SummaryCor, OnGameOver / OnWin, OnRevive
#include "game/trash/trash_bin_view.h"

#include <any>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/config/config_tables.h"
#include "game/core/asset_manager.h"
#include "game/core/event_manager.h"
#include "game/core/extentions.h"
#include "game/core/game_types.h"
#include "game/services/library_data_manager.h"
#include "game/survival/game_data_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/survival/world_time_manager.h"
#include "game/town/map_view.h"
#include "game/trash/hand.h"
#include "game/trash/i_enemy.h"
#include "game/trash/item_gen_range.h"
#include "game/trash/summary_data_manager.h"
#include "game/trash/summary_routines.h"
#include "game/trash/trash_bin_data_manager.h"
#include "game/trash/trash_bin_item.h"
#include "game/trash/trash_templates.h"
#include "game/ui/ui_manager.h"

namespace {

constexpr std::string_view kBinViewChannel = "TrashBinView";
// The bag item id of a found bag (each one becomes a library good at the end).
constexpr int32_t kViewFoundBagId = 6;

// Set by Awake and cleared by Clear or OnDestroy, whichever comes first, so a routine can compare
// it with a remembered view to learn whether that view is still current.
TrashBinView* g_trashBinView = nullptr;

void BinViewLog(const std::string& message) { vt::log::info(kBinViewChannel, message); }

// Fetches without waiting what LoadOne has loaded earlier. The result can be null, and the callers
// here check it before instantiating.
std::shared_ptr<ObjectTemplate> CachedTemplate(const std::string& key) {
  return AssetManager::Instance().GetObject<ObjectTemplate>(key);
}

// Takes the key by value: the coroutine's frame then owns the string across the wait, whatever
// happens to the caller's copy. A failed load only logs; CreateItem and GenEnemyCombol cope later
// with the missing template.
vt::Routine LoadOne(std::string key) {
  co_await AssetManager::Instance().GetObjectAsync<ObjectTemplate>(key);
  if (!CachedTemplate(key)) vt::log::warning(kBinViewChannel, "Resource not loaded:" + key + "; a visit goes on without it");
}

}  // namespace

// ---------------------------------------------------------------------------
// [instance]
// ---------------------------------------------------------------------------

TrashBinView* TrashBinView::Instance() { return g_trashBinView; }

// Runs when the template adds this component, after the scene's parts exist, since the lookups
// below search the children by name.
void TrashBinView::Awake() {
  g_trashBinView = this;
  vt::GameObject& self = gameObject();
  item_root = self.Find("item_root");
  tutor_pos = self.Find("tutor_pos");
  itemGenRanges.clear();
  for (const char* area : {"areas/top", "areas/middle", "areas/bottom"}) {
    vt::GameObject* obj = self.Find(area);
    // A missing area still gets an entry, a null one. The index is what ties an area to its weight
    // (0 top, 1 middle, 2 bottom), so skipping it would shift the later areas onto the wrong
    // weights.
    itemGenRanges.emplace_back(obj ? obj->GetComponent<ItemGenRange>() : nullptr);
    if (!obj) vt::log::error(kBinViewChannel, std::string("TrashBinView: the template has no ") + area);
  }
  // The argument true includes inactive children in the search.
  hand_ = self.GetComponentInChildren<Hand>(true);
}

// The handlers hold this object's address, so they must go before it does. The comparison keeps a
// late destruction from clearing a newer view that has already become current.
void TrashBinView::OnDestroy() {
  UnregisterHandlers();
  if (g_trashBinView == this) g_trashBinView = nullptr;
}

Hand* TrashBinView::hand() const { return hand_.get(); }

// ---------------------------------------------------------------------------
// [loading]
// ---------------------------------------------------------------------------

vt::Routine TrashBinView::LoadViewAsset() {
  std::shared_ptr<ObjectTemplate> view;
  // The callback writes to a local of this coroutine, which lives in the coroutine's frame and so
  // survives the suspension.
  co_await AssetManager::Instance().GetObjectAsync<ObjectTemplate>(
      kTemplate, [&view](std::shared_ptr<ObjectTemplate> t) { view = std::move(t); });
  if (!view) {
    vt::log::warning(kBinViewChannel, std::string("Resource not loaded:") + kTemplate + " (its template is not registered); going on");
  } else if (vt::GameObject* obj = view->Instantiate(nullptr)) {
    obj->transform().setPosition({0, 0});
    obj->SetActive(false);
  }
  // Every item and enemy group a visit may create, one after another, so that
  // creating them during a visit never waits.
  RegisterTrashItemTemplates();
  // Must follow the registration above, which makes the item templates under these same asset_path
  // keys.
  for (const auto& [id, row] : TrashItemCfgMgr::Instance().Dict()) co_await LoadOne(row.asset_path);
  for (const auto& [index, row] : WeekCfgMgr::Instance().Dict()) co_await LoadOne(row.enemy_combol);
  co_await LoadOne(ASSET_GEN_INDICATOR);
}

// ---------------------------------------------------------------------------
// [visit]
// ---------------------------------------------------------------------------

void TrashBinView::Show() {
  BinViewLog("Show: a visit starts");
  // Comes before the set-up, so that a death or a win posted from here on already reaches this
  // view.
  RegisterHandlers();
  gameObject().SetActive(true);
  StartTrashingGame();
  EventManager::Instance().PostEvent(GameEventType::TutorEnterCheck, {std::any(TutorialProgress::TrashGameHand)});
}

void TrashBinView::StartTrashingGame() {
  // StopVisit leaves this true after the previous visit. Unless it is cleared before GenCor
  // starts, the first items would appear but no wave would follow.
  ended = false;
  TrashBinDataManager& data = TrashBinDataManager::Instance();
  data.ResetCollectedItemsData();
  // Reset before GenCor creates anything, because each item takes its draw order from this count
  // in CreateItem.
  data.gen_sorting_order = 0;
  data.PresetBuff();
  if (Hand* h = hand()) h->SetData();
  gen_cor = vt::Routines::Start(GenCor(), &gameObject());
  GenEnemyCombol();
  const int32_t d = GameDataManager::Instance().GetTrashingDuration();
  if (UIManager* ui = UIManager::Instance()) ui->ShowUI(UIPanelType::UIPanelTrashBin, {std::any(d)});
  // Scheduled after the panel's timers, so at d seconds their end actions
  // (the last hour's damage) run first.
  delay_end_cor = vt::Timers::Delay(d, [this] { EndGame(); }, &gameObject());
}

// Leaves the waves and the bin's contents alone; emptying them is StopVisit's work. SummaryCor,
// OnRevive and Clear all leave the scene through here.
void TrashBinView::Hide() {
  gameObject().SetActive(false);
  if (UIManager* ui = UIManager::Instance()) ui->HideUI(UIPanelType::UIPanelTrashBin);
  UnregisterHandlers();
  EventManager::Instance().PostEvent(GameEventType::TutorEnterCheck,
                                     {std::any(TutorialProgress::FocusRecycleStation)});
}

void TrashBinView::Clear() {
  Hide();
  // Forgotten at once instead of waiting for OnDestroy, so a SummaryCor still waiting on a panel
  // sees the change when it resumes and stops.
  if (g_trashBinView == this) g_trashBinView = nullptr;
  vt::GameObject::Destroy(gameObject());
}

// The flag makes a repeated call harmless; a second registration would run each handler twice for
// one event.
void TrashBinView::RegisterHandlers() {
  if (handlers_registered_) return;
  EventManager& bus = EventManager::Instance();
  bus.RegisterEvent(GameEventType::GameOver, EventManager::ActionParams(this, &TrashBinView::OnGameOver));
  bus.RegisterEvent(GameEventType::Win, EventManager::ActionParams(this, &TrashBinView::OnWin));
  bus.RegisterEvent(GameEventType::Revive, EventManager::ActionParams(this, &TrashBinView::OnRevive));
  handlers_registered_ = true;
}

// Each pair of object and method has to match the one given in RegisterHandlers. Both Hide and
// OnDestroy call this, and the flag turns the second call into a no-op.
void TrashBinView::UnregisterHandlers() {
  if (!handlers_registered_) return;
  EventManager& bus = EventManager::Instance();
  bus.UnregisterEvent(GameEventType::GameOver, EventManager::ActionParams(this, &TrashBinView::OnGameOver));
  bus.UnregisterEvent(GameEventType::Win, EventManager::ActionParams(this, &TrashBinView::OnWin));
  bus.UnregisterEvent(GameEventType::Revive, EventManager::ActionParams(this, &TrashBinView::OnRevive));
  handlers_registered_ = false;
}

// ---------------------------------------------------------------------------
// [generation]
// ---------------------------------------------------------------------------

bool TrashBinView::TryPercentage(int32_t percent) { return ::TryPercentage(percent); }

vt::Vec2 TrashBinView::GetItemGenPosByRangeWeight(const std::vector<int32_t>& weights) const {
  std::vector<ItemGenRange*> ranges;
  // Null areas are kept in the list so that its indices still line up with the weights.
  for (const auto& ref : itemGenRanges) ranges.push_back(ref.get());
  // The leading :: is needed: inside the class the plain name finds this one-argument method and
  // hides the free function.
  vt::Result<vt::Vec2> pos = ::GetItemGenPosByRangeWeight(ranges, weights);
  if (pos.ok()) return *pos;
  // The tables are checked to give every row a positive weight within the
  // bin's areas; a bad row still places its item, at the bin's centre.
  vt::log::warning(kBinViewChannel, pos.error() + "; placed at the bin's centre");
  return gameObject().transform().position();
}

// Leaves the position to the caller. Draw orders are taken at creation, so an item placed by a
// wave gets its order when it lands, not when its indicator appears.
vt::GameObject* TrashBinView::CreateItem(const std::string& key) {
  std::shared_ptr<ObjectTemplate> tpl = CachedTemplate(key);
  vt::GameObject* root = item_root.get();
  if (!tpl || !root) return nullptr;
  vt::GameObject* obj = tpl->Instantiate(root);
  if (!obj) return nullptr;
  if (TrashBinItem* item = obj->GetComponent<TrashBinItem>()) item->SetData();
  obj->transform().setLocalRotation(vt::Random::Range(-30.0f, 30.0f));
  return obj;
}

// Rolls 2 * base_cnt times per table row, each roll on its own. With base_cnt 3, gen_percent 30
// and a bonus of 10, that is six rolls at 40 percent, so 2.4 items on average and anything from
// none to six.
void TrashBinView::GenTrashBinItem() {
  const GameDataManager& rules = GameDataManager::Instance();
  for (const auto& [id, row] : TrashItemCfgMgr::Instance().Dict()) {
    for (int32_t i = 0; i < 2 * row.base_cnt; ++i) {
      if (!TryPercentage(row.gen_percent + rules.GetGenPercentAdd())) continue;
      // The rotation is drawn before the position, as the items are made.
      vt::GameObject* obj = CreateItem(row.asset_path);
      // Picked before the null check, so a row whose template is missing still goes through the
      // position pick.
      const vt::Vec2 pos = GetItemGenPosByRangeWeight(row.base_weights);
      if (obj) obj->transform().setPosition(pos);
    }
  }
}

// Waiting for the wave makes the gap count from its placement, not its announcement: announcements
// come at about 8, 18 and 28 s, placements at 10, 20 and 30 s.
vt::Routine TrashBinView::GenCor() {
  GenTrashBinItem();
  while (!ended) {
    co_await vt::WaitSeconds(kWaveGap);
    vt::RoutineHandle wave = vt::Routines::Start(GenItemsWithIndicators(), &gameObject());
    co_await wave;
  }
}

// Works in two phases. Rolls and positions are settled first and shown by indicators; after the
// lead time the same positions receive the items, so an indicator marks exactly where its item
// lands.
vt::Routine TrashBinView::GenItemsWithIndicators() {
  struct Planned {
    std::string key;
    vt::Vec2 pos;
  };
  std::vector<Planned> planned;
  std::vector<vt::ObjectRef> indicators;
  const GameDataManager& rules = GameDataManager::Instance();
  std::shared_ptr<ObjectTemplate> indicator = CachedTemplate(ASSET_GEN_INDICATOR);
  for (const auto& [id, row] : TrashItemCfgMgr::Instance().Dict()) {
    for (int32_t i = 0; i < row.dynamic_cnt; ++i) {
      if (!TryPercentage(row.gen_percent + rules.GetGenPercentAdd())) continue;
      const vt::Vec2 pos = GetItemGenPosByRangeWeight(row.base_weights);
      planned.push_back({row.asset_path, pos});
      // Indicators are children of item_root, so StopVisit sweeps them away together with the
      // items.
      vt::GameObject* obj = indicator ? indicator->Instantiate(item_root.get()) : nullptr;
      // Without an indicator the item stays planned and simply lands unannounced.
      if (!obj) continue;
      obj->transform().setPosition(pos);
      indicators.emplace_back(obj);
    }
  }
  co_await vt::WaitSeconds(kIndicatorLead);
  // The wave is a routine of its own, so this flag, not the stop of gen_cor, is what it relies on
  // here to avoid filling a bin that StopVisit has emptied during the lead time.
  if (ended) co_return;
  for (const vt::ObjectRef& ref : indicators) {
    if (vt::GameObject* obj = ref.get()) vt::GameObject::Destroy(*obj);
  }
  for (const Planned& p : planned) {
    if (vt::GameObject* obj = CreateItem(p.key)) obj->transform().setPosition(p.pos);
  }
}

void TrashBinView::GenEnemyCombol() {
  const SaveDataManager& saves = SaveDataManager::Instance();
  // Without save data the group of day index 0 is used.
  const int32_t day = saves.data ? saves.data->day_idx : 0;
  const WeekCfg* week = WeekCfgMgr::Instance().GetDataByindex(day);
  std::shared_ptr<ObjectTemplate> tpl = week ? CachedTemplate(week->enemy_combol) : nullptr;
  if (!tpl) {
    vt::log::warning(kBinViewChannel, "no enemy group for day index " + std::to_string(day) + "; the bin has no mice today");
    return;
  }
  vt::GameObject* group = tpl->Instantiate(&gameObject());
  if (!group) return;
  // Kept for StopVisit: the group hangs under the view itself, not item_root, so emptying
  // item_root does not remove it.
  enemy_combol = group;
  for (IEnemy* enemy : group->GetComponentsInChildren<IEnemy>(true)) enemy->SetData();
}

// ---------------------------------------------------------------------------
// [end]
// ---------------------------------------------------------------------------

void TrashBinView::StopVisit() {
  if (Hand* h = hand()) h->Clear();
  ended = true;
  vt::Routines::Stop(gen_cor);
  // Reaches lying items and indicators. An item in the grip was moved under the hand by
  // TrashBinItem::Picked and is no longer a child here.
  if (vt::GameObject* root = item_root.get()) Extentions::DestoryAllChild(*root);
  if (vt::GameObject* group = enemy_combol.get()) vt::GameObject::Destroy(*group);
  enemy_combol.reset();
}

// Runs from the timer set in StartTrashingGame. If the player is already dead, it returns without
// a summary and leaves the ending to the GameOver handler.
void TrashBinView::EndGame() {
  const SaveDataManager& saves = SaveDataManager::Instance();
  if (saves.data && saves.data->dead) return;
  BinViewLog("EndGame: time is up");
  EventManager::Instance().PostEvent(GameEventType::TutorExitCheck, {std::any(TutorialProgress::TrashGameHand)});
  StopVisit();
  vt::Routines::Start(SummaryCor());
}

vt::Routine TrashBinView::SummaryCor() {
  // Not bound to the scene: the view may go (a return to the lobby) while a
  // summary panel waits, so each step asks whether it is still the view.
  TrashBinView* self = this;
  SaveDataManager& saves = SaveDataManager::Instance();
  TrashBinDataManager& visit = TrashBinDataManager::Instance();
  if (!saves.data) co_return;
  // Written before PassTime, so the early exit on a win also carries the visit's health and
  // satiety.
  saves.data->playerStatus.hp = visit.cur_hp;
  saves.data->playerStatus.satiety = visit.cur_satiety;
  bool win = false;
  WorldTimeManager::Instance().PassTime(GameDataManager::Instance().GetTrashingHourCost(), win);
  if (win) {
    BinViewLog("SummaryCor: the visit's hours end the week; the win takes over");
    // Reaches OnWin while the handlers are still registered, so StopVisit runs a second time, now
    // on an emptied bin with enemy_combol already reset.
    EventManager::Instance().PostEvent(GameEventType::Win);
    co_return;
  }
  LibraryDataManager::Instace().RefreshLibraryGoods();
  SummaryDataManager::Instance().ResetData();
  // With collected_items {6: 2, 3: 4}, two panels each show a random library good; entry 6 is then
  // erased, and only {3: 4} goes into the totals and the player's items.
  const auto bags = visit.collected_items.find(kViewFoundBagId);
  const int32_t bag_cnt = bags == visit.collected_items.end() ? 0 : bags->second;
  for (int32_t i = 0; i < bag_cnt; ++i) {
    BinViewLog("SummaryCor: found bag " + std::to_string(i + 1) + " of " + std::to_string(bag_cnt));
    co_await SummaryPreserveItemCor(LibraryDataManager::Instace().GetRandomLibraryGood());
    // Instance() is static and self is only compared, so the check touches no member of a view
    // that may be gone. It has to follow each wait.
    if (Instance() != self) co_return;
    EventManager::Instance().PostEvent(GameEventType::SummaryItemClaimed);
  }
  // Must precede the totals and AddItems, or the found bags would be counted again as ordinary
  // items.
  visit.collected_items.erase(kViewFoundBagId);
  SummaryDataManager::Instance().Add2TotalDataByDic(visit.collected_items);
  // Checked again because panels may have been waited for since the first check.
  if (saves.data) {
    saves.AddItems(visit.collected_items);
    saves.Save();
  }
  BinViewLog("SummaryCor: the totals");
  co_await SummaryTotalGetCor(SummaryDataManager::Instance().GetTotalDataList());
  if (Instance() != self) co_return;
  BinViewLog("SummaryCor: back to the map");
  Hide();
  if (MapView* map = MapView::Instance()) map->Show();
}

// Stopping the delay keeps EndGame from opening a summary for an abandoned visit. The scene stays
// active and the handlers stay registered, so a later Revive still reaches OnRevive.
void TrashBinView::OnGameOver(const vt::Args&) {
  BinViewLog("OnGameOver: the visit is abandoned");
  StopVisit();
  vt::Routines::Stop(delay_end_cor);
  if (UIManager* ui = UIManager::Instance()) ui->HideUI(UIPanelType::UIPanelTrashBin);
}

void TrashBinView::OnWin(const vt::Args& args) { OnGameOver(args); }

// Hide also drops the handlers, this one included; the next Show registers them again.
void TrashBinView::OnRevive(const vt::Args&) {
  BinViewLog("OnRevive: back to the map");
  Hide();
  if (MapView* map = MapView::Instance()) map->Show();
}
