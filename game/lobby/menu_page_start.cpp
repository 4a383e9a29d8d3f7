// The lobby's start page. See menu_page_start.h.
//
// Index:
//   [texts]      the description and the saved run's time, as plain functions
//   [behaviour]  set-up, selection, new run, continue
//   [layout]     the page
#include "game/lobby/menu_page_start.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/ui/build.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "game/core/const.h"
#include "game/core/i18n_data_manager.h"
#include "game/flow/game_manager.h"
#include "game/lobby/character_unlock_data_manager.h"
#include "game/lobby/lobby_data_manager.h"
#include "game/lobby/profile_character_item.h"
#include "game/survival/save_data_manager.h"
#include "game/ui/dialog_layout.h"

namespace {

constexpr std::string_view kStartPageChannel = "lobby";

// UNI_DARK_GREEN reaches only about 3.8:1 on the page's light paper, too
// little for body text; the shown text uses the palette's deep leaf in its
// place (the same step the shop's cards take).
constexpr vt::Color kShownGain = vt::Color::hex(0x3f6a2e);

// Works on the finished text and swaps opening colour tags only; closing tags stay as they are.
// The tag spelled here must match the one Const::Colored puts around the values in UnlockedBody,
// or nothing is found and the bright green stays. The search resumes behind each inserted tag, so
// it moves forward and ends.
std::string ReadableOnPaper(std::string text) {
  const std::string bright = "<color=#" + Const::ToHex(Const::UNI_DARK_GREEN) + ">";
  const std::string deep = "<color=#" + Const::ToHex(kShownGain) + ">";
  for (size_t at = text.find(bright); at != std::string::npos; at = text.find(bright, at + deep.size()))
    text.replace(at, bright.size(), deep);
  return text;
}

std::string LockedBody(const CharacterCfg& c) {
  const i18nDataManager& texts = i18nDataManager::Instance();
  switch (static_cast<CharacterUnlockType>(c.unlock_type)) {
    case CharacterUnlockType::Win1Rnd: return texts.GetText("char.unlock.tips.02");
    case CharacterUnlockType::AttrGoal: {
      // Two entries are needed: [0] is the id of the attribute's EffectCfg row and [1] the value
      // to reach. A shorter list is logged and described by nothing, since indexing it would read
      // past its end.
      if (c.unock_param.size() < 2) {
        vt::log::warning(kStartPageChannel, "character " + std::to_string(c.id) + " has no attribute goal to describe");
        return "";
      }
      // Without a row for the id, the bare number stands in for the attribute's name, so the goal
      // still reads as a sentence.
      const EffectCfg* effect = EffectCfgMgr::Instance().GetDataByID(c.unock_param[0]);
      // text key from EffectCfg.name
      std::string attr = effect ? texts.GetText(effect->name) : std::to_string(c.unock_param[0]);
      // The order fills the text's holes: the attribute first, then the goal.
      return texts.GetText("char.unlock.tips.01", {attr, c.unock_param[1]});
    }
    default: return "";
  }
}

std::string UnlockedBody(const CharacterCfg& c) {
  const i18nDataManager& texts = i18nDataManager::Instance();
  vt::Args values;
  // The values go in as coloured strings in the row's order, so the first attr_param lands in the
  // first hole of attr_desc. RefreshSelect later darkens their colour through ReadableOnPaper.
  for (int32_t value : c.attr_param) values.emplace_back(Const::Colored(Const::UNI_DARK_GREEN, std::to_string(value)));
  // text key from CharacterCfg.desc
  std::string desc = texts.GetText(c.desc);
  // text key from CharacterCfg.attr_desc (filled per row; the exporter checks each row's holes)
  return desc + "\n" + texts.GetText(c.attr_desc, values);
}

}  // namespace

// ---------------------------------------------------------------------------
// [texts]
// ---------------------------------------------------------------------------

std::string MenuPageStart::DescText(const CharacterCfg& c, bool locked) {
  // text key from CharacterCfg.name
  std::string title = locked ? "???:" : i18nDataManager::Instance().GetText(c.name) + ":";
  return title + "\n" + (locked ? LockedBody(c) : UnlockedBody(c));
}

