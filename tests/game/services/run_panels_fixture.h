// The dialog test screen plus the panel manager with the run's panels
// fetched (the bench, the board, the day banner, the warning), and a run
// record to act on. Panels are opened the way the game opens them, through
// UIManager::ShowUI; events of interest are recorded in order.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/time/routines.h"
#include "game/core/event_manager.h"
#include "game/survival/save_data.h"
#include "game/ui/ui_manager.h"
#include "tests/game/ui/dialog_fixture.h"

class RunPanelsTest : public DialogTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Templates a test adds before the run's panels are fetched.
  virtual void RegisterExtraTemplates() {}
  // Steps frames until the routine has ended.
  static void RunToEnd(vt::Routine routine);
  // A fresh run record for character 1, to adjust before the action.
  SaveData& NewRun();
  UIManager& ui() { return *UIManager::Instance(); }
  // Shows the panel through the manager, lets its pop-in end, and answers it.
  template <class P>
  P& ShowPanel(UIPanelType type) {
    ui().ShowUI(type);
    Seconds(0.5);
    return *dynamic_cast<P*>(ui().GetUIPanelInstance(type));
  }
  vt::GameObject& PanelObject(UIPanelType type) { return ui().GetUIPanelInstance(type)->rectTransform().gameObject(); }

  // Records every post of these events from now on, in order.
  void Record(std::vector<GameEventType> types);
  std::vector<GameEventType> posted;
  std::vector<vt::Args> payloads;

 private:
  std::vector<EventManager::Subscription> recorders_;
};
