// The dialog tests' screen (see dialog_fixture.h).
#include "tests/game/ui/dialog_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/app/app.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/platform/input.h"
#include "engine/platform/platform.h"
#include "engine/platform/sound_device.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "engine/time/frame.h"
#include "engine/time/routines.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/inspect.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/sdk_manager.h"
#include "game/config/config_manager.h"
#include "game/core/asset_manager.h"
#include "game/core/event_manager.h"
#include "game/core/i18n_data_manager.h"
#include "game/core/sound_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/ui/dialog_templates.h"
#include "game/ui/ui_hooks.h"

void DialogTest::SetUp() {
  vt::log::set_level(vt::log::Level::Error);
  vt::sound::UseSilentDriver();
  char name[] = "/tmp/vt_dialogs_XXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  folder_ = name;
  vt::AppConfig config;
  config.headless = true;
  config.writableFolder = folder_;  // saves and a share's picture
  config.dataFolder = VT_DATA_DIR;
  config.seed = 1;
  config.locales = {"en_US"};  // the system language, where a setting follows it
  ASSERT_TRUE(vt::App::Init(config));
  vt::World::Reset();
  vt::ui::SetReducedMotion(false);
  UIHooks::Reset();

  const vt::Result<> loaded = ConfigManager::LoadConfig(std::string(VT_DATA_DIR) + "/Config/Config.data");
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  i18nDataManager::Instance().Reset();
  SetLanguage("en");

  SaveDataManager::Instance().Init(folder_);

  AssetManager::Instance().Init();
  EventManager::Instance().Init();
  vt::Templates::Clear();
  RegisterSoundManagerTemplate();
  RegisterDialogTemplates();
  vt::GameObject* manager = vt::GameObject::Instantiate("SoundManager");
  ASSERT_NE(manager, nullptr);
  sound = manager->GetComponent<SoundManager>();
  sound->SetData();
  vt::RoutineHandle preload = vt::Routines::Start(sound->LoadSFXAsync());
  for (int i = 0; i < 120 && vt::Routines::IsRunning(preload); ++i) vt::App::Step();
  ASSERT_FALSE(vt::Routines::IsRunning(preload)) << "the click sound never loaded";

  root = &vt::ui::NewElement("UIRoot", nullptr);
  root->AddComponent<vt::Canvas>();
  root->AddComponent<vt::GraphicRaycaster>();
}

void DialogTest::TearDown() {
  vt::World::Reset();
  vt::ui::SetReducedMotion(false);
  UIHooks::Reset();
  vt::Templates::Clear();
  AssetManager::Instance().Init();
  EventManager::Instance().Init();
  ConfigManager::ResetAll();
  i18nDataManager::Instance().Reset();
  SaveDataManager::Instance().data.reset();
  SaveDataManager::Instance().globalSaveData = GlobalSaveData{};
  SDKManager::Instance().Reset();
  vt::App::Shutdown();
  vt::Assets::Clear();
  if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

void DialogTest::SetLanguage(const std::string& lang) {
  ASSERT_TRUE(i18nDataManager::Instance().SetLanguageOverride(lang));
  (void)i18nDataManager::Instance().lang();  // decided now, as a shown text would
}

vt::GameObject& DialogTest::Build(const char* templateKey) {
  vt::GameObject* obj = vt::GameObject::Instantiate(templateKey, root);
  EXPECT_NE(obj, nullptr) << templateKey;
  if (!obj) std::abort();
  return *obj;
}

void DialogTest::Tap(vt::GameObject& from, const std::string& path) {
  vt::GameObject* target = from.Find(path);
  ASSERT_NE(target, nullptr) << path << " names nothing below " << from.path();
  vt::Result<vt::Vec2> at = vt::ui::CheckTap(*target);
  ASSERT_TRUE(at.ok()) << path << ": " << at.error();
  vt::Input::AddPointerEvent(*at, true);
  vt::App::Step();
  vt::Input::AddPointerEvent(*at, false);
  vt::App::Step();
}

void DialogTest::TapAt(vt::Vec2 canvasPoint) {
  const vt::Vec2 at = vt::ui::CanvasToScreen(canvasPoint);
  vt::Input::AddPointerEvent(at, true);
  vt::App::Step();
  vt::Input::AddPointerEvent(at, false);
  vt::App::Step();
}

void DialogTest::Back() {
  vt::Input::AddBackKey();
  vt::App::Step();
}

void DialogTest::Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

void DialogTest::Frames(int n) {
  for (int i = 0; i < n; ++i) vt::App::Step();
}

size_t DialogTest::EffectPlayers() const {
  return sound->gameObject().children().size() - 2;  // less the music and the weather players
}

std::string DialogTest::StoredProfile() const {
  std::ifstream in(std::filesystem::path(folder_) / (std::string(SaveDataManager::kProfileKey) + ".json"));
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<vt::ui::LintFinding> DialogTest::Lint() {
  vt::App::RenderNow();
  return vt::ui::Lint();
}

std::string DialogTest::Shot(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(VT_DATA_DIR).parent_path() / "shots" / "dialogs";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / (name + ".png")).string();
  vt::App::RenderNow();
  EXPECT_TRUE(vt::Platform::Instance().SavePNG(path)) << path;
  return path;
}