// A run is over only when the character is dead and has already been revived. Dead but not yet
// revived can continue, and so can alive after a revival; no saved run cannot.
bool MenuPageStart::CanContinue(const std::optional<SaveData>& run) { return run && !(run->dead && run->revived); }

std::string MenuPageStart::TimeText(const SaveData& run) {
  std::string day;
  // A day index without a row is logged and leaves the name empty, so the card still shows the
  // hour.
  if (const WeekCfg* week = WeekCfgMgr::Instance().GetDataByindex(run.day_idx)) {
    // text key from WeekCfg.name
    day = i18nDataManager::Instance().GetText(week->name);
  } else {
    vt::log::warning(kStartPageChannel, "no day row " + std::to_string(run.day_idx) + " for the saved run");
  }
  // Sixteen bytes hold even the longest int, 11 characters and the terminator. The hour is padded
  // to two digits, so 8 becomes "08" and the result reads as the day's name followed by "08:00";
  // minutes are not shown.
  char hour[16];
  std::snprintf(hour, sizeof hour, "%02d", static_cast<int>(run.time_hour));
  return day + " " + hour + ":00";
}

// ---------------------------------------------------------------------------
// [behaviour]
// ---------------------------------------------------------------------------

void MenuPageStart::Awake() {
  // The names, "contine" included, are those the layout below assigns. Correct the spelling in one
  // place only and the lookup fails.
  btn_contine = vt::ui::Bind<vt::Button>(gameObject(), "btn_contine");
  icon_contine = vt::ui::Bind<vt::Image>(gameObject(), "btn_contine/icon_contine");
  lbl_time = vt::ui::Bind<vt::Label>(gameObject(), "btn_contine/lbl_time");
  lbl_continue_name = vt::ui::Bind<vt::Label>(gameObject(), "btn_contine/lbl_continue_name");
  btn_new_round = vt::ui::Bind<vt::Button>(gameObject(), "btn_new_round");
  lbl_desc = vt::ui::Bind<vt::Label>(gameObject(), "desc/lbl_desc");
  chars.clear();
  // A portrait that fails to bind still takes its place in the list as an empty reference, so
  // chars[i] keeps matching child "i" and the number SetData derives from it.
  for (int i = 0; i < kPortraitCount; ++i)
    chars.push_back(vt::ui::Bind<ProfileCharacterItem>(gameObject(), "chars/" + std::to_string(i)));
}

ProfileCharacterItem* MenuPageStart::cur_select() const {
  // Resolved again on each call, so a portrait that has been destroyed comes back as null and not
  // as a dangling pointer. Callers have to check.
  vt::GameObject* obj = cur_select_.get();
  return obj ? obj->GetComponent<ProfileCharacterItem>() : nullptr;
}

void MenuPageStart::SetData() {
  // Each set-up starts again from the first portrait. The selection is made before the portraits
  // receive the page, so cur_select() already answers correctly when they do. If the first one is
  // missing the selection stays empty, and RefreshSelect leaves the description and button alone.
  cur_select_ = vt::ObjectRef();
  if (!chars.empty() && chars[0]) cur_select_ = chars[0].gameObject();
  // Portraits are counted from 0 and the numbers they receive from 1: chars[0] gets 1.
  for (size_t i = 0; i < chars.size(); ++i)
    if (chars[i]) chars[i]->SetData(static_cast<int32_t>(i) + 1, *this);
  if (ProfileCharacterItem* first = cur_select()) first->SelectAnim();
  RefreshSelect();
  RefreshContinue();
}

void MenuPageStart::OnSelectChar(ProfileCharacterItem& charItem) {
  // The old portrait has to be released before cur_select_ is overwritten, as nothing else
  // remembers which one it was.
  if (ProfileCharacterItem* before = cur_select()) before->UnSelectAnim();
  cur_select_ = &charItem.gameObject();
  RefreshSelect();
}

