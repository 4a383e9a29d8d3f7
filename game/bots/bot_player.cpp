// One bot run through the real game. See bot_player.h.
#include "game/bots/bot_player.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/time/frame.h"
#include "engine/ui/canvas.h"
#include "game/ads/sdk_manager.h"
#include "game/config/config_tables.h"
#include "game/core/game_types.h"
#include "game/flow/game_manager.h"
#include "game/services/ui_panel_chair.h"
#include "game/survival/game_data_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/survival/world_time_manager.h"
#include "game/town/map_view.h"
#include "game/trash/hand.h"
#include "game/trash/hand_state_machine.h"
#include "game/trash/mouse.h"
#include "game/trash/trash_bin_item.h"
#include "game/trash/trash_bin_view.h"

using vt::script::Op;

namespace {

// The day index whose morning wins the run.
constexpr int32_t kWinningDayIdx = 7;

// Canvas point a throw presses: the middle of the bin, clear of the panel's
// buttons (the same point the visit scenarios tap).
constexpr vt::Vec2 kThrowPoint{450, 900};
// How far off the hand's line an item's centre may lie and still be caught
// (world units; the hand's collider is about this wide).
constexpr float kInLine = 0.35f;
constexpr double kCheckEvery = 0.5;
constexpr int32_t kMaxStuck = 12;
constexpr int32_t kGroceryGoods = 3;
// The panels a bot may leave open after an action, closed by the back key.
const char* const kPanels[] = {"**/UIPanelBag",    "**/UIPanelChair", "**/UIPanelRecycling", "**/UIPanelHospital",
                               "**/UIPanelInn",    "**/UIPanelWarning", "**/UIPanelGrocery", "**/UIPanelBoard",
                               "**/UIPanelAdEnsure", "**/UIPanelLibrary"};
// Offers bought in one stay at the library at most (the shelf's slots).
constexpr int32_t kShelfSlots = 4;

bool IsFood(int32_t id) {
  const BagItemCfg* cfg = BagItemCfgMgr::Instance().GetDataByID(id);
  return cfg != nullptr && cfg->type == static_cast<int32_t>(BagItemType::Food);
}

bool IsScrap(int32_t id) {
  const BagItemCfg* cfg = BagItemCfgMgr::Instance().GetDataByID(id);
  return cfg != nullptr && cfg->type == static_cast<int32_t>(BagItemType::RecyclingItem);
}

bool IsLibraryGood(int32_t id) {
  const BagItemCfg* cfg = BagItemCfgMgr::Instance().GetDataByID(id);
  return cfg != nullptr && cfg->type == static_cast<int32_t>(BagItemType::LibraryItem);
}

void ForEachLive(vt::GameObject& obj, const std::function<void(vt::GameObject&)>& fn) {
  if (!obj.activeInHierarchy() || obj.destroyed()) return;
  fn(obj);
  for (vt::GameObject* child : obj.children()) ForEachLive(*child, fn);
}

vt::Vec2 CanvasCentre() {
  vt::Camera* camera = vt::Camera::main();
  if (camera == nullptr) return {450, 800};
  vt::Rect r = camera->pixelRect();
  return vt::ui::ScreenToCanvas({r.x + r.w / 2, r.y + r.h / 2});
}

}  // namespace

BotPlayer::BotPlayer(BotConfig config)
    : config_(std::move(config)), chooser_(config_.policy, config_.seed), invariants_(config_.saveFolder) {
  vt::script::DriverConfig driver;
  driver.saveFolder = config_.saveFolder;
  driver.shotsFolder = config_.saveFolder;
  driver.adNext = [](const std::string& outcome) { SetHouseAdNextOutcome(outcome); };
  driver_ = std::make_unique<vt::script::Driver>(std::vector<vt::script::Command>{}, driver);
  result_.policy = bots::PolicyName(config_.policy);
  result_.character = config_.character;
  result_.seed = config_.seed;
}

BotPlayer::~BotPlayer() = default;

// ---------------------------------------------------------------------------
// [screen]
// ---------------------------------------------------------------------------

