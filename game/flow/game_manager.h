// GameManager: the one entry of the game. Its loading sequences take the game
// from launch to the lobby (or, on the very first launch, straight into a
// tutorial run), from the lobby into a run and from a run back to the lobby;
// it also handles the end of a run (death or the seven-day win).
//
// Every sequence is a routine bound to the GameManager's object; each numbered
// step starts one job and waits for it before the next. Each step logs the
// sequence's name and number ("[flow] LoadBaseCor step 3/6"), the bar's
// progress is logged as it moves ("progress 3/8"), and every change of the
// flow's state is logged by the state's name ("state: Loading base").
//
// Templates that later work provides (MapBG, MapCam, MapView, TutorialManager,
// "Daylight Filter", WeatherFilter, TrashBinView, the lobby panel) are looked
// up by key: one that is not registered logs "Resource not loaded:" with the
// key and the sequence goes on. A configuration that cannot be read stops
// start-up on the error screen (startup_error.h); nothing after it runs.
//
// With start_option Gallery, StartCor loads the records and runs LoadBaseCor
// as always and then shows the panel gallery (panel_gallery.h) instead of
// choosing between the lobby and a first launch.
//
// The lobby starts a run by calling OnEnterGame and then starting StartGameCor
// bound to this object (StartGame does both halves' second part).
//
// Depends on: loading_panel.h, startup_error.h, game/core (assets, bus, sound),
// game/config, game/ui/ui_manager.h, game/survival (saves, day managers),
// game/lobby, game/ads (SDKManager, NativeFunc), engine/platform (folders,
// frame rate), engine/time/routines.h.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/args.h"
#include "engine/scene/game_object.h"
#include "engine/time/routines.h"

class SaveDataManager;

// The flow's states, logged by name as they change.
enum class FlowState {
  Launching,
  LoadingBase,
  LoadingLobby,
  Lobby,
  LoadingRun,
  InRun,
  RunOver,
  // The developers' panel gallery shows in place of the lobby (panel_gallery.h).
  Gallery,
  // The configuration could not be read: the error screen shows and nothing
  // else runs.
  Stopped,
};
const char* FlowStateName(FlowState state);

class GameManager : public vt::Component {
 public:
  // The path start-up takes after loading the records.
  enum class StartPath { Lobby, FirstLaunch };
  // What start-up leads to: the game, or the panel gallery (--gallery), which
  // takes neither path and leaves the records as they are.
  enum class StartOption { Game, Gallery };

  static GameManager* Instance();

  // The lobby's map background, from entering the lobby until a run starts.
  vt::ObjectRef obj_map_bg;
  // The town camera, from loading a run until the return to the lobby.
  vt::ObjectRef obj_map_cam;
  // Set before the first frame (BuildFirstScene); StartCor reads it.
  StartOption start_option = StartOption::Game;
  // Steps of the sequence now running.
  int32_t total_load_progress = 0;

  int32_t load_progress() const { return load_progress_; }
  // Stores the value and moves the loading bar to value / total.
  void set_load_progress(int32_t value);

  vt::Routine StartCor();
  vt::Routine LoadBaseCor();
  vt::Routine EnterMenuCor();
  vt::Routine StartGameCor();
  vt::Routine StraitToGameCor();
  // Copies the packed configuration into the writable folder and reads it;
  // on failure the error screen shows and the flow stops.
  vt::Routine HandleConfigFile();

  void OnEnterGame();
  // OnEnterGame, then StartGameCor started (not waited for) on this object.
  void StartGame();
  void ReturnToMenu();
  void GameRestart();
  void OnGameOver(const vt::Args& args);
  void OnWin(const vt::Args& args);
  void OnRevive(const vt::Args& args);
  void CheckDie();

  FlowState state() const { return state_; }

  // First launch only when the profile says the tutorial is not done and the
  // profile was really absent: a profile that was there but could not be read
  // (and had no usable backup) is a returning player, whose run must not be
  // replaced by a new tutorial run.
  static StartPath ChooseStartPath(const SaveDataManager& saves);
  // For a profile that could not be read: the stand-in counts the tutorial as
  // done and is written at once, so the next launch is no first one either
  // (the damaged file was moved aside and would not be found again).
  static void KeepReturningPlayer(SaveDataManager& saves);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetState(FlowState state);
  // LoadBaseCor, then the panel gallery instead of the lobby or a first run.
  vt::Routine GalleryCor();
  void Step(const char* sequence, int number, int total) const;
  void AddProgress() { set_load_progress(load_progress_ + 1); }
  // Steps 1 to 5 of the base sequence, logged under `sequence`.
  vt::Routine BaseSteps(const char* sequence, int total);
  // The run-loading steps from the trash-bin view to the end (StartGameCor
  // 3 to 10), numbered from `first` under `sequence`.
  vt::Routine RunSceneSteps(const char* sequence, int first, int total, bool checkDie);
  // Loads the template and makes its object under parent (none: a root);
  // `made` is empty when the template could not be had (logged).
  vt::Routine LoadAndCreate(std::string key, vt::ObjectRef parent, vt::ObjectRef& made);
  // Loads the template into the cache only.
  vt::Routine LoadCached(std::string key);
  // Starts loading the lobby's templates and pictures into the cache without
  // waiting for them (see BaseSteps).
  void PrefetchLobby();
  // Points the shared dialogs' hooks (ui_hooks.h) at the panel manager and
  // this flow, once the panel manager exists.
  static void SetUIHooks();
  void RegisterRunEvents();
  // The tutorial controller this run made (not an earlier one still on its
  // way out), or nullptr.
  class TutorialManager* RunTutorial() const;
  void UnregisterRunEvents();

  int32_t load_progress_ = 0;
  FlowState state_ = FlowState::Launching;
  bool stopped_ = false;
  bool prefetch_lobby_ = false;  // this start ends in the lobby
  // Run-scoped objects the flow made; their own classes clear them once they
  // exist (WeatherFilter.Clear, MapView.Clear, TrashBinView.Clear).
  vt::ObjectRef game_data_ref_, sound_manager_;
  vt::ObjectRef trash_bin_view_, tutorial_manager_, daylight_filter_, weather_filter_, map_view_;
};

// Builds the game's first scene: the loading panel, then the GameManager
// object, whose start runs StartCor in the first frame. Registers the game's
// templates first.
void BuildFirstScene(GameManager::StartOption option = GameManager::StartOption::Game);
