// The game's one face for rewarded videos and the WeChat share. Every offer
// (grocery goods, revive, inn, the shop page's rewards) hands a reward action
// in; the action runs only when a video was watched to the end, or right after
// a share is sent. There is no failure callback: a failed or skipped video
// simply gives nothing.
//
// Behind the facade sits an IAdProvider; by default the offline house ad
// (house_ad_provider.h). The life of a video: no ad → loading (after Init and
// after each close) → ready (rewardVideoAd) → showing → closed → loading. A
// load error leaves no ad until the next start of the process.
//
// Depends on: ad_provider.h, ad_settings.h, public_java_bridge.h,
// engine/core/args.h, engine/core/log.h.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/args.h"
#include "game/ads/ad_provider.h"
#include "game/ads/ad_settings.h"

class HouseAdProvider;

class SDKManager {
 public:
  static SDKManager& Instance();

  // The video that finished loading and was not shown yet.
  std::shared_ptr<RewardVideoAd> rewardVideoAd;
  // The reward action of the offer shown last; never cleared.
  std::function<void()> on_reward_callback;

  // Build settings, read by Init from <data>/settings/ads.json.
  static inline std::string pangle_app_id;
  static inline std::string pangle_ad_id;

  // Reads the build settings, starts the ad provider (the house ad unless one
  // was set) and then PublicJavaBridge.Init. Once per process.
  void Init();
  void ShowRewardAd(std::function<void()> reward);
  void ShowReward();
  void LoadReward();
  // Sends the share, then runs reward (when given) at once: the share's
  // outcome is never reported back.
  void Share(const std::string& shareId, std::function<void()> reward = nullptr);
  // Records nothing; callers pass one text such as "showreward. iaid:3".
  void LogEvent(const vt::Args& args);
  std::string GetSha1();

  // ---- the provider behind the facade

  // Replaces the provider (tests, another network). Takes effect for the next
  // Start, Load and Show.
  void SetProvider(std::unique_ptr<IAdProvider> provider);
  IAdProvider* provider() { return provider_.get(); }
  // The built-in provider, or nullptr when another one is in use. The scripted
  // driver's "ad next …" steers it.
  HouseAdProvider* houseAd();
  const AdSettings& settings() const { return settings_; }
  // Uses these settings instead of reading the file (tests).
  void SetSettings(AdSettings settings);

  // Forgets the ad, the reward action, the provider and the settings (tests).
  void Reset();

  // The listeners the provider calls back (public so a test can see them work).
  class RewardVideoAdListener;
  class RewardAdInteractionListener;

 private:
  SDKManager() = default;
  AdStartConfig StartConfig() const;
  RewardAdSlot Slot() const;
  void EnsureProvider();

  std::unique_ptr<IAdProvider> provider_;
  AdSettings settings_;
  bool has_settings_ = false;
};

class SDKManager::RewardVideoAdListener : public IRewardVideoAdListener {
 public:
  void OnError(int code, const std::string& message) override;
  void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) override;
  void OnRewardVideoCached(std::shared_ptr<RewardVideoAd> ad) override;
};

class SDKManager::RewardAdInteractionListener : public IRewardAdInteractionListener {
 public:
  void OnAdShow() override {}
  void OnAdVideoBarClick() override {}
  void OnAdClose() override;
  void OnVideoComplete() override {}
  void OnVideoError() override;
  void OnVideoSkip() override {}
  void OnRewardArrived(bool rewardValid, int rewardType, const std::string& extra) override;
};

// Tells the house ad what its next load or show does: "complete", "fail" or
// "close" (the scripted driver's "ad next …"). False, with a log line, when
// the house ad is not the provider or the word is unknown.
bool SetHouseAdNextOutcome(const std::string& outcome);
