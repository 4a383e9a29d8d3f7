// Awaited loads in routines, and the check that a template declares every
// asset its builder asks for.
#include "engine/assets/load.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/platform/sound_device.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "engine/time/frame.h"
#include "engine/time/routines.h"
#include "tests/engine/assets/data_fixture.h"

namespace vt {
namespace {

class AwaitedLoads : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Assets::Clear();
    sound::UseSilentDriver();
    folder_ = testing::MakeDataFolder("vt_load_test");
    Assets::SetDataFolder(folder_);
  }
  void TearDown() override {
    Assets::Clear();
    Assets::SetDataFolder("");
    Templates::Clear();
    World::Reset();
    std::filesystem::remove_all(folder_);
  }
  std::string folder_;
};

// A loading sequence: each step starts only once the one before has arrived.
Routine Sequence(std::vector<std::string>& journal) {
  journal.push_back("start");
  std::shared_ptr<Sprite> sprite = co_await assets::LoadSprite("panel");
  journal.push_back(std::string("sprite ") + (sprite ? "yes" : "no") + " pending " +
                    std::to_string(Assets::pendingCount()));
  std::shared_ptr<AudioClip> clip = co_await assets::LoadSound("coin");
  journal.push_back(std::string("sound ") + (clip ? "yes" : "no"));
  bool found = co_await assets::LoadTemplate("PanelView");
  bool missing = co_await assets::Load(AssetKind::Sprite, "not_there");
  journal.push_back(std::string("template ") + (found ? "yes" : "no") + ", missing " + (missing ? "yes" : "no"));
}

TEST_F(AwaitedLoads, ASequenceGetsEachAssetBeforeItStartsTheNext) {
  Templates::Register("PanelView", [](GameObject* parent) { return &GameObject::Create("PanelView", parent); });
  std::vector<std::string> journal;
  RoutineHandle h = Routines::Start(Sequence(journal));
  EXPECT_EQ(journal, std::vector<std::string>{"start"});
  EXPECT_EQ(Assets::pendingCount(), 1u) << "only the first load has started";
  int frames = 0;
  for (; frames < 20 && Routines::IsRunning(h); ++frames) Frame::Step();
  EXPECT_FALSE(Routines::IsRunning(h));
  // Each load resumes the sequence in the frame it completes in, so the next
  // one starts there too: four loads, four frames.
  EXPECT_EQ(frames, 4);
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "sprite yes pending 0", "sound yes",
                                               "template yes, missing no"}));
}

Routine AwaitOne(bool& resumed) {
  co_await assets::LoadSprite("panel");
  resumed = true;
}

TEST_F(AwaitedLoads, ARoutineStoppedWhileWaitingNeverResumes) {
  GameObject& owner = GameObject::Create("Loader");
  bool resumed = false;
  Routines::Start(AwaitOne(resumed), &owner);
  GameObject::Destroy(owner);
  for (int i = 0; i < 5; ++i) Frame::Step();
  EXPECT_FALSE(resumed);
  EXPECT_NE(Assets::GetSprite("panel"), nullptr) << "the load itself still completes";
}

class TemplateNeeds : public AwaitedLoads {};

TEST_F(TemplateNeeds, ABuilderThatLoadsAnUndeclaredKeyIsCaught) {
  // The inner template's own needs are its business; building it is the
  // outer one's, so the outer must declare it.
  Templates::Register("Inner", [](GameObject* parent) { return &GameObject::Create("Inner", parent); }, {"icon"});
  Templates::Register(
      "Outer",
      [](GameObject* parent) {
        GameObject& obj = GameObject::Create("Outer", parent);
        Assets::LoadSprite("panel", nullptr);
        Assets::LoadSound("coin", nullptr);
        Assets::LoadTemplate("Inner", nullptr);
        GameObject::Instantiate("Inner", &obj);
        return &obj;
      },
      {"panel"});
  GameObject& holder = GameObject::Create("holder");
  EXPECT_EQ(Templates::UndeclaredAssets("Outer", holder), (std::vector<std::string>{"Inner", "coin"}));
  EXPECT_TRUE(Templates::UndeclaredAssets("Inner", holder).empty());
  EXPECT_EQ(Templates::RequestedAssets("Outer"), (std::vector<std::string>{"Inner", "coin", "panel"}));

  // Loads outside any build are nobody's.
  Assets::LoadSprite("ghost", nullptr);
  EXPECT_EQ(Templates::RequestedAssets("Outer").size(), 3u);
  Frame::Step();
}

}  // namespace
}  // namespace vt
