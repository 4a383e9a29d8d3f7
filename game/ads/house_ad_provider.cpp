// The offline house ad. See house_ad_provider.h.
#include "game/ads/house_ad_provider.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/time/clock.h"
#include "game/ads/house_ad_view.h"

namespace {

// What the house ad says when it is told to fail a load (the shape of a
// network's "no fill" answer).
constexpr int kNoFillCode = 20001;

class HouseAd : public RewardVideoAd {
 public:
  bool isReady() const override { return !shown; }
  bool shown = false;
};

}  // namespace

// One show in progress: the listener, the screen and how far it got.
struct HouseAdProvider::Playback {
  std::shared_ptr<IRewardAdInteractionListener> listener;
  vt::ObjectRef view;
  double seconds = 0;
  bool autoClose = false;  // steered "complete": closes itself after the reward
  bool rewarded = false;
  bool closed = false;
};

HouseAdProvider::HouseAdProvider(double videoSeconds, double loadDelaySeconds)
    : video_seconds_(videoSeconds), load_delay_(loadDelaySeconds) {}

std::optional<HouseAdProvider::Outcome> HouseAdProvider::ParseOutcome(const std::string& word) {
  if (word == "complete") return Outcome::Complete;
  if (word == "fail") return Outcome::Fail;
  if (word == "close") return Outcome::Close;
  return std::nullopt;
}

void HouseAdProvider::Start(const AdStartConfig&, std::function<void(bool, std::string)> done) {
  vt::Timers::Delay(0, [done = std::move(done)] {
    if (done) done(true, "house ad ready");
  });
}

void HouseAdProvider::Load(const RewardAdSlot&, std::shared_ptr<IRewardVideoAdListener> listener) {
  std::weak_ptr<State> state = state_;
  vt::Timers::Delay(load_delay_, [state, listener] {
    if (auto alive = state.lock()) FinishLoad(*alive, listener);
  });
}

void HouseAdProvider::FinishLoad(State& state, const std::shared_ptr<IRewardVideoAdListener>& listener) {
  if (state.next == Outcome::Fail) {
    state.next.reset();
    listener->OnError(kNoFillCode, "house ad: no ad to show");
    return;
  }
  auto ad = std::make_shared<HouseAd>();
  listener->OnRewardVideoAdLoad(ad);
  listener->OnRewardVideoCached(ad);
}

void HouseAdProvider::Show(std::shared_ptr<RewardVideoAd> ad, std::shared_ptr<IRewardAdInteractionListener> listener) {
  if (showing()) {
    vt::log::warning("HouseAd", "a video is already showing; the second show is ignored");
    return;
  }
  if (auto* house = dynamic_cast<HouseAd*>(ad.get())) house->shown = true;

  auto playback = std::make_shared<Playback>();
  playback->listener = std::move(listener);
  playback->seconds = video_seconds_;
  std::optional<Outcome> outcome = state_->next;
  state_->next.reset();
  playback->autoClose = outcome == Outcome::Complete;

  HouseAdView& view = HouseAdView::Build();
  view.SetRemaining(video_seconds_);
  view.onCloseClicked = [playback] {
    if (!playback->rewarded) playback->listener->OnVideoSkip();
    CloseShow(playback);
  };
  playback->view = &view.gameObject();
  showing_ = &view.gameObject();

  if (outcome == Outcome::Close || outcome == Outcome::Fail) {
    bool fail = outcome == Outcome::Fail;
    vt::Timers::Delay(0, [playback, fail] {
      playback->listener->OnAdShow();
      if (fail) {
        playback->listener->OnVideoError();
      } else {
        playback->listener->OnVideoSkip();
      }
      CloseShow(playback);
    }, &view.gameObject());
    return;
  }
  vt::Routines::Start(Play(playback), &view.gameObject());
}

vt::Routine HouseAdProvider::Play(std::shared_ptr<Playback> playback) {
  // Callbacks never come from inside Show: the video starts on the next frame.
  co_await vt::NextFrame();
  playback->listener->OnAdShow();
  // The countdown is game time, like everything else: it holds while the
  // game is in the background, and the game underneath keeps running.
  double end = vt::Clock::time() + playback->seconds;
  while (vt::Clock::time() + 1e-6 < end) {
    if (vt::GameObject* obj = playback->view.get()) obj->GetComponent<HouseAdView>()->SetRemaining(end - vt::Clock::time());
    co_await vt::NextFrame();
  }
  if (vt::GameObject* obj = playback->view.get()) obj->GetComponent<HouseAdView>()->SetRemaining(0);
  playback->rewarded = true;
  playback->listener->OnVideoComplete();
  playback->listener->OnRewardArrived(true, 0, "");
  if (!playback->autoClose) co_return;
  co_await vt::NextFrame();
  CloseShow(playback);
}

void HouseAdProvider::CloseShow(const std::shared_ptr<Playback>& playback) {
  if (playback->closed) return;
  playback->closed = true;
  if (vt::GameObject* obj = playback->view.get()) obj->GetComponent<HouseAdView>()->Close();
  playback->listener->OnAdClose();
}
