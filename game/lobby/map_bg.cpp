// The lobby background. See map_bg.h.
#include "game/lobby/map_bg.h"

#include <array>

#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "engine/ui/build.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace {

// The top colour of the backdrop's sky, so a taller screen simply shows more sky.
constexpr vt::Color kSky = vt::Color::hex(0x79b4c9);

struct Cloud {
  float y;      // from the top of the screen
  float scale;
  float seconds;  // one crossing
};
// Slow enough to be felt, not watched.
constexpr std::array<Cloud, 2> kClouds = {{{300, 0.8f, 95}, {520, 0.55f, 140}}};
constexpr float kCloudWidth = 240;

}  // namespace

void MapBG::Start() {
  if (vt::ui::ReducedMotion()) return;
  for (size_t i = 0; i < kClouds.size(); ++i) {
    vt::GameObject* cloud = gameObject().Find("cloud_" + std::to_string(i));
    if (!cloud) continue;
    vt::RectTransform& rt = vt::ui::RectOf(*cloud);
    // Each cloud leaves on the right and comes back from the left, forever.
    rt.setAnchoredX(-kCloudWidth);
    vt::DOAnchorPosX(rt, 900 + kCloudWidth, kClouds[i].seconds)
        .SetEase(vt::Ease::Linear)
        .SetLoops(-1, vt::LoopType::Restart)
        .SetDelay(kClouds[i].seconds * 0.3f * static_cast<float>(i));
  }
}

void RegisterMapBGTemplate() {
  vt::Templates::Register(
      MapBG::kTemplate,
      [](vt::GameObject* parent) {
        vt::GameObject& root = vt::ui::NewElement(MapBG::kTemplate, parent);
        vt::ui::RectOf(root).Stretch();
        root.AddComponent<vt::Canvas>().setSortingOrder(MapBG::kSortingOrder);
        // The clouds come in from off the canvas: on a window wider than the
        // canvas they must not cross the bars beside it.
        root.AddComponent<vt::RectMask>();
        vt::ui::AddImage(root, {.name = "img_sky", .color = kSky, .raycast = false});
        vt::ui::AddImage(root, {.name = "img_street", .sprite = "lobby_bg", .type = vt::Image::Type::Simple,
                                .raycast = false, .anchor = vt::ui::kBottomCenter, .box = {900, 1600}});
        for (size_t i = 0; i < kClouds.size(); ++i) {
          vt::GameObject& cloud =
              vt::ui::AddImage(root, {.name = "cloud_" + std::to_string(i), .sprite = "lobby_cloud",
                                      .type = vt::Image::Type::Simple, .raycast = false, .anchor = vt::ui::kTopLeft,
                                      .pivot = {0, 1}, .box = {kCloudWidth, 120}, .pos = {40, -kClouds[i].y}})
                  .gameObject();
          cloud.transform().setLocalScale({kClouds[i].scale, kClouds[i].scale});
        }
        root.AddComponent<MapBG>();
        return &root;
      },
      {"lobby_bg", "lobby_cloud"});
}
