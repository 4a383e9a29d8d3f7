// The asset cache: answers cached keys at once, caches failures, lets two
// loads of one key race without losing the first, and builds cached templates.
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

}  // namespace
