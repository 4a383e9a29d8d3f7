// The start-up error screen. See startup_error.h.
#include "game/flow/startup_error.h"

#include "engine/ui/build.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/i18n_data_manager.h"

namespace {

// Above the loading panel, which stays behind it.
constexpr int kSortingOrder = 32500;

const vt::Color kStartupPaper = vt::Color::hex(0xfbf3e4);
const vt::Color kStartupInk = vt::Color::hex(0x3b2f2f);
const vt::Color kMuted = vt::Color::hex(0x5c4f4a);

struct Texts {
  const char* title;
  const char* body;
};
constexpr Texts kZh = {"游戏无法启动", "游戏数据已损坏，请重新安装游戏。"};
constexpr Texts kEn = {"The game cannot start", "The game's data is damaged. Please reinstall the game."};

// Lays out one language's title and body, with every size derived from scale, so a block shrinks
// as a whole. The body hangs 110 * scale below the title: a top of -420 at scale 1 puts it at
// -530, and -720 at 0.8 puts it at -808. The suffix keeps the two blocks' element names apart
// under one root.
void AddTexts(vt::GameObject& root, const Texts& t, const char* suffix, float top, float scale) {
  vt::ui::AddLabel(root, {.name = std::string("lbl_title_") + suffix,
                          .text = t.title,
                          .size = 52 * scale,
                          .color = kStartupInk,
                          .anchor = vt::ui::kTopCenter,
                          .box = {800, 90 * scale},
                          .pos = {0, top}});
  vt::ui::AddLabel(root, {.name = std::string("lbl_body_") + suffix,
                          .text = t.body,
                          .size = 34 * scale,
                          .color = kStartupInk,
                          .wrap = true,
                          .anchor = vt::ui::kTopCenter,
                          .box = {780, 120 * scale},
                          .pos = {0, top - 110 * scale}});
}

}  // namespace

// Builds a new screen on each call and hands its root to the caller; nothing here keeps or reuses
// it. Only the current language is read from the i18n manager, no text is looked up there, so the
// screen works without a text table.
vt::GameObject& ShowStartupError(const std::string& problem) {
  vt::GameObject& root = vt::ui::NewElement("StartupError", nullptr);
  vt::ui::RectOf(root).Stretch();
  root.AddComponent<vt::Canvas>().setSortingOrder(kSortingOrder);
  root.AddComponent<vt::GraphicRaycaster>();
  // The backdrop is added before the labels, so it comes first among the root's children and the
  // texts lie over it.
  vt::ui::AddImage(root, {.name = "img_backdrop", .color = kStartupPaper});
  // The device's language first; the other one below it, for a phone set to
  // a language the player does not read well.
  bool chinese = i18nDataManager::Instance().lang() == i18nDataManager::Language::zh_cn;
  AddTexts(root, chinese ? kZh : kEn, chinese ? "zh" : "en", -420, 1.0f);
  AddTexts(root, chinese ? kEn : kZh, chinese ? "en" : "zh", -720, 0.8f);
  // The message is shown as passed in, in one language only, smaller and paler than the texts
  // meant for the player.
  vt::ui::AddLabel(root, {.name = "lbl_detail",
                          .text = problem,
                          .size = 26,
                          .color = kMuted,
                          .wrap = true,
                          .anchor = vt::ui::kBottomCenter,
                          .box = {800, 260},
                          .pos = {0, 200}});
  return root;
}
