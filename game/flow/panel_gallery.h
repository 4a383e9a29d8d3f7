// PanelGallery: a page for developers, testers and designers with one button
// per panel the game has, so each can be opened, tried and pictured before the
// screens that open it in play (the lobby, the town) exist.
//
//   vellumtide --gallery [--lang zh|en] [--headless --script FILE]
//
// The flow runs its base loading as always (records, configuration, sound,
// the panel manager), then, in place of the lobby or a first run, loads the
// lobby's and the run's panel templates and shows this page full screen
// below every panel. Nothing is written to the player's records beyond what
// the panels do themselves (the settings switches store what they switch).
// A profile that could not be read is left as it is, and no run is made
// (the main panel's button makes one in memory only, see below).
//
// The buttons (tran_list/viewport/content/btn_<name>):
//   setting    UIPanelSetting; its "back to the lobby" only closes it here,
//              since there is no lobby in the gallery
//   warning    UIPanelWarning for health and sleeping; "yes" logs
//              "gallery: confirmed"
//   ad_ensure  UIPanelAdEnsure; "yes" asks SDKManager for a rewarded video
//              whose reward logs "gallery: reward"
//   notice     PopupUpperTips with character 1's icon and the unlock text
//   bag        UIPanelBag over the run record loaded at start-up (empty
//              without one); eating writes that record
//   gameover   UIPanelGameOver for hunger; restart drops the run, as in play
//   win        UIPanelWin; its share logs "town: Win Share"
//   main       UIPanelMain over a picture of the town, showing the stored run
//              or, without one, a fresh run kept in memory (never written);
//              it stays up (the HUD has no way out of its own)
//   shop_rd    UIPanelShopRdEquipmentGet with ten equipment items
//   recycling, grocery, hospital, inn
//              the town services, on the run record loaded at start-up:
//              start the gallery beside a saved run (a scenario's save
//              folder with a SaveData.json); without one they log that they
//              need a run record and do not open. They change and write
//              that run record as in play.
// Adding a panel is one line in the entry table (panel_gallery.cpp, [entries])
// and its button's text key (i18nCfg.tsv and required_text_keys.h).
//
// The log ("gallery: …") says what happens, for scripts and window checks:
//   ready                        the page is on screen, then one line per
//                                button: "page: PATH at X Y W H"
//   <name> opened / settled / closed
//                                a panel was opened; it has finished coming
//                                in (then "<name>: PATH at X Y W H" for each
//                                of its buttons); it has gone again
//   house ad opened / settled / closed    the same for the rewarded video
//   a rewarded video is ready    the ad layer has one to show
// Rectangles are in output pixels, x and y from the top-left corner: the
// window's own coordinates unless the display scales the window. The back key
// does nothing on the page itself.
//
// Depends on: game/ui (UIPanelBase, UIManager, hooks, the dialogs),
// game/ads/sdk_manager.h, game/flow/loading_panel.h, game/config
// (CharacterCfg), game/core (assets, texts), engine/ui, engine/time.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/time/routines.h"
#include "engine/ui/selectable.h"
#include "game/ui/ui_panel_base.h"

class PanelGallery : public UIPanelBase {
 public:
  static constexpr const char* kTemplate = "PanelGallery";
  // Game time after an opening by which every pop-in has ended (they take 0.3 s).
  static constexpr double kSettleSeconds = 0.5;

  // One button of the page: btn_<name>, captioned with textKey's text; open
  // shows the panel and answers its object (nullptr when it could not),
  // which the page watches until it goes.
  struct Entry {
    const char* name;
    const char* textKey;
    vt::GameObject* (*open)();
  };
  static std::span<const Entry> Entries();

  // The live page, or nullptr.
  static PanelGallery* Instance();

  PanelGallery() : UIPanelBase({.popup = false, .backCloses = false}) {}

  // Loads the panel templates and the page, shows it and hides the loading
  // panel. Runs after the base loading.
  static vt::Routine OpenCor();

  // Logs the opening and, when it has come in and when it has gone, the
  // object; bound to the page. Used for the panels and the house ad.
  void Watch(std::string name, vt::GameObject* object);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  void OnShow(const vt::Args& args) override;

 private:
  vt::Routine WatchCor(std::string name, vt::ObjectRef object);

  std::vector<vt::ui::Ref<vt::Button>> buttons_;
  bool ad_ready_ = false;
};

// Registers the "PanelGallery" template.
void RegisterPanelGalleryTemplate();
