// Scene helpers the game's views share.
#include "game/core/extentions.h"

#include <vector>

#include "engine/scene/game_object.h"

namespace Extentions {

void DestoryAllChild(vt::GameObject& container) {
  // Copy first: the child list is the container's own and must not be walked
  // while objects are being taken out of it.
  const std::vector<vt::GameObject*> children = container.children();
  for (vt::GameObject* child : children) vt::GameObject::Destroy(*child);
}

}  // namespace Extentions
