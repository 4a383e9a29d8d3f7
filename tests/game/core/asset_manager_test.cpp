// The asset cache: answers cached keys at once, caches failures, lets two
// loads of one key race without losing the first, builds cached templates,
// and goes on in the frame a load completes in, alone or in a batch.
#include "game/core/asset_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/platform/sound_device.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/time/frame.h"

namespace {

class AssetManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vt::World::Reset();
    vt::Clock::Reset();
    vt::Assets::Clear();
    vt::Assets::SetDataFolder(VT_DATA_DIR "/");
    vt::sound::UseSilentDriver();
    AssetManager::Instance().Init();
    vt::log::set_sink([this](vt::log::Level level, std::string_view, std::string_view message) {
      if (level == vt::log::Level::Error) errors.emplace_back(message);
    });
  }
  void TearDown() override {
    vt::log::set_sink({});
    vt::World::Reset();
    vt::Assets::Clear();
    vt::Assets::SetDataFolder("");
    vt::Templates::Clear();
    AssetManager::Instance().Init();
  }

  std::vector<std::string> errors;
};

TEST_F(AssetManagerTest, ACachedKeyIsAnsweredInTheFirstStepAndAFailureIsCachedEmpty) {
  AssetManager& assets = AssetManager::Instance();
  struct Case {
    const char* key;
    bool found;
  };
  for (const Case& c : {Case{"coin", true}, Case{"no_such_sound", false}}) {
    SCOPED_TRACE(c.key);
    int calls = 0;
    std::shared_ptr<vt::AudioClip> got;
    auto note = [&](std::shared_ptr<vt::AudioClip> clip) {
      ++calls;
      got = std::move(clip);
    };
    vt::Routines::Start(assets.GetObjectAsync<vt::AudioClip>(c.key, note));
    EXPECT_EQ(calls, 0);  // an uncached key waits for the loader
    vt::Frame::StepFrames(2);
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(got != nullptr, c.found);
    EXPECT_TRUE(assets.IsCached(c.key));

    // Asked again: answered before any frame passes, and nothing is reloaded.
    vt::Routines::Start(assets.GetObjectAsync<vt::AudioClip>(c.key, note));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(got != nullptr, c.found);
    EXPECT_EQ(vt::Assets::pendingCount(), 0u);
  }
  EXPECT_TRUE(errors.empty());  // a failed load is quiet here
}

TEST_F(AssetManagerTest, TwoRequestsInOneFrameBothLoadAndBothGetTheFirstCached) {
  AssetManager& assets = AssetManager::Instance();
  std::shared_ptr<vt::Sprite> first, second;
  vt::Routines::Start(assets.GetObjectAsync<vt::Sprite>("share_img", [&](auto s) { first = s; }));
  vt::Routines::Start(assets.GetObjectAsync<vt::Sprite>("share_img", [&](auto s) { second = s; }));
  vt::Frame::StepFrames(2);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first, assets.GetObject<vt::Sprite>("share_img"));
  EXPECT_EQ(assets.loaded_assets.size(), 1u);
}

TEST_F(AssetManagerTest, LookupsNeverLoadAndOnlyANeverLoadedKeyIsReported) {
  AssetManager& assets = AssetManager::Instance();
  vt::Routines::Start(assets.GetObjectAsync<vt::AudioClip>("coin"));
  vt::Frame::StepFrames(2);

  EXPECT_EQ(assets.GetObject<vt::Sprite>("coin"), nullptr);  // cached, but a sound
  EXPECT_NE(assets.GetObject<vt::AudioClip>("coin"), nullptr);
  ASSERT_NE(assets.GetObject("coin"), nullptr);
  EXPECT_TRUE(errors.empty());

  EXPECT_EQ(assets.GetObject<vt::AudioClip>("heal"), nullptr);
  EXPECT_EQ(assets.GetObject("heal"), nullptr);
  EXPECT_EQ(errors, (std::vector<std::string>{"Resource not loaded:heal", "Resource not loaded:heal"}));
  EXPECT_FALSE(assets.IsCached("heal"));
  EXPECT_EQ(vt::Assets::pendingCount(), 0u);
}

