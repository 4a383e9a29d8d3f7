// The lobby pages' test screen: the dialogs' headless screen (shipped
// configuration and texts, saves in a fresh folder, real taps) with the
// shop's templates, the lobby data, the house ad steered to be quick, and a
// panel manager stand-in that opens the reward confirmation and the draw
// result under the root the way the real one does (made once, then shown).
//
// A test builds the one page it is about under a strip laid out like the
// lobby's (below the top bar, above the bottom buttons).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "game/survival/save_data.h"
#include "game/ui/ui_manager.h"
#include "tests/game/ui/dialog_fixture.h"

class MenuPageShop;
class MenuPageEquipment;

class ShopTest : public DialogTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  MenuPageShop& BuildShop();
  MenuPageEquipment& BuildEquipment();

  GlobalSaveData& profile();
  // The profile as the next start would read it.
  GlobalSaveData Stored() const;
  // The panel the stand-in made for a type, or nullptr when never shown.
  vt::GameObject* Panel(UIPanelType type);
  // Taps "yes" on the reward confirmation and lets the video end as told
  // ("complete" or "close").
  void WatchAd(const std::string& outcome);
  // Shown text of a label at path below root.
  std::string TextAt(vt::GameObject& from, const std::string& path);
  bool Active(vt::GameObject& from, const std::string& path);
  // Fails the test with every finding of the lint on the screen as it is.
  void ExpectCleanLint(const std::string& what);

  vt::GameObject* strip = nullptr;

 private:
  std::map<UIPanelType, vt::GameObject*> panels_;
  int next_order_ = 10;
};