bool BotPlayer::Command(Op op, const std::string& path, std::vector<float> numbers, const std::string& text) {
  vt::script::Command c;
  c.op = op;
  c.line = result_.steps;
  c.path = path;
  c.numbers = std::move(numbers);
  c.text = text;
  if (driver_->RunCommand(c)) {
    stuck_ = 0;
    return true;
  }
  ++stuck_;
  return false;
}

bool BotPlayer::Seen(const std::string& path) const {
  vt::Result<vt::GameObject*> found = vt::script::FindObject(path);
  return found && *found != nullptr && vt::script::CheckSeen(**found);
}

bool BotPlayer::TapIfSeen(const std::string& path) { return Seen(path) && Tap(path); }

bool BotPlayer::Wait(double seconds) {
  while (seconds > 1e-9 && result_.broken.empty()) {
    double step = std::min(seconds, kCheckEvery);
    vt::Frame::StepSeconds(step);
    seconds -= step;
    Check();
  }
  return result_.broken.empty();
}

bool BotPlayer::WaitFor(double seconds, const std::function<bool()>& done) {
  for (double waited = 0; waited < seconds; waited += kCheckEvery) {
    if (done()) return true;
    if (!Wait(kCheckEvery)) return false;
  }
  return done();
}

// A rewarded video covers the screen until it ends by itself.
void BotPlayer::WaitForAdGone() {
  WaitFor(1, [this] { return Seen("HouseAd/img_video"); });
  WaitFor(30, [this] { return !Seen("HouseAd/img_video") && !Seen("**/UIPanelAdEnsure"); });
  Wait(0.6);
}

bool BotPlayer::TapBuilding(const std::string& name) {
  const std::string path = "MapView/" + name;
  for (int attempt = 0; attempt < 4; ++attempt) {
    vt::Result<vt::GameObject*> found = vt::script::FindObject(path);
    vt::Camera* camera = vt::Camera::main();
    if (!found || *found == nullptr || camera == nullptr) return false;
    if (vt::script::CheckSeen(**found)) return Tap(path);
    // A finger drags the map the other way from where it wants to look.
    vt::Vec2 at = vt::ui::ScreenToCanvas(camera->WorldToScreenPoint((*found)->transform().position()));
    vt::Vec2 centre = CanvasCentre();
    vt::Vec2 move = centre - at;
    if (std::fabs(move.x) + std::fabs(move.y) < 40) {
      Wait(1);  // in view but under something passing (the day banner)
      continue;
    }
    Command(Op::Drag, {}, {centre.x, centre.y, centre.x + move.x, centre.y + move.y, 0.3f});
    Wait(0.5);
  }
  return false;
}

// ---------------------------------------------------------------------------
// [run]
// ---------------------------------------------------------------------------

bool BotPlayer::ReachLobby() {
  return WaitFor(30, [] {
    GameManager* game = GameManager::Instance();
    return game != nullptr && game->state() == FlowState::Lobby;
  }) && Wait(1);
}

bool BotPlayer::StartRun() {
  if (config_.character != 1) {
    Tap("**/menuPageStart/chars/" + std::to_string(config_.character - 1) + "/btn");
    Wait(0.3);
  }
  if (!Tap("**/menuPageStart/btn_new_round")) return false;
  return WaitFor(30, [this] { return OnMap(); }) && Wait(1);
}

bool BotPlayer::DaysUsedUp() const {
  const auto& run = SaveDataManager::Instance().data;
  return config_.maxDays > 0 && run && run->day_idx >= config_.maxDays;
}

bool BotPlayer::OnMap() const {
  GameManager* game = GameManager::Instance();
  MapView* map = MapView::Instance();
  // After a revive the flow still reads RunOver (it never goes back to
  // InRun), so the map itself tells whether the run goes on.
  const bool inRun = game != nullptr && (game->state() == FlowState::InRun || game->state() == FlowState::RunOver);
  return inRun && map != nullptr && map->gameObject().activeInHierarchy() && !Seen("**/UIPanelGameOver");
}

