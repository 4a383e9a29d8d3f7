// Where the shared dialogs reach the panel manager and the flow controller.
// Those two are built beside the dialogs, not below them, so the dialogs do
// not call them by name: the flow sets each hook once at start-up, right
// after it made the UIManager (GameManager's base loading).
//
//   UIHooks::popupRoot = [] { return &UIManager::Instance()->popup_root()->gameObject(); };
//   UIHooks::showUI = [](UIPanelType t, const vt::Args& a) { UIManager::Instance()->ShowUI(t, a); };
//   UIHooks::returnToMenu = [] { GameManager::Instance()->ReturnToMenu(); };
//
// Until a hook is set, what needs it logs that it is missing and does
// nothing, so a test or a tool can run one dialog on its own.
//
// Depends on: game/ui/ui_manager.h (the panel types), engine/core/args.h.
#pragma once

#include <functional>

#include "engine/core/args.h"
#include "engine/scene/game_object.h"
#include "game/ui/ui_manager.h"

struct UIHooks {
  // UIManager.popup_root: the container notices are made in.
  static inline std::function<vt::GameObject*()> popupRoot;
  // UIManager.ShowUI.
  static inline std::function<void(UIPanelType, const vt::Args&)> showUI;
  // GameManager.ReturnToMenu: leave the run for the lobby.
  static inline std::function<void()> returnToMenu;

  // Forgets all three (tests).
  static void Reset() {
    popupRoot = nullptr;
    showUI = nullptr;
    returnToMenu = nullptr;
  }
};
