// The sandbox scene's frame: tabs, the page container, and the sound page. The
// widget and world pages live in their own files.
#include "engine/sandbox/sandbox.h"

#include <array>
#include <string>

#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/sandbox/sandbox_panel.h"
#include "engine/sandbox/sandbox_widgets.h"
#include "engine/sandbox/sandbox_world.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace vt::sandbox {
namespace {

constexpr float kTabHeight = 120;
const Color kSandboxInk = Color::hex(0x3b2f2f);
const Color kPaper = Color::hex(0xfbf3e4);

struct SoundEntry {
  const char* key;
  const char* caption;
  bool loop;
};

// Every cooked sound: the effects, the weather loops and the music.
constexpr std::array<SoundEntry, 16> kSounds = {{
    {"popup", "click 点击", false},       {"coin", "coin 金币", false},
    {"eat", "eat 进食", false},           {"hand_go", "hand 出手", false},
    {"attacked", "attacked 受伤", false}, {"heal", "heal 治疗", false},
    {"lose", "lose 失败", false},         {"win", "win 胜利", false},
    {"sfx_rain", "rain 雨", true},
    {"sfx_snow", "snow 雪", true},        {"sfx_wind", "wind 风", true},
    {"sfx_fog", "fog 雾", true},          {"sfx_birds", "birds 鸟鸣", true},
    {"sfx_breeze", "breeze 微风", true},  {"sfx_thunderstorm", "storm 雷雨", true},
    {"bgm", "music 音乐", true},
}};

Label& MakeLabel(GameObject& parent, const char* name, const std::string& text, float size, Color color) {
  GameObject& obj = ui::NewElement(name, &parent);
  ui::RectOf(obj).Stretch();
  Label& label = obj.AddComponent<Label>();
  label.setText(text);
  label.setFontSize(size);
  label.setColor(color);
  label.setAlignment(HAlign::Center, VAlign::Middle);
  return label;
}

Button& MakeButton(GameObject& parent, const std::string& name, const char* sprite, const std::string& caption,
                   Vec2 size) {
  GameObject& obj = ui::NewElement(name, &parent, {0.5f, 0.5f}, size);
  Image& image = obj.AddComponent<Image>();
  ui::LoadSprite(image, sprite, Image::Type::Sliced);
  Button& button = obj.AddComponent<Button>();
  MakeLabel(obj, "lbl_caption", caption, 30, Color::white());
  return button;
}

// The sound page: a grid of buttons, one per sound; loops toggle on and off.
void BuildSoundPage(GameObject& page) {
  page.AddComponent<Image>().setColor(kPaper);
  GameObject& title = ui::NewElement("lbl_title", &page, {0.5f, 1}, {860, 70}, {0, -50});
  Label& titleLabel = title.AddComponent<Label>();
  titleLabel.setText("Sounds · 声音");
  titleLabel.setFontSize(44);
  titleLabel.setColor(kSandboxInk);
  titleLabel.setAlignment(HAlign::Center, VAlign::Middle);

  GameObject& now = ui::NewElement("lbl_now", &page, {0.5f, 1}, {860, 44}, {0, -110});
  Label& nowLabel = now.AddComponent<Label>();
  nowLabel.setText("Tap a sound · 点一个声音");
  nowLabel.setFontSize(28);
  nowLabel.setColor(Color::hex(0x7a6a5a));
  nowLabel.setAlignment(HAlign::Center, VAlign::Middle);

  GameObject& grid = ui::NewElement("grid", &page, {0.5f, 1}, {840, 1200}, {0, -160});
  ui::RectOf(grid).setPivot({0.5f, 1});
  GridLayoutGroup& layout = grid.AddComponent<GridLayoutGroup>();
  layout.cellSize = {260, 96};
  layout.cellSpacing = {20, 20};
  layout.childAlignment = Alignment::UpperCenter;

  for (const SoundEntry& entry : kSounds) {
    Button& button = MakeButton(grid, std::string("btn_") + entry.key,
                                entry.loop ? "ui_button_secondary" : "ui_button_primary", entry.caption, {260, 96});
    AudioPlayer& player = button.gameObject().AddComponent<AudioPlayer>();
    player.setLoop(entry.loop);
    std::string key = entry.key;
    Assets::LoadSound(key, [&player](std::shared_ptr<AudioClip> clip) { player.setClip(std::move(clip)); });
    button.onClick.AddListener([&player, &nowLabel, key, caption = std::string(entry.caption)] {
      if (player.loop() && player.isPlaying()) {
        player.Stop();
        nowLabel.setText("stopped · 已停止: " + caption);
        return;
      }
      player.Play();
      nowLabel.setText("playing · 正在播放: " + caption);
      if (!player.clip()) log::warning("sandbox", "sound " + key + " is not loaded");
    });
  }
}

struct Pages {
  GameObject* widgets = nullptr;
  GameObject* sound = nullptr;  // the world page is "no page": the world shows through
  GameObject* panel = nullptr;
};

void Show(Pages& pages, int index) {
  pages.widgets->SetActive(index == 0);
  pages.sound->SetActive(index == 2);
  pages.panel->SetActive(index == 3);
}

void BuildTabs(GameObject& canvas, Pages& pages) {
  GameObject& tabs = ui::NewElement("tabs", &canvas, {0.5f, 0}, {900, kTabHeight}, {0, kTabHeight / 2});
  tabs.AddComponent<Image>().setColor(Color::hex(0xefdcba));
  HorizontalLayoutGroup& row = tabs.AddComponent<HorizontalLayoutGroup>();
  row.spacing = 16;
  row.padding = {20, 20, 12, 12};
  row.childAlignment = Alignment::MiddleCenter;
  const std::array<const char*, 4> names = {"tab_widgets", "tab_world", "tab_sound", "tab_panel"};
  const std::array<const char*, 4> captions = {"Widgets 控件", "World 世界", "Sound 声音", "Panels 面板"};
  for (int i = 0; i < 4; ++i) {
    Button& tab = MakeButton(tabs, names[i], "ui_button_plain", captions[i], {203, 96});
    tab.gameObject().GetComponentInChildren<Label>()->setColor(kSandboxInk);
    tab.onClick.AddListener([&pages, i] { Show(pages, i); });
  }
}

}  // namespace

