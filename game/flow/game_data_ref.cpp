// The shared values object. See game_data_ref.h.
#include "game/flow/game_data_ref.h"

#include "engine/scene/templates.h"

namespace {

GameDataRef* g_gameDataRef = nullptr;

}  // namespace

GameDataRef* GameDataRef::Instance() { return g_gameDataRef; }

void GameDataRef::Awake() { g_gameDataRef = this; }

void GameDataRef::OnDestroy() {
  if (g_gameDataRef == this) g_gameDataRef = nullptr;
}

vt::Color GameDataRef::RarityColor(int32_t rarity) const {
  if (rarity_colors.empty()) return vt::Color::white();
  if (rarity < 0) return rarity_colors.front();
  size_t index = static_cast<size_t>(rarity);
  return index < rarity_colors.size() ? rarity_colors[index] : rarity_colors.back();
}

void RegisterGameDataRefTemplate() {
  vt::Templates::Register("GameDataRef", [](vt::GameObject* parent) {
    vt::GameObject& obj = vt::GameObject::Create("GameDataRef", parent);
    GameDataRef& ref = obj.AddComponent<GameDataRef>();
    // The light tints of the art's palette, from common to rarest: stone,
    // leaf, sky and plum. Item backgrounds are drawn white so these read true.
    ref.rarity_colors = {vt::Color::hex(0xcfc8bd), vt::Color::hex(0xa7c28a), vt::Color::hex(0xa8d3e0),
                         vt::Color::hex(0xb59cc4)};
    ref.share_img = "share_img";
    return &obj;
  });
}
