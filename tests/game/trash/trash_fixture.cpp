// The trash-bin tests' run (see trash_fixture.h).
#include "tests/game/trash/trash_fixture.h"

#include <any>
#include <cstdlib>
#include <filesystem>

#include "engine/app/app.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/platform/sound_device.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/time/routines.h"
#include "engine/ui/panel.h"
#include "game/config/config_manager.h"
#include "game/core/asset_manager.h"
#include "game/core/i18n_data_manager.h"
#include "game/core/sound_manager.h"
#include "game/flow/game_templates.h"
#include "game/services/library_data_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/trash/trash_bin_view.h"
#include "game/trash/ui_panel_trash_bin.h"
#include "game/ui/ui_hooks.h"
#include "game/ui/ui_manager.h"
#include "engine/platform/input.h"
#include "engine/platform/platform.h"
#include "engine/ui/inspect.h"

namespace {

// Runs a loading routine to its end (bounded: a load takes a frame).
bool RunToEnd(vt::Routine r) {
  vt::RoutineHandle h = vt::Routines::Start(std::move(r));
  for (int i = 0; i < 600 && vt::Routines::IsRunning(h); ++i) vt::App::Step();
  return !vt::Routines::IsRunning(h);
}

}  // namespace

void TrashSceneTest::SetUp() {
  vt::log::set_level(vt::log::Level::Error);
  vt::sound::UseSilentDriver();
  char name[] = "/tmp/vt_trash_XXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  folder_ = name;
  vt::AppConfig config;
  config.headless = true;
  config.writableFolder = folder_;
  config.dataFolder = VT_DATA_DIR;
  config.seed = 7;
  config.locales = {"en_US"};
  ASSERT_TRUE(vt::App::Init(config));
  vt::World::Reset();
  vt::ui::SetReducedMotion(false);
  UIHooks::Reset();

  const vt::Result<> loaded = ConfigManager::LoadConfig(std::string(VT_DATA_DIR) + "/Config/Config.data");
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  i18nDataManager::Instance().Reset();
  SetLanguage("en");

  SaveDataManager& saves = SaveDataManager::Instance();
  saves.Init(folder_);
  saves.CreateNewRoundData(1);

  AssetManager::Instance().Init();
  EventManager::Instance().Init();
  vt::Templates::Clear();
  RegisterGameTemplates();
  vt::GameObject* manager = vt::GameObject::Instantiate("SoundManager");
  ASSERT_NE(manager, nullptr);
  SoundManager* sound = manager->GetComponent<SoundManager>();
  sound->SetData();
  ASSERT_TRUE(RunToEnd(sound->LoadSFXAsync()));
  // The run loading prepares the book shop, whose draws give the found bags'
  // goods.
  LibraryDataManager::Instace().Init();

  ASSERT_TRUE(RunToEnd(UIManager::InitAsync()));
  ASSERT_TRUE(RunToEnd(UIManager::LoadUIPanelsWithTag(UITag::InGame)));
  ASSERT_TRUE(RunToEnd(TrashBinView::LoadViewAsset()));
  view = TrashBinView::Instance();
  ASSERT_NE(view, nullptr);
  ASSERT_FALSE(view->gameObject().activeSelf()) << "the loading leaves the view inactive";

  // The flow's own GameOver handler comes first: it marks the run dead.
  recorders_.push_back(EventManager::Instance().Subscribe(GameEventType::GameOver, [](const vt::Args& args) {
    DeathReason reason = DeathReason::None;
    if (!args.empty()) {
      if (const auto* r = std::any_cast<DeathReason>(&args[0])) reason = *r;
    }
    SaveDataManager::Instance().Die(reason);
  }));
}

