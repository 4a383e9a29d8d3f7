// The trash-bin scene. See trash_bin_view.h.
// TEMPORARY CONTRACT: the trash-bin work replaces this file with the real scene.
#include "game/trash/trash_bin_view.h"

#include "engine/core/log.h"

namespace {
TrashBinView* g_instance = nullptr;
}

TrashBinView* TrashBinView::Instance() { return g_instance; }
void TrashBinView::Awake() { g_instance = this; }
void TrashBinView::OnDestroy() {
  if (g_instance == this) g_instance = nullptr;
}
vt::Routine TrashBinView::LoadViewAsset() {
  vt::log::warning("TrashBinView", "Resource not loaded:TrashBinView (its template is not registered); going on");
  co_return;
}
void TrashBinView::Show() { gameObject().SetActive(true); }
void TrashBinView::Hide() { gameObject().SetActive(false); }
void TrashBinView::Clear() {
  Hide();
  if (g_instance == this) g_instance = nullptr;
  vt::GameObject::Destroy(gameObject());
}
Hand* TrashBinView::hand() const { return nullptr; }
