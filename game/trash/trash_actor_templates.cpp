// The enemy groups. See trash_actor_templates.h.
#include "game/trash/trash_actor_templates.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "game/trash/mouse.h"

namespace TrashActors {

namespace {

// Four runs across the floor (x -3..3, y -4..-1.2: the floor's visible part), chosen so that the hand's
// swing meets them at different depths and they do not walk on top of each
// other: low and wide, middle the other way, high and short, and one slanting.
const Patrol kLow{{-2.5f, -3.8f}, {5.0f, 0}};
const Patrol kMiddle{{2.6f, -2.6f}, {-5.2f, 0}};
const Patrol kHigh{{-0.5f, -1.2f}, {3.3f, 0}};
const Patrol kSlant{{-2.8f, -1.9f}, {3.2f, -1.6f}};

// Mice per bin: 1 1 2 2 3 3 4 4; the week's later days bring more of them.
const std::vector<std::vector<Patrol>> kGroups = {
    {kLow},
    {kMiddle},
    {kLow, kHigh},
    {kMiddle, kSlant},
    {kLow, kMiddle, kHigh},
    {kLow, kHigh, kSlant},
    {kLow, kMiddle, kHigh, kSlant},
    {kLow, kMiddle, kHigh, kSlant},
};

}  // namespace

const std::vector<Patrol>& EnemyGroupPatrols(int day) {
  return kGroups[static_cast<size_t>(std::clamp(day, 0, kEnemyGroupDays - 1))];
}

std::string EnemyGroupKey(int day) { return "EnemyGroup_Day" + std::to_string(day); }

}  // namespace TrashActors

void RegisterTrashActorTemplates() {
  for (int day = 0; day < TrashActors::kEnemyGroupDays; ++day) {
    const std::string key = TrashActors::EnemyGroupKey(day);
    vt::Templates::Register(
        key,
        [key, day](vt::GameObject* parent) {
          vt::GameObject& group = vt::GameObject::Create(key, parent);
          for (const auto& patrol : TrashActors::EnemyGroupPatrols(day)) {
            BuildMouseObject(group, patrol.start, patrol.offset);
          }
          return &group;
        },
        MouseAssetKeys());
  }
}