void TrashSceneTest::TearDown() {
  recorders_.clear();
  vt::World::Reset();
  UIHooks::Reset();
  vt::Templates::Clear();
  AssetManager::Instance().Init();
  EventManager::Instance().Init();
  ConfigManager::ResetAll();
  i18nDataManager::Instance().Reset();
  SaveDataManager::Instance().data.reset();
  SaveDataManager::Instance().globalSaveData = GlobalSaveData{};
  vt::App::Shutdown();
  vt::Assets::Clear();
  if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

void TrashSceneTest::SetLanguage(const std::string& lang) {
  ASSERT_TRUE(i18nDataManager::Instance().SetLanguageOverride(lang));
  (void)i18nDataManager::Instance().lang();
}

UIPanelTrashBin& TrashSceneTest::StartVisit() {
  view->Show();
  IUIPanel* panel = UIManager::Instance()->GetUIPanelInstance(UIPanelType::UIPanelTrashBin);
  auto* bin = panel ? dynamic_cast<UIPanelTrashBin*>(panel) : nullptr;
  EXPECT_NE(bin, nullptr) << "the visit opens the trash-bin panel";
  if (!bin) std::abort();
  return *bin;
}

namespace {

void FindEndingWith(vt::GameObject& obj, const std::string& path, std::vector<vt::GameObject*>& out) {
  if (!obj.activeInHierarchy() || obj.destroyed()) return;
  const std::string full = obj.path();
  if (full.size() >= path.size() && full.compare(full.size() - path.size(), path.size(), path) == 0 &&
      (full.size() == path.size() || full[full.size() - path.size() - 1] == '/'))
    out.push_back(&obj);
  for (vt::GameObject* child : obj.children()) FindEndingWith(*child, path, out);
}

std::vector<vt::GameObject*> UiEndingWith(const std::string& path) {
  std::vector<vt::GameObject*> found;
  if (UIManager* ui = UIManager::Instance()) FindEndingWith(ui->gameObject(), path, found);
  return found;
}

}  // namespace

bool TrashSceneTest::Showing(const std::string& path) const { return !UiEndingWith(path).empty(); }

void TrashSceneTest::Tap(const std::string& path) {
  std::vector<vt::GameObject*> found = UiEndingWith(path);
  ASSERT_EQ(found.size(), 1u) << path << ": " << found.size() << " active elements end so";
  vt::Result<vt::Vec2> at = vt::ui::CheckTap(*found[0]);
  ASSERT_TRUE(at.ok()) << path << ": " << at.error();
  vt::Input::AddPointerEvent(*at, true);
  vt::App::Step();
  vt::Input::AddPointerEvent(*at, false);
  vt::App::Step();
}

void TrashSceneTest::Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

void TrashSceneTest::Frames(int n) {
  for (int i = 0; i < n; ++i) vt::App::Step();
}

int TrashSceneTest::CountUnderItemRoot(const std::string& name) const {
  vt::GameObject* root = view->item_root.get();
  if (!root) return 0;
  int n = 0;
  for (vt::GameObject* child : root->children()) n += !child->destroyed() && child->name() == name;
  return n;
}

int TrashSceneTest::CountItems() const {
  vt::GameObject* root = view->item_root.get();
  if (!root) return 0;
  int n = 0;
  for (vt::GameObject* child : root->children())
    n += !child->destroyed() && child->name() != TrashBinView::ASSET_GEN_INDICATOR;
  return n;
}

void TrashSceneTest::Record(std::vector<GameEventType> types) {
  for (GameEventType type : types) {
    recorders_.push_back(EventManager::Instance().Subscribe(type, [this, type](const vt::Args&) {
      posted.push_back(type);
      posted_at.push_back(vt::Clock::time());
    }));
  }
}

int TrashSceneTest::CountPosted(GameEventType type) const {
  int n = 0;
  for (GameEventType t : posted) n += t == type;
  return n;
}

std::string TrashSceneTest::Shot(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(VT_DATA_DIR).parent_path() / "shots" / "trash";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / (name + ".png")).string();
  vt::App::RenderNow();
  EXPECT_TRUE(vt::Platform::Instance().SavePNG(path)) << path;
  return path;
}
