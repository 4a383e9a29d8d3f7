// The ad and share facade over a fake provider that the test drives by hand:
// who gets the reward, what a missing or failed video does, and the share.
#include "game/ads/sdk_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "engine/time/frame.h"
#include "game/ads/public_java_bridge.h"

namespace {

// Readiness is a plain field, so a test can change it even after the ad has been handed over.
class FakeAd : public RewardVideoAd {
 public:
  bool isReady() const override { return ready; }
  bool ready = true;
};

// Remembers every request; the test plays the network's part.
class FakeProvider : public IAdProvider {
 public:
  // Nothing is answered here. The callback is kept, and the test calls it when the start should
  // succeed or fail.
  void Start(const AdStartConfig& config, std::function<void(bool, std::string)> done) override {
    started = config;
    startDone = std::move(done);
  }
  // Slots pile up so that requests can be counted, while only the latest listener is kept, the one
  // a test answers through.
  void Load(const RewardAdSlot& slot, std::shared_ptr<IRewardVideoAdListener> listener) override {
    slots.push_back(slot);
    loadListener = std::move(listener);
  }
  void Show(std::shared_ptr<RewardVideoAd> ad, std::shared_ptr<IRewardAdInteractionListener> listener) override {
    shown.push_back(ad);
    showListener = std::move(listener);
  }

  AdStartConfig started;
  std::function<void(bool, std::string)> startDone;
  std::vector<RewardAdSlot> slots;
  std::shared_ptr<IRewardVideoAdListener> loadListener;
  std::vector<std::shared_ptr<RewardVideoAd>> shown;
  std::shared_ptr<IRewardAdInteractionListener> showListener;
};

// The slot and app values are compared again in the tests below, so a change here has to be made
// there too.
AdSettings TestSettings() {
  AdSettings s;
  s.pangle_app_id = "1234567";
  s.pangle_ad_id = "123456789";
  s.mediation_extra = {{"k1", "v1"}, {"k2", "v2"}};
  s.wechat_app_id = "wx0123456789abcdef";
  s.java_package = "com.example.test";
  s.store_url = "https://example.test/app";
  s.share_title = "title";
  s.share_desc = "desc";
  s.share_img = "share_img";
  return s;
}

class SDKManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vt::World::Reset();
    vt::Assets::SetDataFolder(VT_DATA_DIR "/");
    // mkdtemp writes the unique name over the X characters, so it needs a writable array and not a
    // string literal.
    char name[] = "/tmp/vt_sdk_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder_ = name;
    PublicJavaBridge::shareFolder = folder_;
    // Info lines are kept as well as errors, because the start result is among the lines checked.
    // The sink goes in before Init so that nothing logged during the start is missed.
    vt::log::set_sink([this](vt::log::Level level, std::string_view, std::string_view message) {
      if (level >= vt::log::Level::Info) log.emplace_back(message);
    });
    SDKManager& sdk = SDKManager::Instance();
    sdk.Reset();
    sdk.SetSettings(TestSettings());
    auto fake = std::make_unique<FakeProvider>();
    // The raw pointer is taken before ownership moves to SDKManager. It is how the tests reach the
    // fake afterwards, and it must not be used once the provider is gone.
    provider = fake.get();
    sdk.SetProvider(std::move(fake));
    sdk.Init();
    ASSERT_TRUE(provider->startDone);
    // Reports a successful start. The tests rely on a load having been requested by the time this
    // returns, because LoadOne calls loadListener without checking it.
    provider->startDone(true, "ok");
  }
  void TearDown() override {
    vt::log::set_sink({});
    SDKManager::Instance().Reset();
    PublicJavaBridge::shareFolder.clear();
    vt::Assets::SetDataFolder("");
    vt::World::Reset();
    // Removed last, after the share folder setting that pointed here has been cleared.
    std::filesystem::remove_all(folder_);
  }

  // Plays a successful load in the network's order, first loaded and then cached, and returns the
  // ad so the caller can still change it.
  std::shared_ptr<FakeAd> LoadOne() {
    auto ad = std::make_shared<FakeAd>();
    provider->loadListener->OnRewardVideoAdLoad(ad);
    provider->loadListener->OnRewardVideoCached(ad);
    return ad;
  }
  bool Logged(const std::string& text) const {
    for (const std::string& line : log)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  FakeProvider* provider = nullptr;
  std::vector<std::string> log;
  std::string folder_;
};

TEST_F(SDKManagerTest, StartingLogsTheResultAndRequestsTheSlotOnce) {
  EXPECT_TRUE(Logged("[SDKManager] Pangle init result:True, msg:ok"));
  EXPECT_EQ(provider->started.appId, "1234567");
  // Compared as a vector, so the order of the network types counts as well as their values.
  EXPECT_EQ(provider->started.directDownloadNetworkType, (std::vector<int>{4, 3, 5}));
  ASSERT_EQ(provider->slots.size(), 1u);
  const RewardAdSlot& slot = provider->slots[0];
  EXPECT_EQ(slot.codeId, "123456789");
  EXPECT_EQ(slot.userId, "user123");
  EXPECT_EQ(slot.rewardName, "银币-m");
  EXPECT_EQ(slot.rewardAmount, 666);
  EXPECT_EQ(slot.scenarioId, "reward-m-scenarioId");
  EXPECT_EQ(slot.extraData, TestSettings().mediation_extra);
  EXPECT_EQ(PublicJavaBridge::app_id, "wx0123456789abcdef");
}

