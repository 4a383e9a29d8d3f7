// The game flow. See game_manager.h.
//
// Index:
//   [basics]     instance, state, progress, logging, the path choice
//   [helpers]    loading a template by key, with or without an object
//   [start-up]   StartCor, LoadBaseCor and its shared steps, HandleConfigFile
//   [lobby]      EnterMenuCor, OnEnterGame
//   [run]        StartGameCor, StraitToGameCor, the shared run steps
//   [end]        ReturnToMenu, GameRestart, OnGameOver, OnWin, CheckDie
//   [scene]      the first scene
#include "game/flow/game_manager.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/native_func.h"
#include "game/ads/sdk_manager.h"
#include "game/config/config_file.h"
#include "game/config/config_tables.h"
#include "game/core/asset_manager.h"
#include "game/core/event_manager.h"
#include "game/core/game_types.h"
#include "game/core/sound_manager.h"
#include "game/flow/game_templates.h"
#include "game/flow/loading_panel.h"
#include "game/flow/panel_gallery.h"
#include "game/flow/startup_error.h"
#include "game/lobby/character_unlock_data_manager.h"
#include "game/lobby/lobby_data_manager.h"
#include "game/lobby/map_bg.h"
#include "game/services/library_data_manager.h"
#include "game/survival/day_indicate_data_manager.h"
#include "game/survival/day_shard_reward_data_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/town/map_view.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/town/weather_filter.h"
#include "game/trash/trash_bin_view.h"
#include "game/ui/setting_rows.h"
#include "game/ui/ui_hooks.h"
#include "game/ui/ui_manager.h"

namespace {

constexpr std::string_view kFlowChannel = "flow";

GameManager* g_gameManager = nullptr;

void LogInfo(const std::string& message) { vt::log::info(kFlowChannel, message); }

}  // namespace

// ---------------------------------------------------------------------------
// [basics]
// ---------------------------------------------------------------------------

const char* FlowStateName(FlowState state) {
  switch (state) {
    case FlowState::Launching:
      return "Launching";
    case FlowState::LoadingBase:
      return "Loading base";
    case FlowState::LoadingLobby:
      return "Loading lobby";
    case FlowState::Lobby:
      return "Lobby";
    case FlowState::LoadingRun:
      return "Loading run";
    case FlowState::InRun:
      return "In run";
    case FlowState::RunOver:
      return "Run over";
    case FlowState::Gallery:
      return "Gallery";
    case FlowState::Stopped:
      return "Stopped";
  }
  return "?";
}

GameManager* GameManager::Instance() { return g_gameManager; }

void GameManager::Awake() {
  g_gameManager = this;
  SetState(FlowState::Launching);
}

void GameManager::Start() { vt::Routines::Start(StartCor(), &gameObject()); }

void GameManager::OnDestroy() {
  UnregisterRunEvents();
  if (g_gameManager == this) g_gameManager = nullptr;
}

void GameManager::SetState(FlowState state) {
  state_ = state;
  LogInfo(std::string("state: ") + FlowStateName(state));
}

void GameManager::Step(const char* sequence, int number, int total) const {
  LogInfo(std::string(sequence) + " step " + std::to_string(number) + "/" + std::to_string(total));
}

void GameManager::set_load_progress(int32_t value) {
  load_progress_ = value;
  LogInfo("progress " + std::to_string(value) + "/" + std::to_string(total_load_progress));
  LoadingPanel* panel = LoadingPanel::Instance();
  if (!panel || total_load_progress <= 0) return;
  panel->UpdateProgress(static_cast<float>(value) / static_cast<float>(total_load_progress));
}

GameManager::StartPath GameManager::ChooseStartPath(const SaveDataManager& saves) {
  if (saves.globalSaveData.tutorial_complete) return StartPath::Lobby;
  if (saves.profileLost()) return StartPath::Lobby;
  return StartPath::FirstLaunch;
}

void GameManager::KeepReturningPlayer(SaveDataManager& saves) {
  vt::log::warning(kFlowChannel,
                   "the profile record could not be read and had no usable backup: this is no first launch; the run "
                   "record is kept (" +
                       std::string(saves.data ? "a run in progress" : "no run") +
                       "), the tutorial counts as done and the lobby is loaded");
  saves.globalSaveData.tutorial_complete = true;
  saves.globalSaveData.tutorial_step = TutorialProgress::Complete;
  // Written now: otherwise the next launch would find no profile at all and
  // take the first-launch path after all.
  saves.SaveGlobalData();
}

// ---------------------------------------------------------------------------
// [helpers]
// ---------------------------------------------------------------------------