bool BotPlayer::HandleEnd() {
  if (Seen("**/UIPanelWin")) {
    result_.won = true;
    result_.finished = true;
    // The win drops the run record, so its day cannot be read back: a won
    // run reached the morning after day index 6.
    result_.day_reached = kWinningDayIdx;
    return true;
  }
  SaveDataManager& saves = SaveDataManager::Instance();
  const bool dead = Seen("**/UIPanelGameOver") || (saves.data && saves.data->dead);
  if (!dead) return false;
  WaitFor(3, [this] { return Seen("**/UIPanelGameOver"); });
  if (saves.data) result_.death_reason = saves.data->dead_reason;
  if (Seen("**/btn_revive") && chooser_.TakeRevive()) {
    Command(Op::AdNext, {}, {}, "complete");
    Tap("**/btn_revive");
    Wait(0.6);
    TapIfSeen("**/UIPanelAdEnsure/tran_root/btn_yes");
    WaitForAdGone();
    WaitFor(5, [this] { return OnMap() && !Seen("**/UIPanelGameOver"); });
    if (saves.data && !saves.data->dead) {
      result_.revived = true;
      result_.death_reason = 0;
      Wait(1);
      return false;
    }
  }
  result_.finished = true;
  return true;
}

bots::TownView BotPlayer::Observe() const {
  bots::TownView v;
  const SaveDataManager& saves = SaveDataManager::Instance();
  if (!saves.data) return v;
  const SaveData& run = *saves.data;
  v.hp = run.playerStatus.hp;
  v.max_hp = std::max(1, run.playerStatus.max_hp);
  v.satiety = run.playerStatus.satiety;
  v.max_satiety = std::max(1, run.playerStatus.max_satiety);
  v.money = run.money;
  v.day = run.day_idx;
  v.hour = run.time_hour;
  for (auto [id, n] : run.bag_data) {
    if (n <= 0) continue;
    if (IsFood(id) && !GameDataManager::Instance().IsConsumeDanger(id)) v.food += n;
    if (IsScrap(id)) v.scrap += n;
  }
  v.hospital_used = run.hospital_used;
  v.inn_used = run.inn_used;
  v.grocery_left = std::max(0, kGroceryGoods - static_cast<int32_t>(run.grocery_sold_out_item.size()));
  const GameDataManager& rules = GameDataManager::Instance();
  v.visit_deadly = rules.DangerDetect(rules.GetTrashingHourCost(), false) != -1;
  v.nap_deadly = rules.DangerDetect(UIPanelChair::kNapHours, true) != -1;
  v.night_deadly = rules.DangerDetect(WorldTimeManager::Instance().HourTillTommorrow(), true) != -1;
  // The shelf as its cards read: the run record holds what they show.
  for (size_t slot = 0; slot < run.library_data.size(); ++slot) {
    const SaveData::LibraryItem& item = run.library_data[slot];
    const BagItemCfg* cfg = BagItemCfgMgr::Instance().GetDataByID(item.id);
    if (item.id <= 0 || cfg == nullptr || item.id == config_.neverBuy) continue;
    bots::Offer offer{static_cast<int32_t>(slot), item.id, item.price, {}};
    for (const auto& [effect, value] : cfg->effect) offer.effects.emplace_back(effect, value);
    v.library.push_back(std::move(offer));
  }
  return v;
}

void BotPlayer::Record() {
  const SaveDataManager& saves = SaveDataManager::Instance();
  if (!saves.data) return;
  const SaveData& run = *saves.data;
  result_.day_reached = std::max(result_.day_reached, run.day_idx);
  result_.samples.push_back({run.day_idx, run.time_hour, run.playerStatus.hp, run.playerStatus.satiety, run.money,
                             saves.globalSaveData.shards});
}

bool BotPlayer::Check() {
  if (!result_.broken.empty()) return false;
  if (std::optional<std::string> broken = invariants_.Check()) {
    Break(*broken);
    return false;
  }
  if (stuck_ >= kMaxStuck) {
    Break("the bot is stuck: " + std::to_string(stuck_) + " taps in a row missed (last: " + driver_->failure() + ")");
    return false;
  }
  return true;
}

