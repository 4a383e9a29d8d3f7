// The item explanation pop-up and the card it shares with the equipment
// pop-up. See item_info.h.
//
// Index:
//   [text]    the attribute text and filling a card
//   [place]   keeping a pop-up on the screen
//   [layout]  the card
//   [parts]   binding, filling and fading in the shared card
//   [ItemInfo]
#include "game/lobby/item_info.h"

#include "engine/tween/tween.h"
#include "engine/ui/build.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tweens.h"
#include "game/config/config_tables.h"
#include "game/core/const.h"
#include "game/core/game_types.h"
#include "game/core/i18n_data_manager.h"
#include "game/lobby/lobby_look.h"
#include "game/survival/game_data_manager.h"

namespace {

// Builds, fills, places and fades in the item card that two pop-ups share. BuildItemCard creates
// the named elements, BindCard finds them again by path, and FillCard writes the texts and ties
// both ways of closing to one function. ItemInfo adds little to that: Show fills and then fades
// in, while PlaceAt is a separate call that moves only the card. Texts come from the item and
// effect tables through the text lookup, so the card holds no item data of its own.
constexpr float kFadeSeconds = 0.2f;
constexpr vt::Color kVeil = vt::Color::hex(0x1e1818, 0.3f);
// The veil is centred on the pop-up, so it reaches 4000 units to each side.
constexpr float kVeilSize = 8000;
constexpr float kEdgeGap = 16;

i18nDataManager& CardTexts() { return i18nDataManager::Instance(); }

}  // namespace

// ---------------------------------------------------------------------------
// [text]
// ---------------------------------------------------------------------------

std::string ItemAttrText(int32_t item_id) {
  const BagItemCfg* item = BagItemCfgMgr::Instance().GetDataByID(item_id);
  // An unknown id gives no text, which leaves the card's attribute area blank.
  if (!item) return "";
  if (item->sub_type != static_cast<int32_t>(BagItemSubType::Default))
    return GameDataManager::Instance().GetSpecialAttrString(item_id);
  std::string text;
  for (const auto& [effect_id, amount] : item->effect) {
    // An effect missing from its table still gets a line, named #ERROR#, so the bad row shows up
    // on the card and does not vanish.
    const EffectCfg* effect = EffectCfgMgr::Instance().GetDataByID(effect_id);
    const std::string name = effect ? CardTexts().GetText(effect->name)  // text key from EffectCfg.name
                                    : std::string("#ERROR#");
    // The sign, the colour and the number all come from the floored value: 1.9 shows as +1, 0.5
    // becomes a red 0 without a plus, and -0.5 becomes -1.
    const int32_t value = Rules32::FloorToInt(static_cast<float>(amount));
    const std::string shown = value > 0 ? "+" + std::to_string(value) : std::to_string(value);
    text += Const::Colored(value > 0 ? Const::UNI_BLACK : Const::UNI_RED, name + " " + shown) + "\n";
  }
  return text;
}

// An unknown id sets empty texts, so nothing of the item shown before stays on the card.
void FillItemCard(vt::Label& name, vt::Label& desc, vt::Label& attr, int32_t item_id) {
  const BagItemCfg* item = BagItemCfgMgr::Instance().GetDataByID(item_id);
  // text key from BagItemCfg.name
  name.setText(item ? CardTexts().GetText(item->name) : std::string());
  // text key from BagItemCfg.desc
  desc.setText(item ? CardTexts().GetText(item->desc) : std::string());
  attr.setText(LobbyLook::OnPaper(ItemAttrText(item_id)));
}

// ---------------------------------------------------------------------------
// [place]
// ---------------------------------------------------------------------------