vt::Routine GameManager::LoadAndCreate(std::string key, vt::ObjectRef parent, vt::ObjectRef& made) {
  made = vt::ObjectRef();
  std::shared_ptr<ObjectTemplate> tpl;
  co_await AssetManager::Instance().GetObjectAsync<ObjectTemplate>(
      key, [&tpl](std::shared_ptr<ObjectTemplate> t) { tpl = std::move(t); });
  if (!tpl) {
    vt::log::warning(kFlowChannel, "Resource not loaded:" + key + " (its template is not registered); going on");
    co_return;
  }
  made = vt::ObjectRef(tpl->Instantiate(parent.get()));
}

// The lobby's panels and their pictures decode on the background threads
// while the rest of the base loading runs, instead of after it: the lobby's
// own steps then find them loaded (its background was asked for before the
// base loading began). The panel table needs the configuration, hence after
// it is read. Nothing is made here and nothing waits, so the steps and their
// order stay as they are.
void GameManager::PrefetchLobby() {
  prefetch_lobby_ = false;
  vt::Routines::Start(UIManager::LoadUIPanelsWithTag(UITag::Lobby), &gameObject());
}

vt::Routine GameManager::LoadCached(std::string key) {
  co_await AssetManager::Instance().GetObjectAsync<ObjectTemplate>(key);
  if (!AssetManager::Instance().GetObject<ObjectTemplate>(key))
    vt::log::warning(kFlowChannel, "Resource not loaded:" + key + " (its template is not registered); going on");
}

// ---------------------------------------------------------------------------
// [start-up]
// ---------------------------------------------------------------------------

vt::Routine GameManager::StartCor() {
  constexpr const char* kSeq = "StartCor";
  Step(kSeq, 1, 5);
  vt::Platform::Instance().SetTargetFps(60);
  // Every path loads the effect sounds later (LoadSFXAsync); asked for now,
  // they decode on the background threads while the first frame is drawn.
  for (const auto& [type, effect] : SoundManager::EffectTable()) vt::Assets::LoadSound(effect.key, nullptr);
  // The loading panel goes on screen before the heavy steps (records, the
  // configuration) run, so the game opens on it at once.
  co_await vt::NextFrame();
  Step(kSeq, 2, 5);
  SDKManager::Instance().Init();
  Step(kSeq, 3, 5);
  SaveDataManager& saves = SaveDataManager::Instance();
  saves.Init(vt::Platform::Instance().WritableFolder());
  // The player's language and reduced motion hold from the first text on.
  ApplyDisplaySettings(saves.globalSaveData.settingData);
  if (start_option == StartOption::Gallery) {
    co_await GalleryCor();
    co_return;
  }
  LoadingPanel* panel = LoadingPanel::Instance();
  if (ChooseStartPath(saves) == StartPath::Lobby) {
    Step(kSeq, 4, 5);
    if (saves.profileLost()) KeepReturningPlayer(saves);
    total_load_progress = 8;
    if (panel) panel->Show();
    set_load_progress(0);
    // The lobby's background is the biggest picture it needs: it starts now.
    vt::Routines::Start(LoadCached(MapBG::kTemplate), &gameObject());
    prefetch_lobby_ = true;
    co_await LoadBaseCor();
    if (stopped_) co_return;
    co_await EnterMenuCor();
    if (LoadingPanel* p = LoadingPanel::Instance()) p->Complete();
  } else {
    Step(kSeq, 5, 5);
    total_load_progress = 15;
    if (panel) panel->Show();
    set_load_progress(0);
    co_await StraitToGameCor();
    if (stopped_) co_return;
  }
  // The start-up benchmark waits for this line.
  LogInfo("loading: last step");
  if (state_ != FlowState::Lobby) co_return;
  // The lobby's first frame has been drawn by now, and this frame's taps
  // already went to it: from here a player can use it (the start-up
  // benchmark's end mark).
  co_await vt::NextFrame{};
  if (!stopped_ && state_ == FlowState::Lobby) LogInfo("lobby: takes input");
}

vt::Routine GameManager::GalleryCor() {
  LogInfo("StartCor: the panel gallery instead of the lobby");
  total_load_progress = 6;
  if (LoadingPanel* panel = LoadingPanel::Instance()) panel->Show();
  set_load_progress(0);
  co_await LoadBaseCor();
  if (stopped_) co_return;
  SetState(FlowState::Gallery);
  co_await PanelGallery::OpenCor();
}

