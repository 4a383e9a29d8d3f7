// The headless game tests' shared start-up (see headless_game_fixture.h).
#include "tests/game/support/headless_game_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/app/app.h"
#include "engine/assets/assets.h"
#include "engine/platform/input.h"
#include "engine/platform/platform.h"
#include "engine/platform/sound_device.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "engine/ui/inspect.h"
#include "engine/ui/panel.h"
#include "game/ads/sdk_manager.h"
#include "game/config/config_manager.h"
#include "game/core/asset_manager.h"
#include "game/core/event_manager.h"
#include "game/core/i18n_data_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/ui/ui_hooks.h"

void TempFolder::Make(const std::string& name) {
  // Removing first lets one object be used for several starts without leaving the earlier folder
  // behind.
  Remove();
  std::string pattern = "/tmp/vt_" + name + "_XXXXXX";
  // mkdtemp swaps the six X for a unique ending inside the buffer itself, so it needs writable
  // characters, and afterwards pattern holds the real path. path_ is set after this check, so a
  // failed Make leaves it empty and a later Remove does nothing.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr) << pattern;
  path_ = pattern;
}

void TempFolder::Remove() {
  // An empty path means no folder is held. Clearing path_ at the end makes a second Remove, such
  // as the destructor's after Stop, harmless.
  if (path_.empty()) return;
  std::error_code ignored;  // a folder already gone is fine
  std::filesystem::remove_all(path_, ignored);
  path_.clear();
}

void HeadlessGame::StartApp(const HeadlessGameSetup& setup) {
  // A second StartApp without a Stop between must not record the test's own level as the one to
  // put back.
  if (!saved_log_level_) saved_log_level_ = vt::log::level();
  vt::log::set_level(setup.logLevel);
  vt::sound::UseSilentDriver();
  // A fatal failure inside Make returns from Make alone. The wrapper ends StartApp as well, before
  // the app could be set up on an empty path.
  ASSERT_NO_FATAL_FAILURE(folder_.Make(setup.name));
  if (setup.prepareFolder) setup.prepareFolder(folder_.path());
  vt::AppConfig config;
  config.headless = true;
  if (setup.width > 0) config.windowWidth = setup.width;
  if (setup.height > 0) config.windowHeight = setup.height;
  config.writableFolder = folder_.path();  // saves and a share's picture
  config.dataFolder = VT_DATA_DIR;
  config.seed = setup.seed;
  config.locales = setup.locales;
  ASSERT_TRUE(vt::App::Init(config));
  vt::World::Reset();
  vt::ui::SetReducedMotion(false);
  UIHooks::Reset();
}

void HeadlessGame::LoadGame(const std::string& language) {
  const vt::Result<> loaded = ConfigManager::LoadConfig(std::string(VT_DATA_DIR) + "/Config/Config.data");
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  if (!language.empty()) {
    i18nDataManager::Instance().Reset();
    ASSERT_NO_FATAL_FAILURE(SetTestLanguage(language));
  }
  // The records are read from the folder that StartApp made, so LoadGame has to come after it.
  SaveDataManager::Instance().Init(folder_.path());
  AssetManager::Instance().Init();
  EventManager::Instance().Init();
  vt::Templates::Clear();
}

void HeadlessGame::Start(const HeadlessGameSetup& setup, const std::string& language) {
  ASSERT_NO_FATAL_FAILURE(StartApp(setup));
  ASSERT_NO_FATAL_FAILURE(LoadGame(language));
}

void HeadlessGame::Stop() {
  vt::World::Reset();
  vt::ui::SetReducedMotion(false);
  UIHooks::Reset();
  vt::Templates::Clear();
  AssetManager::Instance().Init();
  EventManager::Instance().Init();
  ConfigManager::ResetAll();
  i18nDataManager::Instance().Reset();
  // This drops the records in memory; the stored ones go with the folder below.
  SaveDataManager::Instance().data.reset();
  SaveDataManager::Instance().globalSaveData = GlobalSaveData{};
  SDKManager::Instance().Reset();
  vt::App::Shutdown();
  vt::Assets::Clear();
  folder_.Remove();
  // The optional is empty when StartApp did not get as far as saving a level, or when Stop has
  // already run. Resetting it lets the next StartApp record the level afresh.
  if (saved_log_level_) vt::log::set_level(*saved_log_level_);
  saved_log_level_.reset();
}

void SetTestLanguage(const std::string& lang) {
  ASSERT_TRUE(i18nDataManager::Instance().SetLanguageOverride(lang));
  (void)i18nDataManager::Instance().lang();
}

bool RunToEnd(vt::Routine routine, int maxFrames) {
  vt::RoutineHandle h = vt::Routines::Start(std::move(routine));
  // The test before each step means a routine that ends while starting costs no frames. The result
  // asks the routine again instead of looking at i, so ending in the last allowed frame still
  // counts as done.
  for (int i = 0; i < maxFrames && vt::Routines::IsRunning(h); ++i) vt::App::Step();
  return !vt::Routines::IsRunning(h);
}

void TapScreen(vt::Vec2 screenPoint) {
  vt::Input::AddPointerEvent(screenPoint, true);
  vt::App::Step();
  vt::Input::AddPointerEvent(screenPoint, false);
  vt::App::Step();
}

void TapElement(vt::GameObject& target) {
  vt::Result<vt::Vec2> at = vt::ui::CheckTap(target);
  ASSERT_TRUE(at.ok()) << target.path() << ": " << at.error();
  TapScreen(*at);
}

std::string SaveShot(const std::string& folder, const std::string& name) {
  // Pictures go beside the data folder, outside the temporary save folder, so they outlast Stop.
  const std::filesystem::path dir = std::filesystem::path(VT_DATA_DIR).parent_path() / "shots" / folder;
  std::filesystem::create_directories(dir);
  const std::string path = (dir / (name + ".png")).string();
  vt::App::RenderNow();
  // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
  // value.
  EXPECT_TRUE(vt::Platform::Instance().SavePNG(path)) << path;
  return path;
}
