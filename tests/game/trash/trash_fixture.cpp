// The trash-bin tests' run (see trash_fixture.h).
#include "tests/game/trash/trash_fixture.h"

#include <any>

#include "engine/app/app.h"
#include "engine/scene/templates.h"
#include "engine/time/clock.h"
#include "engine/time/routines.h"
#include "game/core/sound_manager.h"
#include "game/flow/game_templates.h"
#include "game/services/library_data_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/trash/trash_bin_view.h"
#include "game/trash/ui_panel_trash_bin.h"
#include "game/ui/ui_hooks.h"
#include "game/ui/ui_manager.h"

// Starts a headless game, loads what the bin needs and gives the tests ways to step frames, tap
// the UI by path and count objects and events. SetUp runs each asynchronous load to its end before
// the next step, and leaves the view made but inactive until StartVisit shows it. Path lookups
// walk the live UI tree and skip inactive branches, so a hidden panel counts as not showing. Time
// moves through App::Step, one frame per call.
void TrashSceneTest::SetUp() {
  ASSERT_NO_FATAL_FAILURE(game_.Start({.name = "trash", .seed = 7}));
  SaveDataManager::Instance().CreateNewRoundData(1);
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
      // The pointer form of any_cast gives null for another type instead of throwing, so such a
      // post still marks the run dead, with the reason None.
      if (const auto* r = std::any_cast<DeathReason>(&args[0])) reason = *r;
    }
    SaveDataManager::Instance().Die(reason);
  }));
}

void TrashSceneTest::TearDown() {
  // The recording handlers write to this fixture, so their subscriptions are dropped before the
  // game stops.
  recorders_.clear();
  game_.Stop();
}

void TrashSceneTest::SetLanguage(const std::string& lang) { SetTestLanguage(lang); }

UIPanelTrashBin& TrashSceneTest::StartVisit() {
  view->Show();
  IUIPanel* panel = UIManager::Instance()->GetUIPanelInstance(UIPanelType::UIPanelTrashBin);
  auto* bin = panel ? dynamic_cast<UIPanelTrashBin*>(panel) : nullptr;
  EXPECT_NE(bin, nullptr) << "the visit opens the trash-bin panel";
  // EXPECT_NE only records the failure, and a reference needs an object to refer to, so the whole
  // test process ends here.
  if (!bin) std::abort();
  return *bin;
}

namespace {

void FindEndingWith(vt::GameObject& obj, const std::string& path, std::vector<vt::GameObject*>& out) {
  if (!obj.activeInHierarchy() || obj.destroyed()) return;
  const std::string full = obj.path();
  // The match must start at a whole path segment: "tran_root/btn_get" fits "A/tran_root/btn_get"
  // but not "A/my_tran_root/btn_get". The equal-size test comes first and keeps the index of the
  // preceding character from going below 0.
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
  // Two matches would make the target ambiguous and none would leave found[0] invalid; the
  // assertion returns before either is used.
  ASSERT_EQ(found.size(), 1u) << path << ": " << found.size() << " active elements end so";
  TapElement(*found[0]);
}

// Adding 0.5 rounds to the nearest frame, so a difference such as 17.9 - 10.1 gives 468 frames
// even if floating point lands just under it.
void TrashSceneTest::Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

void TrashSceneTest::Frames(int n) {
  for (int i = 0; i < n; ++i) vt::App::Step();
}

int TrashSceneTest::CountUnderItemRoot(const std::string& name) const {
  vt::GameObject* root = view->item_root.get();
  if (!root) return 0;
  int n = 0;
  // A destroyed object can still be in the child list, so it is filtered out here.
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
    // Both lists grow together, so posted_at[i] is the time of posted[i]. Recording a type twice
    // would count each of its posts twice.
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

std::string TrashSceneTest::Shot(const std::string& name) { return SaveShot("trash", name); }