void MenuPageStart::RefreshSelect() {
  ProfileCharacterItem* item = cur_select();
  if (!item) return;  // no portraits: nothing to describe or start
  // DescText returns the palette's own green; the darker shade is put in only here, for display.
  if (lbl_desc) lbl_desc->setText(ReadableOnPaper(DescText(item->cfg(), item->locked())));
  if (!btn_new_round) return;
  // Cleared on each change of selection. Otherwise going from an unlocked character to a locked
  // one would keep the old listener, and going through several unlocked ones would start the run
  // several times on one tap.
  btn_new_round->onClick.RemoveAllListeners();
  // Drawn disabled so the player sees why nothing happens; a tap still lands
  // on it and does nothing.
  btn_new_round->setInteractable(!item->locked());
  if (!item->locked()) btn_new_round->onClick.AddListener([this] { StartNewRound(); });
}

void MenuPageStart::StartNewRound() {
  ProfileCharacterItem* item = cur_select();
  // Checked again at the tap because the selection is resolved anew and may have gone since the
  // listener was added.
  if (!item || item->locked()) return;
  SaveDataManager& saves = SaveDataManager::Instance();
  // The order matters: the run's data is created for the character, the lobby then applies its
  // character and equipment step, and only after both is the result saved and the game entered.
  // Saving earlier would leave that step out of the file.
  saves.CreateNewRoundData(item->cfg().id);
  LobbyDataManager::Instance().HandleNewRoundCharAndEquipment();
  saves.Save();
  EnterGame();
}

void MenuPageStart::RefreshContinue() {
  if (!btn_contine) return;
  const std::optional<SaveData>& run = SaveDataManager::Instance().data;
  const bool can = CanContinue(run);
  // With nothing to continue the card is hidden altogether, not drawn disabled like the new-round
  // button.
  btn_contine->gameObject().SetActive(can);
  // From here on the run is dereferenced freely; CanContinue has just established that there is
  // one.
  if (!can) return;
  const CharacterCfg* c = CharacterCfgMgr::Instance().GetDataByid(run->char_id);
  // A missing character row does not block the run: the card keeps its current icon, shows an
  // empty name and can still be tapped.
  if (!c) vt::log::warning(kStartPageChannel, "the saved run's character " + std::to_string(run->char_id) + " has no row");
  if (c && icon_contine) vt::ui::LoadSprite(*icon_contine, c->icon);
  if (lbl_time) lbl_time->setText(TimeText(*run));
  // text key from CharacterCfg.name
  if (lbl_continue_name) lbl_continue_name->setText(c ? i18nDataManager::Instance().GetText(c->name) : "");
  // The lambda captures nothing, which works because EnterGame is static; it does not depend on
  // this page staying alive.
  btn_contine->onClick.SetListener([] { EnterGame(); });
}

void MenuPageStart::EnterGame() {
  // When the enterGame hook is set it replaces the normal start entirely, for new and continued
  // runs alike, and GameManager is not touched.
  if (enterGame) {
    enterGame();
    return;
  }
  GameManager* flow = GameManager::Instance();
  if (!flow) {
    vt::log::error(kStartPageChannel, "no GameManager to start the run");
    return;
  }
  // OnEnterGame, then the run's loading started without waiting for it.
  flow->StartGame();
}

// ---------------------------------------------------------------------------
// [layout]
// ---------------------------------------------------------------------------

