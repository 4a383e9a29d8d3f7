// The dialog tests' screen (see dialog_fixture.h).
#include "tests/game/ui/dialog_fixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/app/app.h"
#include "engine/platform/input.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "engine/time/frame.h"
#include "engine/time/routines.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/core/sound_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/ui/dialog_templates.h"

// The order matters: the templates are registered before the manager is instantiated by name, and
// its effects finish loading before a test taps a button, so a click can show up as an effect
// player. The root canvas comes last.
void DialogTest::SetUp() {
  ASSERT_NO_FATAL_FAILURE(game_.Start({.name = "dialogs"}));
  RegisterSoundManagerTemplate();
  RegisterDialogTemplates();
  vt::GameObject* manager = vt::GameObject::Instantiate("SoundManager");
  ASSERT_NE(manager, nullptr);
  sound = manager->GetComponent<SoundManager>();
  sound->SetData();
  ASSERT_TRUE(RunToEnd(sound->LoadSFXAsync(), 120)) << "the click sound never loaded";

  root = &vt::ui::NewElement("UIRoot", nullptr);
  root->AddComponent<vt::Canvas>();
  root->AddComponent<vt::GraphicRaycaster>();
}

void DialogTest::TearDown() { game_.Stop(); }

void DialogTest::SetLanguage(const std::string& lang) { SetTestLanguage(lang); }

// Returning a reference leaves no way to report a missing object, so the failure is recorded with
// its key and the process then stops.
vt::GameObject& DialogTest::Build(const char* templateKey) {
  vt::GameObject* obj = vt::GameObject::Instantiate(templateKey, root);
  EXPECT_NE(obj, nullptr) << templateKey;
  if (!obj) std::abort();
  return *obj;
}

// A failed lookup leaves this function only; the calling test carries on unless it checks for
// fatal failures.
void DialogTest::Tap(vt::GameObject& from, const std::string& path) {
  vt::GameObject* target = from.Find(path);
  ASSERT_NE(target, nullptr) << path << " names nothing below " << from.path();
  TapElement(*target);
}

void DialogTest::TapAt(vt::Vec2 canvasPoint) { TapScreen(vt::ui::CanvasToScreen(canvasPoint)); }

void DialogTest::Back() {
  vt::Input::AddBackKey();
  vt::App::Step();
}

// Counts 60 frames to a second and rounds to the nearest: 0.65 s gives 39 frames, 0.18 s gives 11.
void DialogTest::Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

void DialogTest::Frames(int n) {
  for (int i = 0; i < n; ++i) vt::App::Step();
}

// Needs both fixed players present, as the unsigned subtraction would wrap with fewer than two
// children.
size_t DialogTest::EffectPlayers() const {
  return sound->gameObject().children().size() - 2;  // less the music and the weather players
}

// Gives an empty string when no profile has been written.
std::string DialogTest::StoredProfile() const {
  std::ifstream in(std::filesystem::path(game_.folder()) / (std::string(SaveDataManager::kProfileKey) + ".json"));
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<vt::ui::LintFinding> DialogTest::Lint() {
  vt::App::RenderNow();
  return vt::ui::Lint();
}

std::string DialogTest::Shot(const std::string& name) { return SaveShot("dialogs", name); }