vt::Routine GameManager::HandleConfigFile() {
  vt::Platform& platform = vt::Platform::Instance();
  vt::Result<> loaded = ::HandleConfigFile(platform.DataFolder(), platform.WritableFolder());
  if (loaded) co_return;
  // The one line for the log; the player sees the same on the error screen.
  vt::log::error(kFlowChannel, "start-up stopped: " + loaded.error());
  stopped_ = true;
  SetState(FlowState::Stopped);
  if (LoadingPanel* panel = LoadingPanel::Instance()) panel->Complete();
  ShowStartupError(loaded.error());
}

vt::Routine GameManager::BaseSteps(const char* sequence, int total) {
  SetState(FlowState::LoadingBase);
  Step(sequence, 1, total);
  AssetManager::Instance().Init();
  EventManager::Instance().Init();
  AddProgress();
  co_await HandleConfigFile();
  if (stopped_) co_return;
  if (prefetch_lobby_) PrefetchLobby();

  Step(sequence, 2, total);
  if (LoadingPanel* panel = LoadingPanel::Instance()) panel->OnConfigFileLoaded();
  LobbyDataManager::Instance().Init();
  AddProgress();
  co_await LoadAndCreate("GameDataRef", {}, game_data_ref_);

  Step(sequence, 3, total);
  AddProgress();
  co_await LoadAndCreate("SoundManager", {}, sound_manager_);
  if (SoundManager* sound = SoundManager::Instance()) sound->SetData();

  Step(sequence, 4, total);
  const GlobalSaveData::SettingData& settings = SaveDataManager::Instance().globalSaveData.settingData;
  if (SoundManager* sound = SoundManager::Instance())
    sound->SetMute(!settings.music, !settings.weather_sfx, !settings.sfx);
  NativeFunc::m_vibrate_enable = settings.vibrate;
  AddProgress();
  if (SoundManager* sound = SoundManager::Instance()) co_await sound->LoadSFXAsync();

  Step(sequence, 5, total);
  AddProgress();
  co_await UIManager::InitAsync();
  SetUIHooks();
}

void GameManager::SetUIHooks() {
  // The shared dialogs reach the panel manager and the flow only through these.
  UIHooks::popupRoot = []() -> vt::GameObject* {
    UIManager* ui = UIManager::Instance();
    vt::RectTransform* root = ui ? ui->popup_root() : nullptr;
    return root ? &root->gameObject() : nullptr;
  };
  UIHooks::showUI = [](UIPanelType type, const vt::Args& args) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowUI(type, args);
  };
  UIHooks::returnToMenu = [] {
    if (GameManager* game = GameManager::Instance()) game->ReturnToMenu();
  };
}

vt::Routine GameManager::LoadBaseCor() {
  co_await BaseSteps("LoadBaseCor", 6);
  if (stopped_) co_return;
  Step("LoadBaseCor", 6, 6);
  AddProgress();
}

// ---------------------------------------------------------------------------
// [lobby]
// ---------------------------------------------------------------------------

vt::Routine GameManager::EnterMenuCor() {
  constexpr const char* kSeq = "EnterMenuCor";
  SetState(FlowState::LoadingLobby);
  Step(kSeq, 1, 3);
  CharacterUnlockDataManager::Instance().SetData();
  co_await LoadAndCreate("MapBG", {}, obj_map_bg);

  Step(kSeq, 2, 3);
  AddProgress();
  co_await UIManager::LoadUIPanelsWithTag(UITag::Lobby);

  Step(kSeq, 3, 3);
  AddProgress();
  if (UIManager* ui = UIManager::Instance()) ui->ShowUI(UIPanelType::UIPanelLobby);
  SetState(FlowState::Lobby);
}

void GameManager::OnEnterGame() {
  if (vt::GameObject* bg = obj_map_bg.get()) vt::GameObject::Destroy(*bg);
  obj_map_bg = vt::ObjectRef();
  if (UIManager* ui = UIManager::Instance()) ui->HideUI(UIPanelType::UIPanelLobby);
  if (SoundManager* sound = SoundManager::Instance()) sound->OnEnterGame();
}

void GameManager::StartGame() {
  OnEnterGame();
  vt::Routines::Start(StartGameCor(), &gameObject());
}

// ---------------------------------------------------------------------------
// [run]
// ---------------------------------------------------------------------------

vt::Routine GameManager::StartGameCor() {
  constexpr const char* kSeq = "StartGameCor";
  SetState(FlowState::LoadingRun);
  Step(kSeq, 1, 10);
  total_load_progress = 9;
  if (LoadingPanel* panel = LoadingPanel::Instance()) panel->Show();
  set_load_progress(0);
  LibraryDataManager::Instace().Init();
  DayIndicateDataManager::Instance().SetData();
  DayShardRewardDataManager::Instance().SetData();
  AddProgress();
  co_await UIManager::LoadUIPanelsWithTag(UITag::InGame);

  Step(kSeq, 2, 10);
  co_await LoadCached("popup_upper_tips");

  Step(kSeq, 3, 10);
  co_await RunSceneSteps(kSeq, 3, 10, true);
}

