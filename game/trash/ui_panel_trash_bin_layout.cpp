// The trash-bin panel's template (see ui_panel_trash_bin.h): a dark bar
// along the top with the seconds left, the clock and the visit's health and
// satiety; below it the found-bag markers on the left and the hand-buff slots
// on the right. Nothing takes taps: the bin below belongs to the hand.
//
// The bar is the danger panel's night colour, on which the game's warning
// red (a low health or satiety) still reads 4.6:1.
#include <string>

#include "engine/scene/templates.h"
#include "engine/ui/build.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "game/trash/buff_indicator.h"
#include "game/trash/damager_effect.h"
#include "game/trash/ui_panel_trash_bin.h"
#include "game/ui/dialog_layout.h"

namespace {

// The marker row and the buff row take their offset from this height: -200 - 16 = -216, so both
// start 16 below the bar. The two status rows use fixed offsets instead, so a new height moves the
// rows below the bar but leaves the status rows where they are.
constexpr float kBinTopHeight = 200;
const vt::Color kBinNight = vt::Color::hex(0x120d0d);
const vt::Color kBinPaper = vt::Color::hex(0xfbf3e4);
const vt::Color kBinSun = vt::Color::hex(0xf2b84b);

vt::Image& AddIcon(vt::GameObject& parent, const char* name, const char* sprite, vt::Vec2 pos, float size = 56) {
  return vt::ui::AddImage(parent, {.name = name, .sprite = sprite, .type = vt::Image::Type::Simple,
                                   .raycast = false, .preserveAspect = true, .anchor = vt::ui::kMidLeft,
                                   .box = {size, size}, .pos = pos});
}

// One status row: its icon and the label inside "home", an element that
// stays put while the label shakes round its anchored (0, 0).
void AddStatusRow(vt::GameObject& top, const char* row, const char* icon, const char* label, float y) {
  // y is the row's middle, measured from the bar's top, because the pivot is half-way up the
  // 76-high box. At -56 a row covers 18 to 94 and at -144 it covers 106 to 182, which leaves 12
  // between the rows and 18 above and below them in the 200-high bar.
  vt::GameObject& obj = vt::ui::AddElement(top, {.name = row, .anchor = vt::ui::kTopRight, .pivot = {1, 0.5f},
                                                 .box = {290, 76}, .pos = {-20, y}});
  AddIcon(obj, "img_icon", icon, {0, 0});
  // 220 of the row's 290 from the right edge, which leaves 70 on the left for the 56-wide icon.
  vt::GameObject& home =
      vt::ui::AddElement(obj, {.name = "home", .anchor = vt::ui::kMidRight, .pivot = {1, 0.5f}, .box = {220, 76}});
  vt::ui::AddLabel(home, {.name = label, .size = 40, .color = kBinPaper, .halign = vt::HAlign::Left});
}

void BuildTop(vt::GameObject& panel) {
  vt::GameObject& top = vt::ui::AddImage(panel, {.name = "tran_top", .color = kBinNight, .raycast = false,
                                                 .anchor = vt::ui::kStretchTop, .box = {0, kBinTopHeight}})
                            .gameObject();
  vt::GameObject& left = vt::ui::AddElement(top, {.name = "left", .anchor = vt::ui::kMidLeft, .pivot = {0, 0.5f},
                                                  .box = {240, kBinTopHeight}, .pos = {20, 0}});
  dialog::AddTextLabel(left, "ui.trashbin.01", {.name = "lbl_caption", .size = 28, .color = kBinPaper,
                                                .anchor = vt::ui::kTopCenter, .box = {240, 50}, .pos = {0, -24}});
  vt::ui::AddLabel(left, {.name = "lbl_left_sec", .size = 84, .color = kBinSun, .anchor = vt::ui::kBottomCenter,
                          .box = {240, 110}, .pos = {0, 16}});
  // The status rows reach 20 + 290 = 310 in from the right edge and the left block only 20 + 240 =
  // 260 from its side, so the clock stands 40 left of the middle.
  vt::GameObject& clock = vt::ui::AddElement(top, {.name = "clock", .anchor = vt::ui::kCenter, .box = {250, 90},
                                                   .pos = {-40, 0}});
  AddIcon(clock, "img_icon", "icon_clock", {0, 0}, 64);
  vt::ui::AddLabel(clock, {.name = "lbl_time", .size = 48, .color = kBinPaper, .halign = vt::HAlign::Left,
                           .anchor = vt::ui::kMidRight, .pivot = {1, 0.5f}, .box = {170, 90}});
  AddStatusRow(top, "hp", "icon_hp", "lbl_hp", -56);
  AddStatusRow(top, "satiety", "icon_satiety", "lbl_satiety", -144);
}

void BuildMarkers(vt::GameObject& panel) {
  // The pivot is the row's top left corner, so the box hangs down from its point. The width is
  // written as 5 steps of 76, so it has to be changed by hand together with kBagMarkers.
  vt::GameObject& row = vt::ui::AddElement(panel, {.name = "bag_indicators", .anchor = vt::ui::kTopLeft,
                                                   .pivot = {0, 1}, .box = {5 * 76, 72}, .pos = {20, -kBinTopHeight - 16}});
  for (int i = 0; i < UIPanelTrashBin::kBagMarkers; ++i) {
    vt::Image& marker = AddIcon(row, "", "item_found_bag", {i * 76.0f, 0}, 72);
    // The index is the marker's name, giving the paths bag_indicators/0 to bag_indicators/4;
    // AddIcon got an empty name only until this point.
    marker.gameObject().setName(std::to_string(i));
  }
}

void BuildBuffSlots(vt::GameObject& panel) {
  // Hangs from its top right corner. Slots are 96 wide in steps of 108, so the last one covers 216
  // to 312 of the 324: the row ends 20 from the panel's edge, the last slot 20 + 12 = 32 from it.
  vt::GameObject& row = vt::ui::AddElement(panel, {.name = "buffIndicators", .anchor = vt::ui::kTopRight,
                                                   .pivot = {1, 1}, .box = {3 * 108, 100}, .pos = {-20, -kBinTopHeight - 16}});
  for (int i = 0; i < UIPanelTrashBin::kBuffSlots; ++i) {
    vt::GameObject& slot = BuildBuffIndicator(row, std::to_string(i).c_str());
    vt::ui::Place(slot, vt::ui::kMidLeft, {0, 0.5f}, {96, 96}, {i * 108.0f, 0});
  }
}

vt::GameObject* BuildUIPanelTrashBin(vt::GameObject* parent) {
  vt::GameObject& panel = dialog::BuildUnder(parent, [](vt::GameObject& host) -> vt::GameObject& {
    vt::GameObject& obj = vt::ui::AddElement(host, {.name = UIPanelTrashBin::kTemplate});
    obj.AddComponent<vt::Canvas>();
    obj.AddComponent<vt::GraphicRaycaster>();
    return obj;
  });
  // The children are built before the panel's component is added, so a lookup by path from that
  // component finds them. The panel is switched off last and handed over hidden.
  BuildTop(panel);
  BuildMarkers(panel);
  BuildBuffSlots(panel);
  panel.AddComponent<UIPanelTrashBin>();
  panel.SetActive(false);
  return &panel;
}

}  // namespace

void RegisterUIPanelTrashBinTemplate() {
  // The first four names are the sprites used by the builders above. The slot and buff icons are
  // not named there, so a search of this layout alone does not show that they are needed.
  vt::Templates::Register(UIPanelTrashBin::kTemplate, BuildUIPanelTrashBin,
                          {"icon_clock", "icon_hp", "icon_satiety", "item_found_bag", "ui_slot_empty",
                           "icon_buff_bighand", "icon_buff_multi", "icon_buff_multibighand"});
  RegisterDamagerEffectTemplate();
}
