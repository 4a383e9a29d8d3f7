// Borrowing the main panel's money display (see main_layout_loan.h).
#include "game/services/main_layout_loan.h"

#include "engine/core/log.h"
#include "game/ui/ui_manager.h"

namespace MainLayoutLoan {

namespace {

// The main panel, when it has been made.
IUIPanel* MainPanel() {
  UIManager* ui = UIManager::Instance();
  return ui ? ui->GetUIPanelInstance(UIPanelType::UIPanelMain) : nullptr;
}

}  // namespace

// CONNECT UIPanelMain: once the main panel's class is in this tree, these two
// become
//   if (auto* main = dynamic_cast<UIPanelMain*>(MainPanel())) main->ShowLayoutOverPanel();
//   if (auto* main = dynamic_cast<UIPanelMain*>(MainPanel())) main->CancelOverLayout();
void Borrow() {
  if (!MainPanel()) return;
  vt::log::info("services", "the main panel's money display is not lent yet (UIPanelMain not connected)");
}

void GiveBack() {
  if (!MainPanel()) return;
}

}  // namespace MainLayoutLoan
