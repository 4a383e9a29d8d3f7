// The town map. See map_view.h.
// TEMPORARY CONTRACT: the town work replaces this file with the real map.
#include "game/town/map_view.h"

namespace {
MapView* g_instance = nullptr;
}

MapView* MapView::Instance() { return g_instance; }
void MapView::Awake() { g_instance = this; }
void MapView::OnDestroy() {
  if (g_instance == this) g_instance = nullptr;
}
void MapView::SetData() { building_clickable = true; }
void MapView::Show() { gameObject().SetActive(true); }
void MapView::Hide() { gameObject().SetActive(false); }
void MapView::Clear() {
  Hide();
  if (g_instance == this) g_instance = nullptr;
  vt::GameObject::Destroy(gameObject());
}
