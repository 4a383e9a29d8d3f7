// Borrowing the main panel's money display (see main_layout_loan.h).
#include "game/services/main_layout_loan.h"

#include "game/town/ui_panel_main.h"
#include "game/ui/ui_manager.h"

namespace MainLayoutLoan {

namespace {

// The main panel, when it has been made.
UIPanelMain* MainPanel() {
  UIManager* ui = UIManager::Instance();
  return ui ? dynamic_cast<UIPanelMain*>(ui->GetUIPanelInstance(UIPanelType::UIPanelMain)) : nullptr;
}

}  // namespace

void Borrow() {
  if (UIPanelMain* main = MainPanel()) main->ShowLayoutOverPanel();
}

void GiveBack() {
  if (UIPanelMain* main = MainPanel()) main->CancelOverLayout();
}

}  // namespace MainLayoutLoan