void BotPlayer::Break(const std::string& what) {
  if (!result_.broken.empty()) return;
  result_.broken = what;
  result_.broken_step = result_.steps;
  vt::log::warning("bot", "invariant broken at step " + std::to_string(result_.steps) + " (seed " +
                              std::to_string(config_.seed) + "): " + what);
}

bots::RunResult BotPlayer::Play() {
  if (!ReachLobby()) {
    Break("the lobby never came");
    return result_;
  }
  if (!StartRun()) {
    Break("the run did not start: " + driver_->failure());
    return result_;
  }
  const auto& run = SaveDataManager::Instance().data;
  if (!run || run->char_id != config_.character) {
    Break("the run does not play character " + std::to_string(config_.character));
    return result_;
  }
  Record();
  while (result_.broken.empty() && result_.steps < config_.maxSteps) {
    if (HandleEnd()) break;
    if (DaysUsedUp()) break;
    if (!OnMap()) {
      // A panel or an animation still holds the screen: let it finish.
      CloseOpenPanels();
      Wait(1);
      if (!OnMap() && !Seen("**/UIPanelGameOver") && !Seen("**/UIPanelWin")) ++stuck_;
      Check();
      continue;
    }
    // An action that achieved nothing is not chosen again at once: the
    // day moves on with a visit instead.
    bots::Action action = last_failed_ ? bots::Action::Visit : chooser_.Next(Observe());
    ++result_.steps;
    ++result_.actions[bots::ActionName(action)];
    last_failed_ = !Act(action);
    if (last_failed_) ++stuck_;
    CloseOpenPanels();
    Wait(0.5);
    Record();
    Check();
  }
  if (!result_.won && SaveDataManager::Instance().data) result_.day_reached = SaveDataManager::Instance().data->day_idx;
  return result_;
}

// ---------------------------------------------------------------------------
// [actions]
// ---------------------------------------------------------------------------

bool BotPlayer::Act(bots::Action action) {
  switch (action) {
    case bots::Action::Visit: return Visit();
    case bots::Action::Eat: return Eat();
    case bots::Action::Sell: return Sell();
    case bots::Action::Nap: return Sleep(false);
    case bots::Action::SleepNight: return Sleep(true);
    case bots::Action::Hospital: return Hospital();
    case bots::Action::Inn: return Inn();
    case bots::Action::Grocery: return Grocery();
    case bots::Action::Library: return Library();
  }
  return false;
}

bool BotPlayer::CloseOpenPanels() {
  bool closed = false;
  for (int round = 0; round < 4; ++round) {
    bool any = false;
    for (const char* panel : kPanels) {
      if (!Seen(panel)) continue;
      if (std::string(panel) == "**/UIPanelWarning") {
        TapIfSeen("**/UIPanelWarning/tran_root/btn_cancel");
      } else {
        Back();
      }
      Wait(0.6);
      any = closed = true;
    }
    if (!any) break;
  }
  return closed;
}

void BotPlayer::AnswerWarning() {
  if (!WaitFor(0.6, [this] { return Seen("**/UIPanelWarning"); })) return;
  const bool goAhead = config_.policy == bots::Policy::Random && chooser_.KeepFoundGood();
  TapIfSeen(goAhead ? "**/UIPanelWarning/tran_root/btn_yes" : "**/UIPanelWarning/tran_root/btn_cancel");
  Wait(0.6);
}

bool BotPlayer::Visit() {
  if (!TapBuilding("trashBin")) return false;
  TrashBinView* view = TrashBinView::Instance();
  if (view == nullptr) return false;
  if (!WaitFor(2, [view] { return view->gameObject().activeInHierarchy(); })) {
    AnswerWarning();  // a visit that would kill asks first
    if (!WaitFor(2, [view] { return view->gameObject().activeInHierarchy(); })) return false;
  }
  // The visit: throw while the bin is shown; then the found bag and the
  // totals, until the map is back or the run ended.
  constexpr double kVisitCap = 240;
  for (double t = 0; t < kVisitCap && result_.broken.empty(); t += kCheckEvery) {
    if (Seen("**/UIPanelWin") || Seen("**/UIPanelGameOver")) return true;
    if (OnMap() && !view->gameObject().activeInHierarchy()) return true;
    if (HandleSummary()) continue;
    if (view->gameObject().activeInHierarchy()) {
      ThrowWhenInLine();
    } else {
      Wait(kCheckEvery);
    }
  }
  return false;
}