namespace {

void BuildContinueCard(vt::GameObject& page) {
  // The whole card is one button. Its images and labels let taps through so that a tap anywhere on
  // it reaches the button.
  vt::Button& card = vt::ui::AddButton(page, {.name = "btn_contine", .sprite = "ui_button_plain",
                                              .pressedSprite = "ui_button_plain_pressed", .anchor = vt::ui::kBottomCenter,
                                              .box = {820, 170}, .pos = {0, 36}});
  vt::GameObject& c = card.gameObject();
  vt::ui::AddImage(c, {.name = "img_portrait_bg", .sprite = "ui_portrait_card", .raycast = false,
                       .anchor = vt::ui::kMidLeft, .box = {130, 130}, .pos = {24, 4}});
  // Has no sprite yet: RefreshContinue loads the saved character's icon into it.
  vt::ui::AddImage(c, {.name = "icon_contine", .type = vt::Image::Type::Simple, .raycast = false,
                       .preserveAspect = true, .anchor = vt::ui::kMidLeft, .box = {118, 118}, .pos = {30, 6}});
  dialog::AddTextLabel(c, "ui.menu.start.02", {.name = "lbl_caption", .size = 40, .color = dialog::Ink(),
                                               .halign = vt::HAlign::Right, .anchor = vt::ui::kMidRight,
                                               .box = {250, 70}, .pos = {-36, 0}});
  vt::ui::AddLabel(c, {.name = "lbl_continue_name", .size = 34, .color = dialog::Ink(), .halign = vt::HAlign::Left,
                       .anchor = vt::ui::kMidLeft, .box = {360, 56}, .pos = {176, 30}});
  vt::ui::AddLabel(c, {.name = "lbl_time", .size = 30, .color = dialog::Ink(), .halign = vt::HAlign::Left,
                       .anchor = vt::ui::kMidLeft, .box = {360, 50}, .pos = {176, -30}});
  // Done after creation, by name. The lookup is dereferenced unchecked, so the three names must
  // stay the same as those given to the labels above.
  for (const char* name : {"lbl_caption", "lbl_continue_name", "lbl_time"})
    c.Find(name)->GetComponent<vt::Label>()->setRaycastTarget(false);
}

}  // namespace

vt::GameObject& BuildMenuPageStart(vt::GameObject& strip) {
  // Zero height on the stretched axis makes the page as tall as the strip; the width is fixed at
  // 900.
  vt::GameObject& page = vt::ui::AddElement(strip, {.name = "menuPageStart", .anchor = vt::ui::kStretchLeft,
                                                    .pivot = {0, 0.5f}, .box = {900, 0}});
  dialog::AddTextLabel(page, "ui.menu.start.03", {.name = "lbl_title", .size = 44, .color = dialog::Ink(),
                                                  .anchor = vt::ui::kTopCenter, .box = {820, 70}, .pos = {0, -24}});

  vt::GameObject& row = vt::ui::AddElement(page, {.name = "chars", .anchor = vt::ui::kTopCenter, .box = {860, 250},
                                                  .pos = {0, -120}});
  // The group places the portraits itself, 16 apart and centred, so they are built without
  // positions.
  auto& group = row.AddComponent<vt::HorizontalLayoutGroup>();
  group.spacing = 16;
  group.childAlignment = vt::Alignment::MiddleCenter;
  // Each portrait is named after its index, "0" upwards, which is the path Awake binds it by. Both
  // loops run to kPortraitCount, so the count can be changed in one place.
  for (int i = 0; i < MenuPageStart::kPortraitCount; ++i) BuildProfileCharacterItem(row, std::to_string(i));

  vt::GameObject& desc = vt::ui::AddImage(page, {.name = "desc", .sprite = "ui_panel", .raycast = false,
                                                 .anchor = vt::ui::kTopCenter, .box = {820, 380}, .pos = {0, -410}})
                             .gameObject();
  // The negative box leaves a margin inside the panel: 820 - 72 = 748 wide and 380 - 76 = 304
  // high. Wrapping keeps long descriptions within that width.
  vt::ui::AddLabel(desc, {.name = "lbl_desc", .size = 30, .color = dialog::Ink(), .halign = vt::HAlign::Left,
                          .valign = vt::VAlign::Top, .wrap = true, .box = {-72, -76}, .pos = {0, 6}});

  // Gets no listener here; RefreshSelect binds it for an unlocked character and shows the disabled
  // sprite for a locked one.
  dialog::AddTextButton(page, "ui.menu.start.01", {.name = "btn_new_round", .sprite = "ui_button_primary",
                                                   .pressedSprite = "ui_button_primary_pressed",
                                                   .disabledSprite = "ui_button_disabled", .textSize = 40,
                                                   .textColor = dialog::OnPrimary(), .anchor = vt::ui::kBottomCenter,
                                                   .box = {560, 130}, .pos = {0, 240}});
  BuildContinueCard(page);
  // Added last because Awake looks up the children built above by their paths.
  page.AddComponent<MenuPageStart>();
  return page;
}