vt::Routine GameManager::StraitToGameCor() {
  constexpr const char* kSeq = "StraitToGameCor";
  co_await BaseSteps(kSeq, 15);
  if (stopped_) co_return;

  SetState(FlowState::LoadingRun);
  Step(kSeq, 6, 15);
  AddProgress();
  CharacterUnlockDataManager::Instance().SetData();
  co_await UIManager::LoadUIPanelsWithTag(UITag::Lobby);

  Step(kSeq, 7, 15);
  SaveDataManager& saves = SaveDataManager::Instance();
  saves.CreateNewRoundData(1);
  LobbyDataManager::Instance().HandleNewRoundCharAndEquipment();
  saves.Save();
  if (SoundManager* sound = SoundManager::Instance()) sound->OnEnterGame();
  LibraryDataManager::Instace().Init();
  DayIndicateDataManager::Instance().SetData();
  DayShardRewardDataManager::Instance().SetData();
  AddProgress();
  co_await UIManager::LoadUIPanelsWithTag(UITag::InGame);

  // StartGameCor's steps 2 and 3 are this sequence's step 8.
  Step(kSeq, 8, 15);
  co_await LoadCached("popup_upper_tips");
  co_await RunSceneSteps(kSeq, 8, 15, false);
}

vt::Routine GameManager::RunSceneSteps(const char* sequence, int first, int total, bool checkDie) {
  int n = first;
  AddProgress();
  co_await TrashBinView::LoadViewAsset();

  Step(sequence, ++n, total);
  AddProgress();
  co_await LoadAndCreate("MapCam", {}, obj_map_cam);
  // The camera's distance from the map (−1 along the view axis) is the
  // renderer's business here: the world is flat, so only x and y are placed.
  if (vt::GameObject* cam = obj_map_cam.get()) cam->transform().setPosition({0, 0});

  Step(sequence, ++n, total);
  AddProgress();
  std::vector<std::string> icons;
  for (const auto& [index, row] : WeekCfgMgr::Instance().Dict()) icons.push_back(row.weather_icon_asset);
  // Cache only: the icons are requested together and cached in table order.
  co_await AssetManager::Instance().GetObjectsAsync<vt::Sprite>(std::move(icons));

  Step(sequence, ++n, total);
  AddProgress();
  // One tutorial controller reacts at a time: a controller from an earlier
  // run in this process is replaced, bus registrations and all.
  if (vt::GameObject* old = tutorial_manager_.get()) vt::GameObject::Destroy(*old);
  vt::ObjectRef canvas;
  if (UIManager* ui = UIManager::Instance()) canvas = vt::ObjectRef(&ui->gameObject());
  co_await LoadAndCreate("TutorialManager", canvas, tutorial_manager_);
  if (vt::GameObject* tutor = tutorial_manager_.get()) {
    vt::RectTransform& rt = vt::ui::RectOf(*tutor);
    tutor->transform().setLocalScale({1, 1});
    rt.setAnchors({0, 0}, {1, 1});
    rt.setSizeDelta({0, 0});
    rt.setAnchoredPosition({0, 0});
  }

  Step(sequence, ++n, total);
  AddProgress();
  if (TutorialManager* tutor = RunTutorial()) tutor->Init();
  co_await LoadAndCreate("Daylight Filter", {}, daylight_filter_);

  Step(sequence, ++n, total);
  AddProgress();
  co_await LoadAndCreate("WeatherFilter", {}, weather_filter_);
  if (WeatherFilter* weather = WeatherFilter::Instance()) weather->SetData();

  Step(sequence, ++n, total);
  AddProgress();
  co_await LoadAndCreate("MapView", {}, map_view_);
  if (MapView* map = MapView::Instance()) map->SetData();

  Step(sequence, ++n, total);
  AddProgress();
  if (MapView* map = MapView::Instance()) map->Show();
  RegisterRunEvents();
  if (WeatherFilter* weather = WeatherFilter::Instance()) weather->Refresh();
  if (checkDie) CheckDie();
  if (TutorialManager* tutor = RunTutorial()) tutor->StartCheck();
  if (LoadingPanel* panel = LoadingPanel::Instance()) panel->Complete();
  SetState(state_ == FlowState::RunOver ? FlowState::RunOver : FlowState::InRun);
}