// Half a second of the visit, two frames at a time: a throw whenever the
// policy wants one (press and release take two more frames).
bool BotPlayer::ThrowWhenInLine() {
  TrashBinView* view = TrashBinView::Instance();
  for (int frame = 0; frame < 30; frame += 2) {
    vt::Frame::StepFrames(2);
    Hand* hand = view == nullptr ? nullptr : view->hand();
    if (hand == nullptr || !hand->stateMachine || hand->stateMachine->state() != HandStateMachine::kIdle) continue;
    const vt::Vec2 from = hand->transform().position();
    const vt::Vec2 dir = (vt::Vec2{0, 0} - hand->transform().up()).normalized();
    const float reach = hand->stateMachine->go_max_dis;
    auto inLineOf = [&](vt::GameObject& obj) {
      const vt::Vec2 to = obj.transform().position() - from;
      const float along = to.dot(dir);
      return along > 0 && along < reach && std::fabs(to.x * dir.y - to.y * dir.x) < kInLine;
    };
    bool inLine = false;
    if (vt::GameObject* root = view->item_root.get())
      for (vt::GameObject* item : root->children())
        inLine = inLine || (item->activeInHierarchy() && item->GetComponent<TrashBinItem>() != nullptr &&
                            inLineOf(*item));
    // A careful player does not throw into a mouse.
    bool mouseInLine = false;
    if (vt::GameObject* enemies = view->enemy_combol.get())
      ForEachLive(*enemies, [&](vt::GameObject& obj) {
        mouseInLine = mouseInLine || (obj.GetComponent<Mouse>() != nullptr && inLineOf(obj));
      });
    if (mouseInLine && config_.policy != bots::Policy::Random) inLine = false;
    if (chooser_.Throw(inLine)) {
      Command(Op::TapAt, {}, {kThrowPoint.x, kThrowPoint.y});
      frame += 2;
    }
  }
  return Check();
}

bool BotPlayer::HandleSummary() {
  if (Seen("**/UIPanelSummary/tran_root/btn_get")) {
    if (chooser_.KeepFoundGood()) {
      // The good on offer is the one the panel names; read it back from the
      // bag's growth after the tap.
      const std::map<int32_t, int32_t> before = Bag();
      Tap("**/UIPanelSummary/tran_root/btn_get");
      NoteGot(before, IsLibraryGood);
    } else {
      Tap("**/UIPanelSummary/tran_root/btn_recycle");
    }
    Wait(0.6);
    return true;
  }
  if (Seen("**/UIPanelSummaryTotalGet/tran_root/btn_close")) {
    Tap("**/UIPanelSummaryTotalGet/tran_root/btn_close");
    Wait(0.6);
    return true;
  }
  return false;
}

// Food comes first in the bag, rarest first. A meal the game warns about is
// passed over (a random bot may eat it anyway) and the next food tried.
bool BotPlayer::Eat() {
  if (!Tap("**/btn_bagpack")) return false;
  Wait(0.4);
  SaveDataManager& saves = SaveDataManager::Instance();
  const int32_t foodKinds = FoodKinds();
  for (int32_t i = 0; i < foodKinds && saves.data; ++i) {
    const std::map<int32_t, int32_t> before = saves.data->bag_data;
    if (!TapIfSeen("**/content_root/" + std::to_string(i) + "/btn_self")) return false;
    Wait(0.2);
    if (!TapIfSeen("**/btn_eat")) continue;
    AnswerWarning();
    if (saves.data && saves.data->bag_data != before) return true;
  }
  return false;
}

int32_t BotPlayer::FoodKinds() const {
  int32_t kinds = 0;
  if (const auto& run = SaveDataManager::Instance().data)
    for (auto [id, n] : run->bag_data) kinds += n > 0 && IsFood(id) ? 1 : 0;
  return kinds;
}

