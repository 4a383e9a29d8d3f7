// UIPanelBase: the base of the game's panels. How to write a panel:
//
//   class UIPanelBag : public UIPanelBase {
//    public:
//     void Awake() override {
//       // Fields by the game's names and prefixes: lbl_ labels, btn_ buttons,
//       // img_ images, tran_ / rect_ placed rectangles. Bound once, by path
//       // from the panel's object; a missing one is logged naming the panel
//       // and the path, and the panel then refuses to open.
//       lbl_title = Bind<vt::Label>("tran_root/lbl_title");
//       btn_close = Bind<vt::Button>("tran_root/btn_close");
//     }
//
//    protected:
//     void OnShow(const vt::Args& args) override {
//       // Buttons are bound anew on every opening: BindClick replaces what
//       // the last opening bound, so no handler runs twice.
//       BindClick(*btn_close, [this] { Hide(); });
//       BindClick("img_mask", [this] { Hide(); });   // a tap outside closes
//       // Bus handlers are registered here and removed by Hide, always.
//       Subscribe(GameEventType::MoneyChanged, [this](const vt::Args&) { Refresh(); });
//       Refresh();
//     }
//     void OnHide() override {}   // anything else that ends with the opening
//
//    private:
//     vt::ui::Ref<vt::Label> lbl_title;   // never raw pointers: the tree may be rebuilt
//     vt::ui::Ref<vt::Button> btn_close;
//   };
//
// Conventions:
// - The layout (the panel's template) is built with the engine/ui/build.h
//   helpers, in the same file or a *_layout.cpp beside it; a pop-up is made
//   with ui::AddPanel, which gives it "img_mask" and "tran_root".
// - Show(args) pops the panel in (img_mask fades to 0.7, tran_root scales up),
//   listens to the back key and runs OnShow. Hide() stops listening, removes
//   every Subscribe of this opening, runs OnHide and pops the panel out; it is
//   harmless on a hidden panel (the manager's HideAll calls it on all).
// - Full-screen panels that deactivate at once (the main panel, the lobby,
//   the trash-bin panel) pass a style: UIPanelMain() : UIPanelBase({.popup = false, .backCloses = false}) {}
// - The back key hides a shown panel (the top-most shown first); override
//   OnBack to do something else, or answer false to let it pass.
// - Lists reuse their entries: vt::ui::ListOf(content).SetCount(n, make, fill).
// - Loading sequences await their loads: co_await vt::assets::LoadSprite(key).
// - Visible text comes from text keys (i18nDataManager::GetText). Fixed
//   labels carry an i18nText and follow a language change on their own; a
//   panel that fills texts itself overrides OnLanguageChanged, which runs
//   while it is shown each time the player switches the language, and fills
//   them again (usually the same fill OnShow runs).
//
// Depends on: engine/ui/panel.h, game/ui/iui_panel.h, game/core/event_manager.h,
// game/core/i18n_data_manager.h.
#pragma once

#include "engine/ui/panel.h"
#include "game/core/event_manager.h"
#include "game/ui/iui_panel.h"

class UIPanelBase : public vt::ui::Panel, public IUIPanel {
 public:
  explicit UIPanelBase(vt::ui::PanelStyle style = {}) : vt::ui::Panel(style) {}

  void Show(const vt::Args& args) final;
  void Hide() final { Panel::Hide(); }
  vt::RectTransform& rectTransform() final { return vt::ui::RectOf(gameObject()); }

 protected:
  // Registers handler on the bus until this opening ends.
  void Subscribe(GameEventType eventType, EventManager::Handler handler);
  // The language changed while the panel is shown: put formatted texts up again.
  virtual void OnLanguageChanged() {}
};