void PlaceInside(vt::GameObject& popup, vt::Vec2 worldPoint) {
  // The pop-up is moved first because the rectangle read below must already be the one at the
  // target point.
  popup.transform().setPosition(worldPoint);
  vt::RectTransform& rt = vt::ui::RectOf(popup);
  const vt::Rect box = rt.canvasRect();
  vt::RectTransform* parent = rt.parentRectTransform();
  // Without a parent rectangle there is nothing to stay inside, so the pop-up keeps the point it
  // was given.
  if (!parent) return;
  vt::Rect area = parent->canvasRect();
  // A little air between the card and the edge it was slid against.
  area = {area.x + kEdgeGap, area.y + kEdgeGap, area.w - 2 * kEdgeGap, area.h - 2 * kEdgeGap};
  // A view near an edge would put part of the card outside its parent (off
  // the screen, or under the lobby's buttons): slide it back in. A card
  // larger than its parent keeps its left and top edges inside.
  vt::Vec2 move{0, 0};
  // Take a parent 1000 wide from x 0: the area runs from 16 to 984. A card 640 wide centred at 900
  // spans 580 to 1220 and moves by 984 - 1220 = -236, to start at 344.
  if (box.x + box.w > area.x + area.w) move.x = area.x + area.w - (box.x + box.w);
  // Tested with the first move included, and it overrides that move, so the left edge wins. A card
  // 1200 wide starting at 300 first moves by -516 to -216, then gets -284 instead and starts at
  // 16.
  if (box.x + move.x < area.x) move.x = area.x - box.x;
  // Y grows upwards, so box.y is the bottom edge. The bottom is corrected first and the top last,
  // which lets the top edge win for a card that is too tall.
  if (box.y < area.y) move.y = area.y - box.y;
  if (box.y + box.h + move.y > area.y + area.h) move.y = area.y + area.h - (box.y + box.h);
  // Starts again from worldPoint, not from the current position. The move was measured between
  // canvas rectangles and is added unchanged, which holds as long as world and canvas units have
  // the same scale.
  popup.transform().setPosition(worldPoint + move);
}

// ---------------------------------------------------------------------------
// [layout]
// ---------------------------------------------------------------------------

vt::GameObject& BuildItemCard(vt::GameObject& parent, const char* name, vt::Vec2 box, float attrHeight) {
  using namespace vt::ui;
  vt::GameObject& popup = AddElement(parent, {.name = name});
  // The group sits on the pop-up's root, so one alpha fades the veil and the card together.
  popup.AddComponent<vt::CanvasGroup>();
  // While the card is up the rest of the screen is out of play: a light veil
  // larger than any screen takes every tap beside the card and closes it.
  AddImage(popup, {.name = "img_mask", .color = kVeil, .anchor = kCenter, .box = {kVeilSize, kVeilSize}})
      .gameObject()
      .AddComponent<vt::Button>();
  // Added after the veil, so it lies above it and takes the taps on its own surface; only taps
  // beside it reach the veil and close the pop-up.
  vt::GameObject& card =
      AddImage(
          popup,
          {.name = "tran_root", .sprite = "ui_tooltip", .type = vt::Image::Type::Sliced, .anchor = kCenter, .box = box})
          .gameObject();
  // The label is 160 narrower than the card and shifted 40 to the left to stay clear of the close
  // button: on a card 640 wide it runs from 40 to 520, and the button starts at 640 - 16 - 88 =
  // 536.
  AddLabel(card, {.name = "lbl_name",
                  .size = 40,
                  .color = LobbyLook::kInk,
                  .halign = vt::HAlign::Left,
                  .anchor = kStretchTop,
                  .pivot = {0.5f, 1},
                  .box = {-160, 64},
                  .pos = {-40, -30}});
  AddButton(card, {.name = "btn_close",
                   .sprite = "icon_close",
                   .type = vt::Image::Type::Simple,
                   .anchor = kTopRight,
                   .box = {88, 88},
                   .pos = {-16, -16}});
  // The rows below are placed by fixed offsets and do not follow the text. The description takes
  // 112 to 262 from the top, the divider 272 to 284, and the attributes start at 296, so changing
  // one height means moving the rows under it.
  AddLabel(card, {.name = "lbl_desc",
                  .size = 28,
                  .color = LobbyLook::kInk,
                  .halign = vt::HAlign::Left,
                  .valign = vt::VAlign::Top,
                  .wrap = true,
                  .anchor = kStretchTop,
                  .pivot = {0.5f, 1},
                  .box = {-72, 150},
                  .pos = {0, -112}});
  AddImage(card, {.name = "img_divider",
                  .sprite = "ui_divider",
                  .type = vt::Image::Type::Sliced,
                  .raycast = false,
                  .anchor = kStretchTop,
                  .pivot = {0.5f, 1},
                  .box = {-72, 12},
                  .pos = {0, -272}});
  AddLabel(card, {.name = "lbl_attr",
                  .size = 30,
                  .color = LobbyLook::kInk,
                  .halign = vt::HAlign::Left,
                  .valign = vt::VAlign::Top,
                  .wrap = true,
                  .anchor = kStretchTop,
                  .pivot = {0.5f, 1},
                  .box = {-72, attrHeight},
                  .pos = {0, -296}});
  return popup;
}

