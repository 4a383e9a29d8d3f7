// The house ad's screen: a full-screen "video" above every panel with a
// countdown and a close button. It only shows; the playback (what the
// countdown means, what closing does) belongs to HouseAdProvider, which hears
// the close button through onCloseClicked. The back key does what the close
// button does while the ad shows, so it never reaches a panel underneath.
//
// Object names (for scripts): HouseAd (root canvas, sorting order
// kSortingOrder), HouseAd/img_mask, HouseAd/img_video, HouseAd/lbl_countdown,
// HouseAd/btn_close.
//
// Depends on: engine/ui (canvas, images, labels, buttons), engine/scene.
#pragma once

#include <functional>

#include "engine/scene/game_object.h"

class HouseAdView : public vt::Component {
 public:
  // Above every panel and pop-up the panel manager can open.
  static constexpr int kSortingOrder = 30000;

  // Builds the screen as a root object and answers its view.
  static HouseAdView& Build();

  // Shows the whole seconds still to watch; 0 or less hides the countdown.
  void SetRemaining(double seconds);
  void Close();

  std::function<void()> onCloseClicked;

  void OnDestroy() override;

 private:
  void CloseClicked();
  int back_id_ = 0;
  vt::ObjectRef countdown_;
};
