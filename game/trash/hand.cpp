// The hand. See hand.h.
// TEMPORARY CONTRACT: the trash-bin work replaces this file with the real hand.
#include "game/trash/hand.h"

void Hand::SetData() {}
void Hand::Clear() {}

vt::GameObject& BuildHandObject(vt::GameObject& parent) {
  vt::GameObject& hand = vt::GameObject::Create("hand", &parent);
  hand.AddComponent<Hand>();
  return hand;
}