TEST_F(AssetManagerTest, ACachedTemplateIsBuiltWithWhatItNeedsLoaded) {
  vt::Templates::Register(
      "Badge", [](vt::GameObject* parent) { return &vt::GameObject::Create("Badge", parent); }, {"share_img"});
  AssetManager& assets = AssetManager::Instance();
  EXPECT_EQ(assets.Instantiate("Badge"), nullptr);  // not loaded yet: reported, not built
  EXPECT_EQ(errors, std::vector<std::string>{"Resource not loaded:Badge"});

  std::shared_ptr<ObjectTemplate> badge, missing;
  vt::Routines::Start(assets.GetObjectAsync<ObjectTemplate>("Badge", [&](auto t) { badge = t; }));
  vt::Routines::Start(assets.GetObjectAsync<ObjectTemplate>("NoSuchTemplate", [&](auto t) { missing = t; }));
  vt::Frame::StepFrames(3);
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(missing, nullptr);
  EXPECT_TRUE(assets.IsCached("NoSuchTemplate"));
  EXPECT_NE(vt::Assets::GetSprite("share_img"), nullptr);

  vt::GameObject& parent = vt::GameObject::Create("parent");
  vt::GameObject* built = assets.Instantiate("Badge", &parent);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->parent(), &parent);
  EXPECT_EQ(assets.Instantiate("NoSuchTemplate"), nullptr);
}

// A load costs one frame: the routine goes on in the routine phase its load
// completes in, also when the template waits for what it needs first.
TEST_F(AssetManagerTest, AnUncachedKeyArrivesInTheFrameItsLoadCompletes) {
  vt::Templates::Register(
      "Badge", [](vt::GameObject* parent) { return &vt::GameObject::Create("Badge", parent); }, {"share_img", "coin"});
  AssetManager& assets = AssetManager::Instance();
  int calls = 0;
  auto count = [&calls](auto) { ++calls; };
  vt::Routines::Start(assets.GetObjectAsync<vt::Sprite>("share_img", count));
  vt::Routines::Start(assets.GetObjectAsync<vt::AudioClip>("heal", count));
  vt::Routines::Start(assets.GetObjectAsync<ObjectTemplate>("Badge", count));
  vt::Routines::Start(assets.GetObjectAsync<ObjectTemplate>("NoSuchTemplate", count));
  vt::Routines::Start(assets.GetObjectAsync<vt::Sprite>("no_such_sprite", count));
  vt::Frame::Step();
  EXPECT_EQ(calls, 5);
  EXPECT_NE(assets.GetObject<ObjectTemplate>("Badge"), nullptr);
}

// In a window a decode may outlast its frame; the load then looks again on
// later frames, and the waiting routine still goes on in the frame it is done.
TEST_F(AssetManagerTest, ALoadThatLooksAgainStillResumesInTheFrameItIsDone) {
  vt::Assets::SetDecodeWaiting(vt::Assets::DecodeWaiting::Hold);
  AssetManager& assets = AssetManager::Instance();
  std::shared_ptr<vt::Sprite> got;
  vt::Routines::Start(assets.GetObjectAsync<vt::Sprite>("share_img", [&](auto s) { got = s; }));
  vt::Frame::StepFrames(3);
  EXPECT_EQ(got, nullptr);
  // The decode is over (Wait takes it as it stands): the very next frame.
  vt::Assets::SetDecodeWaiting(vt::Assets::DecodeWaiting::Wait);
  vt::Frame::Step();
  EXPECT_NE(got, nullptr);
}

TEST_F(AssetManagerTest, ABatchLoadsEachKeyOnceAndCachesThemAllInOneFrame) {
  AssetManager& assets = AssetManager::Instance();
  vt::Routines::Start(assets.GetObjectAsync<vt::Sprite>("share_img"));
  vt::Frame::Step();
  ASSERT_TRUE(assets.IsCached("share_img"));

  std::vector<std::string> keys = {"ui_panel", "share_img", "no_such_sprite", "ui_panel", "app_icon"};
  vt::RoutineHandle batch = vt::Routines::Start(assets.GetObjectsAsync<vt::Sprite>(keys));
  EXPECT_EQ(vt::Assets::pendingCount(), 3u) << "cached and repeated keys are not asked for again";
  vt::Frame::Step();
  EXPECT_FALSE(vt::Routines::IsRunning(batch));
  EXPECT_NE(assets.GetObject<vt::Sprite>("ui_panel"), nullptr);
  EXPECT_NE(assets.GetObject<vt::Sprite>("app_icon"), nullptr);
  EXPECT_TRUE(assets.IsCached("no_such_sprite"));
  EXPECT_EQ(assets.GetObject<vt::Sprite>("no_such_sprite"), nullptr);
  EXPECT_EQ(assets.loaded_assets.size(), 4u);
  EXPECT_TRUE(errors.empty());

  // All cached: answered in the first step.
  batch = vt::Routines::Start(assets.GetObjectsAsync<vt::Sprite>(keys));
  EXPECT_FALSE(vt::Routines::IsRunning(batch));
}

}  // namespace
