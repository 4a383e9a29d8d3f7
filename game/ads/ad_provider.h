// What the ad layer asks of an ad network, so that SDKManager keeps one face
// whichever network sits behind it: start once, load a rewarded video for a
// slot, show a loaded one. The built-in provider is the offline house ad
// (house_ad_provider.h); tests plug in a fake.
//
// Rules every provider keeps:
// - Every callback arrives on the main thread, from the frame loop, never from
//   inside the call that asked for it (Start, Load and Show return first).
// - A load ends in OnError, or in OnRewardVideoAdLoad then OnRewardVideoCached.
// - A show ends in OnAdClose; OnRewardArrived comes before it, and only for a
//   video watched to the end.
//
// Depends on: the standard library only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The SDK start parameters.
struct AdStartConfig {
  std::string appId;
  std::string appName;
  bool useMediation = true;
  bool debug = true;
  int themeStatus = 0;
  bool allowShowNotify = true;
  bool supportMultiProcess = false;
  // Network types on which downloads may start without asking, in the ad
  // SDK's numbering.
  std::vector<int> directDownloadNetworkType;
};

// The parameters of one rewarded-video request.
struct RewardAdSlot {
  std::string codeId;
  bool supportDeepLink = true;
  int imageWidth = 1080;
  int imageHeight = 1920;
  std::string userId;
  bool vertical = true;
  std::string rewardName;
  int rewardAmount = 0;
  // Key/value texts for the mediation's server-side reward check.
  std::vector<std::pair<std::string, std::string>> extraData;
  std::string scenarioId;
  bool bidNotify = true;
  bool muted = false;
  bool useSurfaceView = false;
};

// A loaded rewarded video. The provider says whether it can still be shown.
class RewardVideoAd {
 public:
  virtual ~RewardVideoAd() = default;
  virtual bool isReady() const = 0;
};

class IRewardVideoAdListener {
 public:
  virtual ~IRewardVideoAdListener() = default;
  virtual void OnError(int code, const std::string& message) = 0;
  virtual void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) = 0;
  // ad may be null: the network cached a video without handing one over.
  virtual void OnRewardVideoCached(std::shared_ptr<RewardVideoAd> ad) = 0;
};

class IRewardAdInteractionListener {
 public:
  virtual ~IRewardAdInteractionListener() = default;
  virtual void OnAdShow() = 0;
  virtual void OnAdVideoBarClick() = 0;
  virtual void OnAdClose() = 0;
  virtual void OnVideoComplete() = 0;
  virtual void OnVideoError() = 0;
  virtual void OnVideoSkip() = 0;
  virtual void OnRewardArrived(bool rewardValid, int rewardType, const std::string& extra) = 0;
};

class IAdProvider {
 public:
  virtual ~IAdProvider() = default;
  // done(success, message) when the network has started, whatever the result.
  virtual void Start(const AdStartConfig& config, std::function<void(bool, std::string)> done) = 0;
  virtual void Load(const RewardAdSlot& slot, std::shared_ptr<IRewardVideoAdListener> listener) = 0;
  virtual void Show(std::shared_ptr<RewardVideoAd> ad, std::shared_ptr<IRewardAdInteractionListener> listener) = 0;
};