bool BotPlayer::Sell() {
  if (!TapBuilding("recycling_station")) return false;
  Wait(0.6);
  bool sold = TapIfSeen("**/btn_sell_all");
  Wait(0.3);
  return sold;
}

bool BotPlayer::Sleep(bool night) {
  if (!TapBuilding("chair")) return false;
  Wait(0.6);
  if (!TapIfSeen(night ? "**/UIPanelChair/tran_root/btn_tmr" : "**/UIPanelChair/tran_root/btn_sleep")) return false;
  AnswerWarning();
  return true;
}

bool BotPlayer::Hospital() {
  if (!TapBuilding("hospital")) return false;
  Wait(0.6);
  bool healed = TapIfSeen("**/UIPanelHospital/tran_root/btn_proceed");
  Wait(0.6);
  return healed;
}

bool BotPlayer::Inn() {
  if (!TapBuilding("inn")) return false;
  Wait(0.6);
  Command(Op::AdNext, {}, {}, "complete");
  if (!TapIfSeen("**/UIPanelInn/tran_root/btn_sleep")) return false;
  Wait(0.6);
  TapIfSeen("**/UIPanelAdEnsure/tran_root/btn_yes");
  WaitForAdGone();
  return true;
}

std::map<int32_t, int32_t> BotPlayer::Bag() {
  const auto& run = SaveDataManager::Instance().data;
  return run ? run->bag_data : std::map<int32_t, int32_t>{};
}

bool BotPlayer::NoteGot(const std::map<int32_t, int32_t>& before, bool (*kind)(int32_t)) {
  bool got = false;
  for (auto [id, n] : Bag()) {
    auto was = before.find(id);
    const int32_t gained = n - (was == before.end() ? 0 : was->second);
    if (gained <= 0 || !kind(id)) continue;
    result_.goods_kept[id] += gained;
    got = true;
  }
  return got;
}

// Every good still on offer, each for its video (watched to the end) or its
// share.
bool BotPlayer::Grocery() {
  if (!TapBuilding("grocery")) return false;
  Wait(0.6);
  bool got = false;
  for (int32_t i = 0; i < kGroceryGoods; ++i) {
    const std::string good = "**/groceryItems/" + std::to_string(i) + "/btn_self";
    if (!Seen(good) || Seen(good + "/rect_sold_out")) continue;
    const std::map<int32_t, int32_t> before = Bag();
    Command(Op::AdNext, {}, {}, "complete");
    Tap(good);
    Wait(0.6);
    TapIfSeen("**/UIPanelAdEnsure/tran_root/btn_yes");
    WaitForAdGone();
    got = NoteGot(before, IsFood) || got;
  }
  return got;
}

// The offers the policy picks, one after another, each bought by its card's
// button; a purchase is told by the slot emptying and the money going down.
bool BotPlayer::Library() {
  if (!TapBuilding("library")) return false;
  if (!WaitFor(2, [this] { return Seen("**/UIPanelLibrary/tran_root/bookShopItems"); })) return false;
  Wait(0.6);  // the pop-in: a card tapped while it grows is not where it will stand
  bool bought = false;
  SaveDataManager& saves = SaveDataManager::Instance();
  for (int32_t i = 0; i < kShelfSlots && saves.data; ++i) {
    const int32_t slot = chooser_.PickOffer(Observe());
    if (slot < 0 || slot >= static_cast<int32_t>(saves.data->library_data.size())) break;
    const int32_t id = saves.data->library_data[slot].id;
    const int32_t money = saves.data->money;
    if (!TapIfSeen("**/bookShopItems/" + std::to_string(slot) + "/btn_self")) break;
    Wait(0.3);
    if (!saves.data || saves.data->money >= money) break;
    result_.bought.push_back(id);
    bought = true;
    // A random player buys one thing and leaves; greedy clears what pays.
    if (chooser_.policy() != bots::Policy::Greedy) break;
  }
  TapIfSeen("**/UIPanelLibrary/tran_root/btn_back");
  Wait(0.5);
  return bought;
}
