// Draw layers inside the trash bin. Items lying in the bin take ever higher
// draw orders through a visit (one per item), so the things that must stay on
// top of every lying item — the mice, the hand and what it holds — draw on a
// higher sorting layer instead of relying on an order number.
#pragma once

#include "engine/anim/skeleton.h"
#include "engine/render/sprite_renderer.h"

namespace TrashDraw {

// The bin and the items lying in it.
inline constexpr int kBinLayer = 0;
// Mice, the hand, its arm and the item in its grip.
inline constexpr int kActorLayer = 1;

// Orders on the actor layer: mice below the hand; the held item (100) between
// the hand's back layer and its fingers.
inline constexpr int kMouseOrder = 10;
inline constexpr int kArmOrder = 80;
inline constexpr int kHandBackOrder = 90;
inline constexpr int kHeldItemOrder = 100;
inline constexpr int kHandFrontOrder = 110;
inline constexpr int kMountOrder = 120;

// Puts every part of a skeleton on a sorting layer.
inline void SetLayer(vt::Skeleton& skeleton, int layer) {
  for (const auto& part : skeleton.data().parts) {
    if (vt::SpriteRenderer* r = skeleton.partRenderer(part.name)) r->sortingLayer = layer;
  }
}

}  // namespace TrashDraw
