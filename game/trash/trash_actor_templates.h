// The object templates of the trash bin's actors: the enemy groups of the
// week table ("EnemyGroup_Day0" .. "EnemyGroup_Day7"), each a set of mice on
// patrols inside the bin's floor.
//
// Depends on: engine/scene/templates.h, game/trash/mouse.h.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace TrashActors {

struct Patrol {
  vt::Vec2 start;   // in the bin's units (the bin is centred at the origin)
  vt::Vec2 offset;  // target_vec_relative
};

// The mice of a day's group (days past the table get the last day's mice).
const std::vector<Patrol>& EnemyGroupPatrols(int day);
std::string EnemyGroupKey(int day);
inline constexpr int kEnemyGroupDays = 8;

}  // namespace TrashActors

// Registers the enemy group templates.
void RegisterTrashActorTemplates();
