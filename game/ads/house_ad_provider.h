// The offline house ad: the built-in ad provider on desktop and in tests. It
// "loads" after a short game-time delay and "plays" a full-screen picture with
// a countdown and a close button (house_ad_view.h). Watching to the end is the
// only way to a reward; closing early gives none.
//
// Order of callbacks, as the facade expects:
//   load:  OnRewardVideoAdLoad, OnRewardVideoCached   (or OnError)
//   show:  OnAdShow, … OnVideoComplete, OnRewardArrived(true) … OnAdClose
//          closed early: OnAdShow, OnVideoSkip, OnAdClose
//          failed:       OnAdShow, OnVideoError, OnAdClose
//
// Steering (tests and the scripted driver's "ad next …"): the next outcome is
// used up by whichever comes first, a load that has not reported yet or a show:
//   complete  the next show plays to its end, rewards, and closes itself
//   fail      the next load reports OnError; or, with a video already loaded,
//             the next show breaks off (OnVideoError) and closes
//   close     the next show is closed at once, before the end
// Unsteered, a show waits for the player: the countdown runs and the close
// button closes (early or after the reward).
//
// Depends on: ad_provider.h, house_ad_view.h, engine/time (timers, routines).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/time/routines.h"
#include "game/ads/ad_provider.h"

class HouseAdProvider : public IAdProvider {
 public:
  enum class Outcome { Complete, Fail, Close };

  HouseAdProvider(double videoSeconds, double loadDelaySeconds);

  void Start(const AdStartConfig& config, std::function<void(bool, std::string)> done) override;
  void Load(const RewardAdSlot& slot, std::shared_ptr<IRewardVideoAdListener> listener) override;
  void Show(std::shared_ptr<RewardVideoAd> ad, std::shared_ptr<IRewardAdInteractionListener> listener) override;

  void SetNextOutcome(Outcome outcome) { state_->next = outcome; }
  std::optional<Outcome> nextOutcome() const { return state_->next; }
  // "complete", "fail" or "close"; nullopt for anything else.
  static std::optional<Outcome> ParseOutcome(const std::string& word);

  // The screen of the video being shown, or nullptr.
  vt::GameObject* showing() const { return showing_.get(); }
  double videoSeconds() const { return video_seconds_; }

 private:
  struct Playback;
  // Shared with pending loads, so a provider replaced meanwhile leaves them harmless.
  struct State {
    std::optional<Outcome> next;
  };
  static void FinishLoad(State& state, const std::shared_ptr<IRewardVideoAdListener>& listener);
  static vt::Routine Play(std::shared_ptr<Playback> playback);
  static void CloseShow(const std::shared_ptr<Playback>& playback);

  double video_seconds_;
  double load_delay_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
  vt::ObjectRef showing_;
};
