// IEnemy: what the trash-bin scene and the hand ask of an enemy.
#pragma once

class IEnemy {
 public:
  virtual ~IEnemy() = default;
  // Get ready for a visit; called once per visit by the scene.
  virtual void SetData() = 0;
  // The hand has touched this enemy.
  virtual void OnCollid() = 0;
};
