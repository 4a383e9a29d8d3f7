// The loading screen. See loading_panel.h.
//
// Index:
//   [behaviour]  show, progress, complete, tips
//   [layout]     the full-screen picture, the bar in its groove, the tip line
#include "game/flow/loading_panel.h"

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/platform.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/build.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/config/config_tables.h"
#include "game/core/i18n_data_manager.h"

namespace {

LoadingPanel* g_loadingPanel = nullptr;

constexpr float kBarSeconds = 0.2f;
// Below this width the fill's rounded ends would overlap, so it is not drawn.
constexpr float kBarMinDrawnWidth = 24;

}  // namespace

// ---------------------------------------------------------------------------
// [behaviour]
// ---------------------------------------------------------------------------

LoadingPanel* LoadingPanel::Instance() { return g_loadingPanel; }

void LoadingPanel::Awake() {
  g_loadingPanel = this;
  base_loaded = false;
  bar = vt::ui::Bind<vt::RectTransform>(gameObject(), "img_bar_bg/bar");
  lbl_tips = vt::ui::Bind<vt::Label>(gameObject(), "lbl_tips");
  // An empty bar draws nothing, not a sliver of its rounded ends.
  SetBarWidth(barWidth());
}

// Nothing but the bar moves while the panel covers the screen, so frames need
// not wait for the display: every loading step that completes at once runs
// without a vsync wait in between.
void LoadingPanel::OnEnable() { vt::Platform::Instance().SetFastFrames(true); }
void LoadingPanel::OnDisable() { vt::Platform::Instance().SetFastFrames(false); }

// Once a frame has been drawn with the panel over everything, the pictures it
// did not draw (the lobby's, the town's) are not on screen and need not stay
// on the device: they go now, before the next screen's pictures come, and are
// read again if that screen uses them.
void LoadingPanel::Update() {
  if (hides_art_after_ == 0 || vt::Texture::drawnFrames() <= hides_art_after_) return;
  vt::Texture::LetArtGoUnlessDrawnSince(hides_art_after_ + 1);
  hides_art_after_ = 0;
}

void LoadingPanel::OnDestroy() {
  if (g_loadingPanel == this) g_loadingPanel = nullptr;
}

float LoadingPanel::barWidth() const { return bar ? bar->sizeDelta().x : 0; }

void LoadingPanel::SetBarWidth(float width) {
  if (!bar) return;
  bar->setSizeDelta({width, bar->sizeDelta().y});
  if (auto* fill = bar->gameObject().GetComponent<vt::Image>()) fill->set_enabled(width >= kBarMinDrawnWidth);
}

void LoadingPanel::Show() {
  gameObject().SetActive(true);
  if (!vt::Platform::Instance().headless()) hides_art_after_ = vt::Texture::drawnFrames();
  if (bar) vt::Tweens::Kill(bar.gameObject(), false);
  SetBarWidth(0);
  if (base_loaded) RandomTipsSet();
}

void LoadingPanel::UpdateProgress(float t) {
  if (!bar) return;
  vt::GameObject* barObject = bar.gameObject();
  vt::Tweens::Kill(barObject, false);
  vt::ObjectRef self = &gameObject();
  auto width = [self]() -> LoadingPanel* {
    vt::GameObject* obj = self.get();
    return obj ? obj->GetComponent<LoadingPanel>() : nullptr;
  };
  vt::Tween::To([width] { return width() ? width()->barWidth() : 0.0f; },
                [width](float w) {
                  if (LoadingPanel* panel = width()) panel->SetBarWidth(w);
                },
                bar_max_width * t, kBarSeconds)
      .SetTarget(barObject);
}

void LoadingPanel::Complete() {
  if (bar) vt::Tweens::Kill(bar.gameObject(), true);
  gameObject().SetActive(false);
}

void LoadingPanel::OnConfigFileLoaded() {
  base_loaded = true;
  RandomTipsSet();
}

void LoadingPanel::RandomTipsSet() {
  const auto& tips = BoardTipsCfgMgr::Instance().Dict();
  // With no tips in the table the line keeps what it shows.
  if (tips.size() == 0 || !lbl_tips) return;
  std::vector<std::string> keys;
  for (const auto& [id, row] : tips) keys.push_back(row.tips);
  const std::string& key = keys[static_cast<size_t>(vt::Random::Range(0, static_cast<int>(keys.size())))];
  // text key from BoardTipsCfg.tips
  lbl_tips->setText(i18nDataManager::Instance().GetText(key));
}

// ---------------------------------------------------------------------------
// [layout]
// ---------------------------------------------------------------------------

namespace {

// The picture's night blue at its foot, so a screen taller than the picture
// continues it without a seam; also what the very first frame shows, before
// the picture has loaded.
const vt::Color kLoadingNight = vt::Color::hex(0x4a5d82);
const vt::Color kLoadingPaper = vt::Color::hex(0xfbf3e4);

}  // namespace

const char* LoadingFirstTip() {
  return i18nDataManager::Instance().lang() == i18nDataManager::Language::zh_cn ? "小镇正在醒来……"
                                                                                : "The town is waking up…";
}

vt::GameObject& BuildLoadingPanel() {
  vt::GameObject& root = vt::ui::NewElement("LoadingPanel", nullptr);
  vt::ui::RectOf(root).Stretch();
  root.AddComponent<vt::Canvas>().setSortingOrder(LoadingPanel::kSortingOrder);
  // Its own hit-tester: taps during loading land on the screen and go no further.
  root.AddComponent<vt::GraphicRaycaster>();
  vt::ui::AddImage(root, {.name = "img_backdrop", .color = kLoadingNight});
  vt::ui::AddImage(root, {.name = "img_bg",
                          .sprite = "loading_bg",
                          .type = vt::Image::Type::Simple,
                          .anchor = vt::ui::kTopCenter,
                          .box = {900, 1600}});
  vt::GameObject& groove = vt::ui::AddImage(root, {.name = "img_bar_bg",
                                                   .sprite = "ui_bar_bg",
                                                   .anchor = vt::ui::kBottomCenter,
                                                   .box = {LoadingPanel::bar_max_width + 24, 52},
                                                   .pos = {0, 150}})
                               .gameObject();
  vt::ui::AddImage(groove, {.name = "bar",
                            .sprite = "ui_bar_fill_progress",
                            .raycast = false,
                            .anchor = vt::ui::kMidLeft,
                            .box = {0, 30},
                            .pos = {12, 0}});
  vt::ui::AddLabel(root, {.name = "lbl_tips",
                          .text = LoadingFirstTip(),
                          .size = 32,
                          .color = kLoadingPaper,
                          .wrap = true,
                          .anchor = vt::ui::kBottomCenter,
                          .box = {780, 110},
                          .pos = {0, 30}});
  root.AddComponent<LoadingPanel>();
  return root;
}