TEST_F(SDKManagerTest, TheOfferThatAskedLastGetsTheRewardAndACloseLoadsTheNext) {
  LoadOne();
  SDKManager& sdk = SDKManager::Instance();
  int first = 0, second = 0;
  // Two offers ask before any video has ended. Only the second callback may run, so the later
  // request replaces the earlier one instead of joining it.
  sdk.ShowRewardAd([&] { ++first; });
  sdk.ShowRewardAd([&] { ++second; });
  ASSERT_TRUE(provider->showListener);
  provider->showListener->OnVideoComplete();
  provider->showListener->OnRewardArrived(true, 0, "");
  provider->showListener->OnAdClose();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(sdk.rewardVideoAd, nullptr);
  // One request came from the start in SetUp and the second from the close.
  EXPECT_EQ(provider->slots.size(), 2u);  // the next video is asked for at once
}

TEST_F(SDKManagerTest, NoRewardWithoutAValidRewardBeforeTheClose) {
  struct Case {
    const char* name;
    bool loaded;
    bool ready;
    bool invalidReward;
    bool videoError;
    const char* logged;
    // How many times the provider must be asked to show: 0 where the facade has to stop the
    // request itself.
    size_t shows;
  };
  const Case cases[] = {
      {"nothing loaded", false, true, false, false, "must be loaded", 0},
      {"not ready", true, false, false, false, "", 0},
      {"closed early", true, true, false, false, "", 1},
      {"invalid reward", true, true, true, false, "", 1},
      {"video error", true, true, false, true, "RewardAdInteractionListener OnVideoError.", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDKManager& sdk = SDKManager::Instance();
    // All rows share one manager, so a video left over from the row before, such as the one that
    // was not ready, is dropped first.
    sdk.rewardVideoAd.reset();
    provider->shown.clear();
    log.clear();
    // The ad turns unready only after it was cached, so readiness has to be read when the show is
    // asked for and not remembered from the load.
    if (c.loaded) LoadOne()->ready = c.ready;
    int rewards = 0;
    sdk.ShowRewardAd([&] { ++rewards; });
    EXPECT_EQ(provider->shown.size(), c.shows);
    // The show listener is used only where a show is expected, since in the first rows none has
    // been handed over yet.
    if (c.shows) {
      if (c.invalidReward) provider->showListener->OnRewardArrived(false, 0, "");
      if (c.videoError) provider->showListener->OnVideoError();
      // The close comes last in every shown row, so the count below also proves that closing alone
      // pays nothing.
      provider->showListener->OnAdClose();
    }
    EXPECT_EQ(rewards, 0);
    if (*c.logged) {
      EXPECT_TRUE(Logged(c.logged));
    }
  }
}

TEST_F(SDKManagerTest, ALoadErrorIsLoggedAndNotRetried) {
  provider->loadListener->OnError(40001, "no fill");
  EXPECT_TRUE(Logged("[SDKManager] RewardVideoAdListener OnError. code:40001, msg:no fill"));
  provider->loadListener->OnRewardVideoCached(nullptr);  // cached without an ad: nothing
  EXPECT_EQ(SDKManager::Instance().rewardVideoAd, nullptr);
  // The callback itself fails the test if it is ever run, so no counter is needed.
  SDKManager::Instance().ShowRewardAd([] { FAIL() << "no video, no reward"; });
  // Still only the request from SetUp: neither the error nor the attempt to show asked for
  // another.
  EXPECT_EQ(provider->slots.size(), 1u);
  EXPECT_TRUE(provider->shown.empty());
}

TEST_F(SDKManagerTest, AShareCopiesTheTextWritesTheJpegAndRewardsAtOnce) {
  int rewards = 0;
  SDKManager::Instance().Share("", [&] { ++rewards; });
  // The callback may be left out, and the share must work without one.
  SDKManager::Instance().Share("");  // the lobby's share: no reward to give
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(vt::Platform::Instance().ClipboardText(), "https://example.test/app\ntitle\ndesc");
  // The file takes its name from the share_img setting, with .jpg added, inside this test's
  // temporary folder.
  std::ifstream jpeg(folder_ + "/share_img.jpg", std::ios::binary);
  ASSERT_TRUE(jpeg.good());
  // A JPEG starts with the bytes FF D8. They are held as unsigned char because a signed one would
  // read FF as -1 and never equal 0xFF.
  unsigned char magic[2] = {};
  jpeg.read(reinterpret_cast<char*>(magic), 2);
  EXPECT_EQ(magic[0], 0xFF);
  EXPECT_EQ(magic[1], 0xD8);
}

}  // namespace
