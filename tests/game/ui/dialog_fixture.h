// A headless game screen for the dialog tests: the app on a 540 × 960
// surface (a 900 × 1600 canvas), the shipped configuration and texts, the
// save records in a fresh folder, the sound manager with its effects
// preloaded (so a click shows as an effect player), the dialogs' templates
// and a root canvas "UIRoot" to open them on. Taps go through vt::Input and
// real hit-testing, as the scripted driver's do.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/args.h"
#include "engine/scene/game_object.h"
#include "engine/ui/lint.h"
#include "tests/game/support/headless_game_fixture.h"

class SoundManager;

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Forces the text language: "zh" or "en".
  void SetLanguage(const std::string& lang);

  // Builds the template under UIRoot (inactive, as templates leave panels).
  vt::GameObject& Build(const char* templateKey);
  // Builds a panel's template, shows it with args and lets the pop-in end.
  template <class P>
  P& Open(const char* templateKey, const vt::Args& args = vt::NoArgs()) {
    P& panel = *Build(templateKey).GetComponent<P>();
    panel.Show(args);
    Seconds(0.5);
    return panel;
  }

  // A tap on the element at path below root, as a finger would: fails the
  // test (and taps nothing) when the tap would not reach it.
  void Tap(vt::GameObject& root, const std::string& path);
  // A tap at a canvas point (the dimmed background beside a dialog).
  void TapAt(vt::Vec2 canvasPoint);
  void Back();
  void Seconds(double s);
  void Frames(int n);

  // Effect players alive under the sound manager (each played click is one).
  size_t EffectPlayers() const;

  // The stored profile record as the next start would read it.
  std::string StoredProfile() const;

  // The lint's findings on the screen as it is now.
  std::vector<vt::ui::LintFinding> Lint();
  // Draws the screen and saves it as <build>/shots/dialogs/<name>.png.
  std::string Shot(const std::string& name);

  vt::GameObject* root = nullptr;
  SoundManager* sound = nullptr;

 private:
  HeadlessGame game_;
};
