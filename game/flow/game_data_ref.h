// GameDataRef: the values shared by many views that the game keeps on one
// object for the whole process, made at start-up from the "GameDataRef"
// template: the background colours of the item rarities and the picture sent
// with a share.
//
// It owns the share picture's art key; the share reads it from here (the ad
// settings keep a copy only for a share made before the object exists).
//
// Depends on: engine/scene, engine/core/math.h (colours).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"

class GameDataRef : public vt::Component {
 public:
  // The live object, or nullptr before the start-up sequence made it.
  static GameDataRef* Instance();

  // Background tint of an item view, by the item's rarity (0 upwards).
  std::vector<vt::Color> rarity_colors;
  // Art key of the picture sent with a share.
  std::string share_img;

  // The tint for a rarity; the last colour for a rarity beyond the list, white
  // when the list is empty, so a new rarity in the tables never crashes a view.
  vt::Color RarityColor(int32_t rarity) const;

  void Awake() override;
  void OnDestroy() override;
};

// Registers the "GameDataRef" template with the game's values.
void RegisterGameDataRefTemplate();
