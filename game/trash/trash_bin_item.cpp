// An item in the bin. See trash_bin_item.h.
#include "game/trash/trash_bin_item.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/trash/hand.h"
#include "game/trash/trash_bin_data_manager.h"
#include "game/trash/trash_bin_view.h"
#include "game/trash/trash_draw_layers.h"

vt::SpriteRenderer* TrashBinItem::renderer() {
  if (!sr) sr = gameObject().GetComponent<vt::SpriteRenderer>();
  return sr.get();
}

void TrashBinItem::SetData() {
  const int32_t order = TrashBinDataManager::Instance().GetGenSortingOrder();
  if (vt::SpriteRenderer* picture = renderer()) picture->sortingOrder = order;
}

void TrashBinItem::Picked(bool big_hand) {
  TrashBinView* view = TrashBinView::Instance();
  Hand* hand = view ? view->hand() : nullptr;
  if (!hand) {
    // Still report the grab: a bottle hurts even if the item cannot follow.
    vt::log::warning("trash", "item " + std::to_string(id) + " picked with no hand in the scene");
    TrashBinDataManager::Instance().OnGrabItem(id, big_hand);
    return;
  }
  Picked(hand->gameObject(), big_hand);
}

void TrashBinItem::Picked(vt::GameObject& hand, bool big_hand) {
  gameObject().SetParent(&hand, /*worldPositionStays=*/true);
  vt::DOLocalMove(transform(), kGripPosition, 0.2f);
  // Drawn between the hand's back and its fingers, above every lying item.
  if (vt::SpriteRenderer* picture = renderer()) {
    picture->sortingLayer = TrashDraw::kActorLayer;
    picture->sortingOrder = TrashDraw::kHeldItemOrder;
  }
  TrashBinDataManager::Instance().OnGrabItem(id, big_hand);
}

void TrashBinItem::BigHandCache() {
  if (auto* collider = gameObject().GetComponent<vt::Collider>()) collider->set_enabled(false);
}

void TrashBinItem::Collect() {
  TrashBinDataManager::Instance().OnCollectItem(id);
  vt::GameObject::Destroy(gameObject());
}
