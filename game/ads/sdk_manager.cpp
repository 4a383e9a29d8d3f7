// The ad and share facade. See sdk_manager.h.
#include "game/ads/sdk_manager.h"

#include <utility>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "game/ads/house_ad_provider.h"
#include "game/ads/public_java_bridge.h"

namespace {
// Keeps one rewarded video in stock and pays the offer's action when that video earns it. Init
// gets the settings, makes sure there is a provider and starts it; the start callback asks for the
// first load, and the load listener puts the video into rewardVideoAd. ShowRewardAd stores the
// action and shows the video, the interaction listener runs the action when the reward arrives,
// and the close loads the next video. The listeners hold no state and reach the ad and the action
// through Instance().
constexpr const char* kLog = "SDKManager";
}

SDKManager& SDKManager::Instance() {
  static SDKManager instance;
  return instance;
}

// Marks the settings as present, which makes Init skip the file. The two ids are copied to the
// public fields because StartConfig and Slot read them from there. A house ad that already exists
// keeps the durations it was built with.
void SDKManager::SetSettings(AdSettings settings) {
  settings_ = std::move(settings);
  has_settings_ = true;
  pangle_app_id = settings_.pangle_app_id;
  pangle_ad_id = settings_.pangle_ad_id;
}

// The old provider is destroyed here. After a null pointer, EnsureProvider builds the house ad at
// its next call.
void SDKManager::SetProvider(std::unique_ptr<IAdProvider> provider) { provider_ = std::move(provider); }

HouseAdProvider* SDKManager::houseAd() { return dynamic_cast<HouseAdProvider*>(provider_.get()); }

void SDKManager::Reset() {
  rewardVideoAd.reset();
  on_reward_callback = nullptr;
  provider_.reset();
  settings_ = AdSettings{};
  has_settings_ = false;
  pangle_app_id.clear();
  pangle_ad_id.clear();
}

// Called before each use of provider_, so a load works even before Init. The durations are taken
// at this moment, so settings must be in place first to have an effect.
void SDKManager::EnsureProvider() {
  if (provider_) return;
  provider_ = std::make_unique<HouseAdProvider>(settings_.house_ad_seconds, settings_.house_ad_load_delay);
}

AdStartConfig SDKManager::StartConfig() const {
  AdStartConfig config;
  config.appId = pangle_app_id;
  config.appName = "Vellumtide";
  config.directDownloadNetworkType = {4, 3, 5};
  return config;
}

// The reward name and amount go only to the provider. What the player gets is decided by
// on_reward_callback.
RewardAdSlot SDKManager::Slot() const {
  RewardAdSlot slot;
  slot.codeId = pangle_ad_id;
  slot.userId = "user123";
  slot.rewardName = "银币-m";
  slot.rewardAmount = 666;
  slot.extraData = settings_.mediation_extra;
  slot.scenarioId = "reward-m-scenarioId";
  return slot;
}

void SDKManager::Init() {
  if (!has_settings_) {
    vt::Result<AdSettings> read = LoadAdSettings(AdSettingsPath(vt::Assets::dataFolder()));
    if (read) {
      SetSettings(std::move(read).value());
    } else {
      // Without its settings the game still plays; ads then run on the
      // house ad's defaults and the share carries no page.
      vt::log::error(kLog, read.error());
    }
  }
  EnsureProvider();
  // The result is only logged: the first load is asked for whether the start succeeded or not.
  provider_->Start(StartConfig(), [](bool success, const std::string& message) {
    vt::log::info(kLog, std::string("[SDKManager] Pangle init result:") + (success ? "True" : "False") +
                            ", msg:" + message);
    SDKManager::Instance().LoadReward();
  });
  PublicJavaBridge::Init(settings_);
}

void SDKManager::ShowRewardAd(std::function<void()> reward) {
  // Stored before the show, because the interaction listener reads it from here when the reward
  // arrives.
  on_reward_callback = std::move(reward);
  ShowReward();
}

void SDKManager::ShowReward() {
  if (!rewardVideoAd) {
    vt::log::error(kLog, "[SDKManager] the rewarded video must be loaded before it is shown");
    return;
  }
  // A house ad stops being ready once its show begins, so a second tap during the video ends here
  // without a log line.
  if (!rewardVideoAd->isReady()) return;
  EnsureProvider();
  provider_->Show(rewardVideoAd, std::make_shared<RewardAdInteractionListener>());
}

void SDKManager::LoadReward() {
  // The old video is dropped first, so none can be shown until the new load reports. If the load
  // fails, the pointer stays null.
  rewardVideoAd.reset();
  EnsureProvider();
  provider_->Load(Slot(), std::make_shared<RewardVideoAdListener>());
}

void SDKManager::Share(const std::string&, std::function<void()> reward) {
  vt::Result<std::string> picture = PublicJavaBridge::ShareWeb();
  // A picture that cannot be written costs only a log line; the reward still runs.
  if (!picture) vt::log::warning(kLog, "share picture: " + picture.error());
  if (reward) reward();
}

void SDKManager::LogEvent(const vt::Args&) {}

std::string SDKManager::GetSha1() { return PublicJavaBridge::GetSha1(); }

// ---------------------------------------------------------------------------
// Listeners

void SDKManager::RewardVideoAdListener::OnError(int code, const std::string& message) {
  vt::log::error(kLog, "[SDKManager] RewardVideoAdListener OnError. code:" + std::to_string(code) + ", msg:" + message);
}

void SDKManager::RewardVideoAdListener::OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) {
  SDKManager::Instance().rewardVideoAd = std::move(ad);
}

void SDKManager::RewardVideoAdListener::OnRewardVideoCached(std::shared_ptr<RewardVideoAd> ad) {
  // The null check keeps an empty report from wiping out the video that OnRewardVideoAdLoad
  // stored.
  if (ad) SDKManager::Instance().rewardVideoAd = std::move(ad);
}

// The house ad ends skipped, failed and rewarded shows alike with this call, so the next load is
// asked for here and not in the other callbacks.
void SDKManager::RewardAdInteractionListener::OnAdClose() {
  SDKManager& sdk = SDKManager::Instance();
  sdk.rewardVideoAd.reset();
  sdk.LoadReward();
}

void SDKManager::RewardAdInteractionListener::OnVideoError() {
  vt::log::error(kLog, "[SDKManager] RewardAdInteractionListener OnVideoError.");
}

void SDKManager::RewardAdInteractionListener::OnRewardArrived(bool rewardValid, int, const std::string&) {
  SDKManager& sdk = SDKManager::Instance();
  if (!rewardValid || !sdk.on_reward_callback) return;
  // A copy: the reward may open another offer that replaces the action.
  std::function<void()> reward = sdk.on_reward_callback;
  reward();
}

bool SetHouseAdNextOutcome(const std::string& outcome) {
  HouseAdProvider* house = SDKManager::Instance().houseAd();
  std::optional<HouseAdProvider::Outcome> parsed = HouseAdProvider::ParseOutcome(outcome);
  if (!house || !parsed) {
    // The provider is checked first: with no house ad, the message says so even if the word is
    // unknown too.
    vt::log::warning(kLog, house ? "ad next: unknown outcome \"" + outcome + "\" (complete, fail or close)"
                                 : "ad next: the house ad is not the ad provider");
    return false;
  }
  house->SetNextOutcome(*parsed);
  return true;
}