vt::GameObject& BuildItemInfo(vt::GameObject& parent) {
  // The attribute text ends at 296 + 230 = 526, inside the card's 560.
  vt::GameObject& card = BuildItemCard(parent, "itemInfo", {640, 560}, 230);
  card.AddComponent<ItemInfo>();
  card.SetActive(false);
  return card;
}

// ---------------------------------------------------------------------------
// [parts]
// ---------------------------------------------------------------------------

void ItemCardParts::BindCard(vt::GameObject& popup) {
  // These paths repeat the names given in BuildItemCard; a name changed there has to be changed
  // here too, or the part stays unbound.
  lbl_name = vt::ui::Bind<vt::Label>(popup, "tran_root/lbl_name");
  lbl_desc = vt::ui::Bind<vt::Label>(popup, "tran_root/lbl_desc");
  lbl_attr = vt::ui::Bind<vt::Label>(popup, "tran_root/lbl_attr");
  btn_close = vt::ui::Bind<vt::Button>(popup, "tran_root/btn_close");
  btn_mask = vt::ui::Bind<vt::Button>(popup, "img_mask");
  canvasGroup = vt::ui::Bind<vt::CanvasGroup>(popup, "");
  if (vt::GameObject* card = vt::ui::BindObject(popup, "tran_root")) tran_root = card;
}

bool ItemCardParts::CardBound() const {
  return lbl_name && lbl_desc && lbl_attr && btn_close && btn_mask && canvasGroup && tran_root.get();
}

// Uses the parts without testing them, so callers have to check that they are bound first.
void ItemCardParts::FillCard(int32_t item_id, const std::function<void()>& hide) {
  FillItemCard(*lbl_name, *lbl_desc, *lbl_attr, item_id);
  // The close button and the veil get the same function, so both ways of closing always do the
  // same.
  btn_close->onClick.SetListener(hide);
  btn_mask->onClick.SetListener(hide);
}

// The alpha goes to 0 before the pop-up is activated, or it could flash up at full strength first.
// Without a canvas group the pop-up simply appears.
void ItemCardParts::FadeIn(vt::GameObject& popup) {
  vt::Tweens::Kill(&popup, false);
  if (canvasGroup) canvasGroup->setAlpha(0);
  popup.SetActive(true);
  if (canvasGroup) vt::DOFade(*canvasGroup, 1, kFadeSeconds);
}

// ---------------------------------------------------------------------------
// [ItemInfo]
// ---------------------------------------------------------------------------

void ItemInfo::Awake() { BindCard(gameObject()); }

void ItemInfo::SetData(int32_t item_id) {
  // The canvas group and the card object are left out here because filling does not use them;
  // FadeIn and PlaceAt test for them on their own.
  if (!lbl_name || !lbl_desc || !lbl_attr || !btn_close || !btn_mask) return;
  FillCard(item_id, [this] { Hide(); });
}

void ItemInfo::Show(int32_t id) {
  // Filled before it is shown, so the previous item's texts are not seen during the fade.
  SetData(id);
  FadeIn(gameObject());
}

void ItemInfo::PlaceAt(vt::Vec2 worldPoint) {
  // Moves the card and not the pop-up, so the veil stays where it is. The card's parent is the
  // pop-up, whose rectangle is therefore the limit.
  if (vt::GameObject* card = tran_root.get()) PlaceInside(*card, worldPoint);
}

void ItemInfo::Hide() { gameObject().SetActive(false); }