TutorialManager* GameManager::RunTutorial() const {
  vt::GameObject* obj = tutorial_manager_.get();
  return obj ? obj->GetComponent<TutorialManager>() : nullptr;
}

void GameManager::RegisterRunEvents() {
  EventManager& bus = EventManager::Instance();
  bus.RegisterEvent(GameEventType::GameOver, EventManager::ActionParams(this, &GameManager::OnGameOver));
  bus.RegisterEvent(GameEventType::Win, EventManager::ActionParams(this, &GameManager::OnWin));
  bus.RegisterEvent(GameEventType::Revive, EventManager::ActionParams(this, &GameManager::OnRevive));
}

void GameManager::UnregisterRunEvents() {
  EventManager& bus = EventManager::Instance();
  bus.UnregisterEvent(GameEventType::GameOver, EventManager::ActionParams(this, &GameManager::OnGameOver));
  bus.UnregisterEvent(GameEventType::Win, EventManager::ActionParams(this, &GameManager::OnWin));
  bus.UnregisterEvent(GameEventType::Revive, EventManager::ActionParams(this, &GameManager::OnRevive));
}

// ---------------------------------------------------------------------------
// [end]
// ---------------------------------------------------------------------------

void GameManager::ReturnToMenu() {
  LogInfo("ReturnToMenu");
  total_load_progress = 2;
  if (LoadingPanel* panel = LoadingPanel::Instance()) panel->Show();
  set_load_progress(0);
  DayIndicateDataManager::Instance().Clear();
  DayShardRewardDataManager::Instance().Clear();
  UnregisterRunEvents();
  if (SoundManager* sound = SoundManager::Instance()) sound->OnReturnToMenu();
  if (vt::GameObject* cam = obj_map_cam.get()) vt::GameObject::Destroy(*cam);
  obj_map_cam = vt::ObjectRef();
  if (vt::GameObject* filter = daylight_filter_.get()) vt::GameObject::Destroy(*filter);
  daylight_filter_ = vt::ObjectRef();
  if (WeatherFilter* weather = WeatherFilter::Instance()) weather->Clear();
  if (MapView* map = MapView::Instance()) map->Clear();
  if (TrashBinView* view = TrashBinView::Instance()) view->Clear();
  // The flow drops its references to the objects the three calls above removed.
  for (vt::ObjectRef* ref : {&weather_filter_, &map_view_, &trash_bin_view_}) {
    if (vt::GameObject* obj = ref->get()) vt::GameObject::Destroy(*obj);
    *ref = vt::ObjectRef();
  }
  if (UIManager* ui = UIManager::Instance()) ui->HideAll();
  vt::Routines::Start(EnterMenuCor(), &gameObject());
  if (LoadingPanel* panel = LoadingPanel::Instance()) panel->Complete();
}

void GameManager::GameRestart() {
  SaveDataManager::Instance().ClearSaveData();
  ReturnToMenu();
}

void GameManager::OnGameOver(const vt::Args& args) {
  DeathReason reason = DeathReason::None;
  if (!args.empty()) {
    if (const auto* r = std::any_cast<DeathReason>(&args[0])) reason = *r;
  }
  SetState(FlowState::RunOver);
  SaveDataManager::Instance().Die(reason);
  SaveDataManager::Instance().Save();
  if (UIManager* ui = UIManager::Instance()) ui->ShowUI(UIPanelType::UIPanelGameOver, args);
}

// A revive puts the player back in the run: the flow's state says so too
// (it said "run over" since the death).
void GameManager::OnRevive(const vt::Args&) {
  if (state_ == FlowState::RunOver) SetState(FlowState::InRun);
}

void GameManager::OnWin(const vt::Args&) {
  SetState(FlowState::RunOver);
  if (UIManager* ui = UIManager::Instance()) ui->ShowUI(UIPanelType::UIPanelWin);
  CharacterUnlockDataManager::Instance().CheckWhenWin();
  SaveDataManager::Instance().ClearSaveData();
}

void GameManager::CheckDie() {
  const auto& run = SaveDataManager::Instance().data;
  if (!run || !run->dead) return;
  SetState(FlowState::RunOver);
  if (UIManager* ui = UIManager::Instance())
    ui->ShowUI(UIPanelType::UIPanelGameOver, {std::any(static_cast<DeathReason>(run->dead_reason))});
}

// ---------------------------------------------------------------------------
// [scene]
// ---------------------------------------------------------------------------

void BuildFirstScene(GameManager::StartOption option) {
  RegisterGameTemplates();
  BuildLoadingPanel();
  vt::GameObject::Create("GameManager").AddComponent<GameManager>().start_option = option;
}