void Build() {
  GameObject& canvas = ui::NewElement("Sandbox", nullptr);
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<GraphicRaycaster>();

  // Order of children is drawing order: the world's drag catcher at the
  // bottom, the pages above it, the tabs on top.
  GameObject& catcher = ui::NewElement("catcher", &canvas);
  ui::RectOf(catcher).Stretch();
  BuildWorld(&catcher);

  GameObject& pagesRoot = ui::NewElement("pages", &canvas);
  ui::RectOf(pagesRoot).Stretch();
  ui::RectOf(pagesRoot).setOffsetMin({0, kTabHeight});

  static Pages pages;
  BuildWidgets(pagesRoot);
  // The dialog's mask reaches down over the tab bar too: a modal must cover
  // the whole screen, or a tab would switch pages under the open dialog.
  if (GameObject* mask = pagesRoot.Find("Dialog/img_mask")) ui::RectOf(*mask).setOffsetMin({0, -kTabHeight});
  pages.widgets = pagesRoot.Find("widgets");
  GameObject& sound = ui::NewElement("sound", &pagesRoot);
  ui::RectOf(sound).Stretch();
  BuildSoundPage(sound);
  pages.sound = &sound;

  BuildTabs(canvas, pages);
  // The sample pop-up hangs from the canvas itself, above the tabs, so its
  // mask covers the whole screen.
  RegisterPanelTemplates();
  BuildPanelPage(pagesRoot, canvas);
  pages.panel = pagesRoot.Find("panel");
  Show(pages, 0);
}

}  // namespace vt::sandbox
