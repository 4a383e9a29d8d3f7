// The "TutorialManager" template: a full-screen layer over the panels with
// the dimming mask, the hint bubble and the pointing hand. Nothing in it takes
// taps: the tutorial decides what the player may tap through the panels'
// hit-testers, never by covering them.
#include "engine/scene/templates.h"
#include "engine/ui/build.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/core/const.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/dialog_layout.h"

namespace {

constexpr const char* kHandSprite = "ui_tutor_hand";
constexpr const char* kTipsSprite = "ui_tutor_tips";
// The dimming colour (the art's backdrop ink); the fades set its alpha.
constexpr vt::Color kMaskColor{0x1e / 255.0f, 0x18 / 255.0f, 0x18 / 255.0f, 0};
constexpr vt::Vec2 kHandBox{120, 150};
constexpr vt::Vec2 kTipsBox{660, 170};

void BuildMask(vt::GameObject& root) {
  vt::Image& mask = vt::ui::AddImage(root, {.name = "mask", .color = kMaskColor, .raycast = false});
  // Its own layer: under the highlighted card, above every panel.
  mask.gameObject().AddComponent<vt::Canvas>().setSortingOrder(TutorialManager::kMaskOrder);
  mask.gameObject().SetActive(false);
}

void BuildTutorialTips(vt::GameObject& root) {
  vt::Image& bubble = vt::ui::AddImage(root, {.name = "tran_tips",
                                              .sprite = kTipsSprite,
                                              .raycast = false,
                                              .anchor = vt::ui::kCenter,
                                              .pivot = {0.5f, 1},
                                              .box = kTipsBox});
  vt::ui::AddLabel(bubble.gameObject(), {.name = "lbl_tips",
                                         .size = 30,
                                         .color = Const::UNI_BLACK,
                                         .wrap = true,
                                         .anchor = vt::ui::kStretch,
                                         .box = {-56, -40}});
  bubble.gameObject().SetActive(false);
}

void BuildHand(vt::GameObject& root) {
  // The fingertip is the picture's top middle: that point sits on the target.
  vt::Image& hand = vt::ui::AddImage(root, {.name = "tutor_hand",
                                            .sprite = kHandSprite,
                                            .type = vt::Image::Type::Simple,
                                            .raycast = false,
                                            .anchor = vt::ui::kCenter,
                                            .pivot = {0.5f, 1},
                                            .box = kHandBox});
  hand.gameObject().SetActive(false);
}

vt::GameObject* BuildTutorialManager(vt::GameObject* parent) {
  return &dialog::BuildUnder(parent, [](vt::GameObject& host) -> vt::GameObject& {
    vt::GameObject& root = vt::ui::AddElement(host, {.name = TutorialManager::kTemplate});
    // The pointer and the hint are drawn above everything, the locked element too.
    root.AddComponent<vt::Canvas>().setSortingOrder(TutorialManager::kOverlayOrder);
    BuildMask(root);
    BuildTutorialTips(root);
    BuildHand(root);
    root.AddComponent<TutorialManager>();
    return root;
  });
}

}  // namespace

void RegisterTutorialManagerTemplate() {
  vt::Templates::Register(TutorialManager::kTemplate, BuildTutorialManager, {kHandSprite, kTipsSprite});
}
