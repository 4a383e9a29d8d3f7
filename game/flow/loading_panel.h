// LoadingPanel: the screen that covers the game while a loading sequence runs,
// with a progress bar and a tip line.
//
// It is the first object of the game's scene, built in code before any
// sequence starts (BuildLoadingPanel), so it is what the first frame shows. Its
// sorting order keeps it above every panel.
//
// Rules callers rely on:
// - Show activates the panel, stops the bar where it stands, empties it, and
//   (once the configuration has been read) picks a new tip.
// - UpdateProgress(t) animates the bar's width from where it is to
//   bar_max_width × t over 0.2 s; the bar's height never changes.
// - Complete jumps the bar to its end and deactivates the panel.
// - Until OnConfigFileLoaded the tip keeps its first text, which is built in
//   (the text table is not read yet); afterwards tips come from BoardTipsCfg.
// - While the panel is up, a window runs fast frames (Platform::SetFastFrames):
//   the loading steps do not wait for the display, the bar is still drawn at
//   the target rate.
//
// Depends on: engine/ui (build, label, tweens), game/config (BoardTipsCfg),
// game/core/i18n_data_manager.h.
#pragma once

#include "engine/scene/game_object.h"
#include "engine/ui/bind.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

class LoadingPanel : public vt::Component {
 public:
  // The bar's width at 100 %, in canvas units.
  static constexpr float bar_max_width = 698;
  // Keeps the panel above every panel the manager shows.
  static constexpr int kSortingOrder = 32000;

  // The live panel, or nullptr before its object exists.
  static LoadingPanel* Instance();

  vt::ui::Ref<vt::RectTransform> bar;
  vt::ui::Ref<vt::Label> lbl_tips;
  bool base_loaded = false;

  void Show();
  void UpdateProgress(float t);
  void Complete();
  void OnConfigFileLoaded();

  // The bar's width now (for tests and the log).
  float barWidth() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The drawn-frame count when the panel was shown; 0 once the art it hides
  // has been let go (or in a headless run, which draws only for pictures).
  uint64_t hides_art_after_ = 0;

  void RandomTipsSet();
  void SetBarWidth(float width);
};

// The text the tip line shows before the configuration is read, in the
// device's language (built in: the text table is not loaded yet).
const char* LoadingFirstTip();

// Builds the loading panel as a root object of the scene (active, bar empty).
vt::GameObject& BuildLoadingPanel();
