// The offline house ad behind the facade, on a real UI: it covers every panel,
// counts down, rewards only a video watched to the end, and obeys the test
// steering (complete, fail, close).
#include "game/ads/house_ad_provider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/time/frame.h"
#include "engine/ui/ui.h"
#include "game/ads/house_ad_view.h"
#include "game/ads/sdk_manager.h"

namespace {

constexpr double kVideo = 5;
constexpr double kLoadDelay = 1;

class HouseAdTest : public ::testing::Test {
 protected:
  // Engine and SDKManager state is global, so each test starts by resetting it. The fixed step of
  // 1/60 s makes the countdown depend on stepped frames and not on real time.
  void SetUp() override {
    vt::World::Reset();
    vt::Clock::Reset();
    vt::Frame::ClearPhases();
    vt::Frame::SetFixedStep(1.0 / 60.0);
    vt::ui::ResetEvents();
    vt::ui::SetOutputSize({540, 960});
    vt::Assets::SetDataFolder(VT_DATA_DIR "/");
    // The pointer state is handed over once and then cleared, so a press or a back key set by a
    // helper lasts exactly one frame.
    vt::Frame::SetPhase(vt::FramePhase::UIEvents, [this] {
      vt::ui::ProcessPointer(pointer_);
      pointer_ = {};
    });
    vt::log::set_sink([this](vt::log::Level level, std::string_view, std::string_view message) {
      if (level >= vt::log::Level::Error) errors.emplace_back(message);
    });
    SDKManager& sdk = SDKManager::Instance();
    sdk.Reset();
    // No provider is set here, so Init has to come up with the house ad by itself, and the
    // settings must be in place before it runs.
    AdSettings settings;
    settings.house_ad_seconds = kVideo;
    settings.house_ad_load_delay = kLoadDelay;
    settings.share_img = "share_img";
    sdk.SetSettings(settings);
    sdk.Init();
    ASSERT_NE(sdk.houseAd(), nullptr);
  }
  // The log sink captures this fixture, and so does the UIEvents phase. Both are dropped here,
  // before the fixture is destroyed, or a later log line or frame would call into a dead object.
  void TearDown() override {
    vt::log::set_sink({});
    SDKManager::Instance().Reset();
    vt::Frame::ClearPhases();
    vt::World::Reset();
    vt::ui::ResetEvents();
    vt::Assets::Clear();
    vt::Assets::SetDataFolder("");
  }

  // The extra 0.1 s takes the clock safely past the load delay. A failed assertion leaves only
  // this helper, and the calling test runs on.
  void WaitForAd() {
    vt::Frame::StepSeconds(kLoadDelay + 0.1);
    ASSERT_NE(SDKManager::Instance().rewardVideoAd, nullptr);
  }
  // A tap at the centre of obj, through the hit-tester, in one frame.
  void Tap(vt::GameObject& obj) {
    // The layout is brought up to date first, because the tap is aimed at the rectangle read on
    // the next line.
    vt::ui::UpdateLayout();
    std::optional<vt::Rect> rect = vt::ui::ScreenRectOf(obj);
    ASSERT_TRUE(rect);
    pointer_.screenPosition = rect->center();
    pointer_.pressedThisFrame = pointer_.releasedThisFrame = true;
    vt::Frame::Step();
  }
  void Back() {
    pointer_.backPressed = true;
    vt::Frame::Step();
  }
  vt::GameObject* Ad() const { return vt::World::Instance().FindRoot("HouseAd"); }
  // An inactive label reads as an empty string, which is how a test sees that the countdown is
  // over. The ad must be on screen, since Ad() is used unchecked.
  std::string Countdown() const {
    vt::GameObject* label = Ad()->Find("lbl_countdown");
    return label->activeSelf() ? *vt::ui::LabelTextOf(*label) : "";
  }
  bool Logged(const std::string& text) const {
    for (const std::string& line : errors)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> errors;

 private:
  vt::ui::PointerFrame pointer_;
};

TEST_F(HouseAdTest, AVideoWatchedToTheEndRewardsOnceAboveEveryPanelAndTheCloseLoadsTheNext) {
  // A panel underneath with a button that must not hear taps while the ad runs.
  vt::GameObject& panel = vt::ui::NewElement("Panel", nullptr);
  // A high sorting order, so the ad has to be placed above a panel that is itself near the front.
  panel.AddComponent<vt::Canvas>().setSortingOrder(900);
  panel.AddComponent<vt::GraphicRaycaster>();
  vt::GameObject& under = vt::ui::NewElement("btn_under", &panel, {0.5f, 0.5f}, {300, 300});
  under.AddComponent<vt::Image>();
  int underClicks = 0;
  under.AddComponent<vt::Button>().onClick.AddListener([&] { ++underClicks; });

  WaitForAd();
  int rewards = 0;
  SDKManager::Instance().ShowRewardAd([&] { ++rewards; });
  vt::Frame::Step();
  ASSERT_NE(Ad(), nullptr);
  EXPECT_EQ(Countdown(), "5");
  vt::GameObject& close = *Ad()->Find("btn_close");
  vt::ui::UpdateLayout();
  vt::Vec2 closeSize = vt::ui::ScreenToCanvas(vt::ui::ScreenRectOf(close)->max()) -
                       vt::ui::ScreenToCanvas(vt::ui::ScreenRectOf(close)->min());
  // The absolute value keeps the size check independent of which way the canvas axes run compared
  // with the screen's.
  EXPECT_GE(std::abs(closeSize.x), 80);
  EXPECT_GE(std::abs(closeSize.y), 80);

  Tap(under);
  EXPECT_EQ(underClicks, 0);
  // With the two single frames before it, about 2.53 s have passed and 2.47 s are left. The label
  // shows 3, so part seconds are rounded up.
  vt::Frame::StepSeconds(2.5);
  EXPECT_EQ(Countdown(), "3");
  EXPECT_EQ(rewards, 0);

  // This brings the total to about 5.13 s, just past the end of the video.
  vt::Frame::StepSeconds(2.6);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(Countdown(), "");  // the countdown is done; the player closes it
  ASSERT_NE(Ad(), nullptr);

  Tap(*Ad()->Find("btn_close"));
  vt::Frame::Step();
  EXPECT_EQ(Ad(), nullptr);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(SDKManager::Instance().rewardVideoAd, nullptr);
  WaitForAd();  // the next one was asked for on close
  EXPECT_EQ(underClicks, 0);
  // The same button now hears the tap, which shows that it was the ad that kept the earlier one
  // from it.
  Tap(under);
  EXPECT_EQ(underClicks, 1);
}

TEST_F(HouseAdTest, OnlyAVideoWatchedToTheEndRewardsWhateverEndsIt) {
  struct Case {
    const char* name;
    const char* steer;   // "" for none
    // The time also applies to the back key: backKey only selects which way the player closes the
    // ad at that moment.
    double tapCloseAt;   // < 0: the player never taps
    bool backKey;        // the player closes with the back key instead
    int rewards;
    const char* logged;  // "" for nothing
  };
  const Case cases[] = {
      {"closed by the player at 2 s", "", 2.0, false, 0, ""},
      {"closed with the back key at 2 s", "", 2.0, true, 0, ""},
      {"steered to complete: closes itself", "complete", -1, false, 1, ""},
      {"steered to close", "close", -1, false, 0, ""},
      {"steered to fail with a video loaded", "fail", -1, false, 0, "RewardAdInteractionListener OnVideoError."},
  };
  // A pop-up underneath that would close on the back key.
  int panelBacks = 0;
  // Registered once for all rows, so the count checked after the loop also covers the row that
  // presses the back key during an ad.
  vt::ui::OnBack([&] {
    ++panelBacks;
    return true;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    WaitForAd();
    if (*c.steer) {
      // The steering word is set after the video has loaded, so it decides how the showing ends.
      // Set before that, it would act on the load, as in the failed load test.
      ASSERT_TRUE(SetHouseAdNextOutcome(c.steer));
    }
    int rewards = 0;
    SDKManager::Instance().ShowRewardAd([&] { ++rewards; });
    if (c.tapCloseAt >= 0) {
      vt::Frame::StepSeconds(c.tapCloseAt);
      ASSERT_NE(Ad(), nullptr);
      if (c.backKey) {
        Back();
      } else {
        Tap(*Ad()->Find("btn_close"));
      }
    }
    // Runs half a second past the full length, so a video closed at 2 s that still paid out at its
    // end would be caught.
    vt::Frame::StepSeconds(kVideo + 0.5);
    EXPECT_EQ(Ad(), nullptr);
    EXPECT_EQ(rewards, c.rewards);
    if (*c.logged) {
      EXPECT_TRUE(Logged(c.logged));
    }
  }
  EXPECT_EQ(panelBacks, 0);
  Back();  // with the ad gone the key reaches the panel again
  EXPECT_EQ(panelBacks, 1);
}

TEST_F(HouseAdTest, AFailedLoadIsLoggedAndNeverRetried) {
  // The load begun in SetUp is still waiting out its delay, so this word makes that load fail.
  ASSERT_TRUE(SetHouseAdNextOutcome("fail"));
  EXPECT_FALSE(SetHouseAdNextOutcome("skip"));  // unknown words change nothing
  // Ten delays leave ample time for a retry. The failure is used up by the first load, so a second
  // one would succeed and leave a video behind.
  vt::Frame::StepSeconds(kLoadDelay * 10);
  EXPECT_TRUE(Logged("[SDKManager] RewardVideoAdListener OnError. code:"));
  EXPECT_EQ(SDKManager::Instance().rewardVideoAd, nullptr);
  EXPECT_EQ(SDKManager::Instance().houseAd()->nextOutcome(), std::nullopt);

  int rewards = 0;
  SDKManager::Instance().ShowRewardAd([&] { ++rewards; });
  vt::Frame::StepSeconds(kVideo + 1);
  EXPECT_EQ(Ad(), nullptr);
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(Logged("must be loaded"));
}

}  // namespace
