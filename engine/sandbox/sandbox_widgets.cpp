// The sandbox's widget page (see sandbox_widgets.h for the object names).
//
// Index:
//   [helpers]   small builders: labels, sliced images, buttons
//   [top]       title, status line (a fading group), buttons in their states, toggles, bars
//   [text]      rich text in Chinese and English, wrapped
//   [gallery]   one moving dot per ease
//   [list]      the 200-entry scroll list
//   [dialog]    a pop-up on its own canvas, closed by its button, its mask or the back key
//
// Depends on: engine/ui (all widgets, layout, scroll view, tweens, back key),
// engine/tween/tween.h, engine/scene/game_object.h.
#include "engine/sandbox/sandbox_widgets.h"

#include <string>

#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tweens.h"

namespace vt::sandbox {

namespace {

// ---------------------------------------------------------------------------
// [helpers]
// ---------------------------------------------------------------------------

const Color kWidgetInk = Color::hex(0x3b2f2f);
// Dark enough to read on the page's paper (4.8:1).
const Color kGrey = Color::hex(0x6b6b6b);

// The position is that of the box's centre relative to the anchor, so a box meant to start at a
// left anchor is moved in by half its width, such as 120 for a width of 240.
Label& AddLabel(GameObject& parent, const char* name, std::string text, float size, Vec2 anchor, Vec2 box,
                Vec2 pos, HAlign h = HAlign::Center) {
  GameObject& obj = ui::NewElement(name, &parent, anchor, box, pos);
  Label& l = obj.AddComponent<Label>();
  l.setText(std::move(text));
  l.setFontSize(size);
  l.setColor(kWidgetInk);
  l.setAlignment(h, VAlign::Middle);
  return l;
}

// Adds the picture to the given object itself and makes no child, so the caller decides what else
// sits on that object.
Image& AddImage(GameObject& obj, const char* key, Image::Type type = Image::Type::Sliced) {
  Image& img = obj.AddComponent<Image>();
  ui::LoadSprite(img, key, type);
  return img;
}

// A label that fills its parent, for captions of buttons and entries.
Label& AddCaption(GameObject& parent, std::string text, float size, Color color = kWidgetInk) {
  // The inset of 8 keeps the text off the parent's border. The child is named "lbl" everywhere,
  // which scripts rely on for paths such as "content/5/lbl".
  GameObject& obj = ui::NewElement("lbl", &parent);
  ui::RectOf(obj).Stretch(8);
  Label& l = obj.AddComponent<Label>();
  l.setText(std::move(text));
  l.setFontSize(size);
  l.setColor(color);
  l.setAlignment(HAlign::Center, VAlign::Middle);
  return l;
}

// A button with the art's pictures for its states (a pressed picture where
// the art has one, else the pressed tint).
Button& AddButton(GameObject& parent, const char* name, const char* sprite, std::string caption, Vec2 size,
                  const char* pressedSprite = "", float captionSize = 30) {
  // Captions come out white, to suit the coloured sprites. A caller with a light sprite recolours
  // the label afterwards, as BuildButtons does for btn_plain.
  GameObject& obj = ui::NewElement(name, &parent, {0.5f, 0.5f}, size);
  AddImage(obj, sprite);
  Button& b = obj.AddComponent<Button>();
  ui::LoadStateSprites(b, sprite, pressedSprite, "ui_button_disabled");
  AddCaption(obj, std::move(caption), captionSize, Color::white());
  return b;
}

// ---------------------------------------------------------------------------
// [top]
// ---------------------------------------------------------------------------

// Fades the status line in from 0.2 whenever its text changes.
class StatusFlash : public Component {
 public:
  // Takes the present text as already shown, so the first text does not fade in. Call it after the
  // label has been given its starting text.
  void Watch(Label* label, CanvasGroup* group) {
    label_ = label;
    group_ = group;
    shown_ = label->text();
  }
  // Compares texts once a frame, so whoever writes to the status line needs nothing but setText.
  // Several changes within one frame give one fade, and writing the same text again, as when one
  // list entry is tapped twice, gives none.
  void LateUpdate() override {
    if (!label_ || label_->text() == shown_) return;
    // Recorded before the fade starts. Without it the texts would differ on every frame and the
    // opacity would be held at 0.2.
    shown_ = label_->text();
    // Stops a fade still running, so that two tweens do not write the same opacity. Tweens are
    // killed by object, and this component shares its object with the canvas group.
    Tweens::Kill(&gameObject(), false);
    group_->setAlpha(0.2f);
    DOFade(*group_, 1, 0.4f);
  }

 private:
  Label* label_ = nullptr;
  CanvasGroup* group_ = nullptr;
  std::string shown_;
};

void BuildButtons(GameObject& page, Label& status) {
  // Four buttons of 204 and three gaps of 16 take 864 of the row's 880 units, so a wider button or
  // a fifth one needs new sizes.
  GameObject& row = ui::NewElement("buttons", &page, {0.5f, 1}, {880, 100}, {0, -170});
  auto& h = row.AddComponent<HorizontalLayoutGroup>();
  h.spacing = 16;
  h.childAlignment = Alignment::MiddleCenter;
  struct ButtonLook {
    const char* name;
    const char* sprite;
    const char* pressed;
    const char* caption;
  };
  // The last entry borrows the primary picture and has no pressed one. It gets its disabled look
  // below, when it is made non-interactable.
  const ButtonLook looks[] = {{"btn_primary", "ui_button_primary", "ui_button_primary_pressed", "Primary 主要"},
                        {"btn_secondary", "ui_button_secondary", "ui_button_secondary_pressed", "次要 Second"},
                        {"btn_plain", "ui_button_plain", "ui_button_plain_pressed", "Plain 普通"},
                        {"btn_disabled", "ui_button_primary", "", "Disabled 禁用"}};
  for (const ButtonLook& s : looks) {
    // 28 units: "Disabled 禁用" fills a 204-wide button at 30 with no room to spare.
    Button& b = AddButton(row, s.name, s.sprite, s.caption, {204, 96}, s.pressed, 28);
    // The loop variable is gone by the time of a click, so the handler keeps its own copy of the
    // name and a pointer to the status label.
    std::string name = s.name;
    Label* st = &status;
    b.onClick.AddListener([st, name, &b] {
      st->setText("clicked " + name);
      // The game's button pulse: a springy scale punch from rest.
      Tweens::Kill(&b.gameObject(), true);
      DOPunchScale(b.transform(), {0.2f, 0.2f}, 0.2f);
    });
    if (name == "btn_plain") b.gameObject().GetComponentInChildren<Label>()->setColor(kWidgetInk);
    if (name == "btn_disabled") b.setInteractable(false);
  }
}

// A switch: a track that swaps its sprite and a knob that slides, driven by
// the toggle's value.
Toggle& AddSwitch(GameObject& row, const char* name, const char* caption, bool on, Vec2 pos, Label& status) {
  // Builds the row in the state given by "on" directly: sprite and knob position are set by hand
  // here, because the handler that normally moves them runs on later changes.
  GameObject& obj = ui::NewElement(name, &row, {0.5f, 0.5f}, {400, 80}, pos);
  AddLabel(obj, "lbl_name", caption, 30, {0, 0.5f}, {240, 60}, {120, 0}, HAlign::Left);
  // Being 128 wide and centred 64 in from the right anchor, the track ends flush with the row's
  // right edge.
  GameObject& track = ui::NewElement("track", &obj, {1, 0.5f}, {128, 72}, {-64, 0});
  Image& trackImage = AddImage(track, on ? "ui_toggle_on" : "ui_toggle_off", Image::Type::Simple);
  // The knob rests 28 units either side of the track's centre. With half a width of 30 it reaches
  // 58 of the track's 64, leaving a margin of 6. The tween in the handler must use the same 28.
  GameObject& knob = ui::NewElement("knob", &track, {0.5f, 0.5f}, {60, 60}, {on ? 28.0f : -28.0f, 0});
  AddImage(knob, "ui_toggle_knob", Image::Type::Simple);
  obj.AddComponent<Image>().setColor(Color::clear());  // the whole row takes the tap
  Toggle& t = obj.AddComponent<Toggle>();
  // The toggle's own object carries a fully clear image, so its state visuals are pointed at the
  // track, which can be seen.
  t.setTargetGraphic(&trackImage);
  // Sets the starting value without an event, so building the page does not overwrite the status
  // line's first text.
  t.SetIsOnWithoutNotify(on);
  RectTransform* knobRect = &ui::RectOf(knob);
  Image* trackPtr = &trackImage;
  Label* st = &status;
  std::string label = name;
  // Pointers and a copied name are captured by value, as the local variables end with this
  // function while the handler lives on with the toggle.
  t.onValueChanged.AddListener([knobRect, trackPtr, st, label](bool isOn) {
    ui::LoadSprite(*trackPtr, isOn ? "ui_toggle_on" : "ui_toggle_off");
    // Drops a slide still under way, so a quick second tap sends the knob back from where it is
    // and two tweens do not pull at it.
    Tweens::Kill(&knobRect->gameObject());
    DOAnchorPosX(*knobRect, isOn ? 28.0f : -28.0f, 0.15f).SetEase(Ease::OutCubic);
    st->setText(label + (isOn ? " on" : " off"));
  });
  return t;
}

void BuildToggles(GameObject& page, Label& status) {
  // The two switches are 400 wide and centred at -220 and 220, so they span -420 to -20 and 20 to
  // 420, inside the row's 880 units.
  GameObject& row = ui::NewElement("toggles", &page, {0.5f, 1}, {880, 84}, {0, -270});
  AddSwitch(row, "tgl_music", "Music 音乐", true, {-220, 0}, status);
  AddSwitch(row, "tgl_sound", "Sound 音效", false, {220, 0}, status);
}

Image& AddBar(GameObject& parent, const char* name, const char* fill, float amount, Vec2 pos) {
  GameObject& bar = ui::NewElement(name, &parent, {0.5f, 0.5f}, {270, 40}, pos);
  AddImage(bar, "ui_bar_bg");
  GameObject& f = ui::NewElement("img_fill", &bar);
  ui::RectOf(f).Stretch(6);
  Image& img = AddImage(f, fill, Image::Type::Filled);
  img.setFillAmount(amount);
  return img;
}

void BuildBars(GameObject& page) {
  // The row has three slots, at -300, 0 and 300. The bars take the first two, and BuildWidgets
  // puts the Dialog button into the third at the same height.
  GameObject& row = ui::NewElement("bars", &page, {0.5f, 1}, {880, 60}, {0, -360});
  AddBar(row, "bar_hp", "ui_bar_fill_hp", 0.3f, {-300, 0});
  Image& progress = AddBar(row, "bar_progress", "ui_bar_fill_progress", 0, {0, 0});
  // Swings between empty and full for as long as the bar lives, two seconds each way.
  DOFillAmount(progress, 1, 2.0f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

// ---------------------------------------------------------------------------
// [text]
// ---------------------------------------------------------------------------

void BuildRichText(GameObject& page) {
  // Centred at -550 and 290 tall, the panel covers -405 to -695, between the bars above and the
  // gallery and list, which start at -720.
  GameObject& panel = ui::NewElement("text_panel", &page, {0.5f, 1}, {860, 290}, {0, -550});
  AddImage(panel, "ui_panel");
  auto& v = panel.AddComponent<VerticalLayoutGroup>();
  v.padding = {36, 36, 30, 30};
  v.spacing = 12;
  // The labels below are made without a size. The group gives them the inner width, 860 less 72 of
  // padding, and wrapping needs that width to break the lines.
  v.controlChildWidth = true;
  v.controlChildHeight = true;
  // The order matters, since the names below are given by position. The English text also nests
  // one colour inside another, which shows that the outer colour returns after the inner tag
  // closes.
  const char* texts[] = {
      "<size=36>拾荒者的七天</size>：每次翻找垃圾桶要花费<color=#F41C1C>六个小时</color>，"
      "饱食度会随时间下降；找到的<color=#1F9000>蘑菇</color>可以恢复生命和饱食度，碎玻璃瓶会割伤你的手。",
      "<size=36>Seven days</size> of scavenging: every visit to a bin costs <color=#F41C1C>six hours</color>, "
      "and hunger grows as time passes. <color=#1F9000>Mushrooms</color> heal you, broken <color=#4F8AA3>bottles "
      "<color=#F41C1C>hurt</color></color> your hand.",
  };
  // The first text is named lbl_zh and whatever follows is named lbl_en, so a third text would
  // need a name of its own.
  int i = 0;
  for (const char* t : texts) {
    GameObject& obj = ui::NewElement(i++ == 0 ? "lbl_zh" : "lbl_en", &panel);
    Label& l = obj.AddComponent<Label>();
    l.setText(t);
    l.setFontSize(26);
    l.setColor(kWidgetInk);
    l.setWrap(true);
  }
}

// ---------------------------------------------------------------------------
// [gallery]
// ---------------------------------------------------------------------------

void BuildGallery(GameObject& page) {
  struct Named {
    Ease ease;
    const char* name;
  };
  // The name serves both as the visible caption and as the row's object name. Thirteen rows of 48,
  // a header of 44 and thirteen gaps of 4 need 720 units of height before any padding.
  const Named eases[] = {{Ease::Linear, "Linear"},     {Ease::InQuad, "InQuad"},       {Ease::OutQuad, "OutQuad"},
                         {Ease::InOutQuad, "InOutQuad"}, {Ease::InCubic, "InCubic"},   {Ease::OutCubic, "OutCubic"},
                         {Ease::InOutCubic, "InOutCubic"}, {Ease::InBack, "InBack"},   {Ease::OutBack, "OutBack"},
                         {Ease::InOutBack, "InOutBack"}, {Ease::InSine, "InSine"},     {Ease::OutSine, "OutSine"},
                         {Ease::InOutSine, "InOutSine"}};
  GameObject& gallery = ui::NewElement("gallery", &page);
  RectTransform& g = ui::RectOf(gallery);
  // Covers the left half of the page and follows its size. With the pivot at the top, moving down
  // by 720 and taking 720 off the height puts the lower edge on the page's bottom, so both numbers
  // change together.
  g.setAnchors({0, 0}, {0.5f, 1});
  g.setPivot({0.5f, 1});
  g.setSizeDelta({-30, -720});
  g.setAnchoredPosition({10, -720});
  auto& v = gallery.AddComponent<VerticalLayoutGroup>();
  v.spacing = 4;
  v.controlChildWidth = true;
  AddLabel(gallery, "lbl_header", "Eases 缓动", 30, {0.5f, 0.5f}, {400, 44}, {0, 0}, HAlign::Left);
  for (const Named& e : eases) {
    GameObject& row = ui::NewElement(e.name, &gallery, {0.5f, 0.5f}, {400, 48});
    AddLabel(row, "lbl", e.name, 22, {0, 0.5f}, {150, 40}, {75, 0}, HAlign::Left);
    GameObject& track = ui::NewElement("track", &row, {1, 0.5f}, {250, 8}, {-130, 0});
    track.AddComponent<Image>().setColor(Color::hex(0xcfc8bd));
    GameObject& dot = ui::NewElement("dot", &track, {0, 0.5f}, {28, 28}, {0, 0});
    AddImage(dot, "ui_toggle_knob", Image::Type::Simple);
    // 250 is the track's width, so the dot's centre runs from one end to the other. The Back eases
    // overshoot, which carries the dot past the ends for a moment.
    DOAnchorPosX(ui::RectOf(dot), 250, 1.4f).SetEase(e.ease).SetLoops(-1, LoopType::Yoyo);
  }
}

// ---------------------------------------------------------------------------
// [list]
// ---------------------------------------------------------------------------

void BuildList(GameObject& page, Label& status) {
  GameObject& list = ui::NewElement("list", &page);
  RectTransform& lr = ui::RectOf(list);
  // The right half, as the gallery has the left. It starts at the same 720 below the top, but the
  // height is cut by 740, which leaves 20 units free at the bottom.
  lr.setAnchors({0.5f, 0}, {1, 1});
  lr.setPivot({0.5f, 1});
  lr.setSizeDelta({-30, -740});
  lr.setAnchoredPosition({-5, -720});
  AddImage(list, "ui_panel");
  ScrollRect& scroll = list.AddComponent<ScrollRect>();

  GameObject& viewport = ui::NewElement("viewport", &list);
  ui::RectOf(viewport).Stretch(18);
  // Clips the entries to the viewport, as the content is far taller than the panel.
  viewport.AddComponent<RectMask>();
  GameObject& content = ui::NewElement("content", &viewport);
  ui::RectOf(content).Place({0.5f, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  // Replaces the point anchor set by Place with the viewport's whole top edge, so the content
  // takes the full width. The pivot stays at the top, so growth goes downwards.
  ui::RectOf(content).setAnchors({0, 1}, {1, 1});
  auto& v = content.AddComponent<VerticalLayoutGroup>();
  v.spacing = 6;
  v.controlChildWidth = true;
  // Derives the content's height from its entries: 200 of 80 units and 199 gaps of 6 make 17194.
  // Scrolling depends on this height, as Place gave it zero.
  content.AddComponent<ContentSizeFitter>();
  scroll.content = &ui::RectOf(content);
  scroll.viewport = &ui::RectOf(viewport);

  Label* st = &status;
  for (int i = 0; i < 200; ++i) {
    // Entries are named by index, so "content/5" and "content/5/lbl" both read well in scripts.
    // 80 units tall: the least a finger hits reliably.
    GameObject& e = ui::NewElement(std::to_string(i), &content, {0.5f, 0.5f}, {380, 80});
    Image& bg = AddImage(e, "ui_item_bg");
    if (i % 2 == 1) bg.setColor(Color::hex(0xefdcba));
    Button& b = e.AddComponent<Button>();
    // Object names count from 0 and texts from 1, so "content/5" reads "Entry 6" and reports
    // "entry 6" in the status line.
    std::string text = "第 " + std::to_string(i + 1) + " 项 · Entry " + std::to_string(i + 1);
    AddCaption(e, text, 24);
    b.onClick.AddListener([st, i] { st->setText("entry " + std::to_string(i + 1)); });
  }
}

// ---------------------------------------------------------------------------
// [dialog]
// ---------------------------------------------------------------------------

class SandboxDialog : public Component {
 public:
  // Both pointers are filled in by BuildDialog and must be set before Open or Close runs. They
  // point at children of the dialog, which this component does not own.
  GameObject* root = nullptr;
  Image* mask = nullptr;

  void Open() {
    // The dialog rests inactive between uses, so it is switched on before its animations start.
    gameObject().SetActive(true);
    // Stops a close still in progress. Its completion would otherwise switch off the dialog that
    // has just been reopened.
    Tweens::Kill(root, false);
    Tweens::Kill(&mask->gameObject(), false);
    // Scale and opacity are set to zero outright, so each opening looks the same, even one that
    // interrupts a close.
    root->transform().setLocalScale({0, 0});
    DOScale(root->transform(), 1.0f, 0.3f).SetEase(Ease::OutBack);
    mask->setAlpha(0);
    DOFade(*mask, 0.7f, 0.3f);
    // The test for zero keeps a second Open from registering another listener, whose predecessor's
    // id would then be lost and could not be removed.
    if (back_id_ == 0) back_id_ = ui::AddBackListener([this] { Close(); return true; });
  }

  // Reached from the close button, the mask and the back key. The listener goes first, so a back
  // press during the shrinking is no longer sent here.
  void Close() {
    ui::RemoveBackListener(back_id_);
    back_id_ = 0;
    Tweens::Kill(root, false);
    Tweens::Kill(&mask->gameObject(), false);
    DOFade(*mask, 0, 0.3f);
    GameObject* self = &gameObject();
    // Switching off waits until the shrinking ends, or it would not be seen. The dialog is kept,
    // not destroyed, ready for the next Open.
    DOScale(root->transform(), 0.0f, 0.2f).OnComplete([self] { self->SetActive(false); });
  }

  // The listener captures this component, so it must not outlive it when the dialog is destroyed
  // while open.
  void OnDestroy() override { ui::RemoveBackListener(back_id_); }

 private:
  // Zero means that no listener is registered, which Open tests for and Close restores.
  int back_id_ = 0;
};

SandboxDialog& BuildDialog(GameObject& parent) {
  // Build in sandbox.cpp looks up "Dialog/img_mask" to stretch the mask over the tabs, so these
  // two names are used outside this page.
  GameObject& dlg = ui::NewElement("Dialog", &parent);
  ui::RectOf(dlg).Stretch();
  dlg.AddComponent<Canvas>().setSortingOrder(10);  // its own layer above the page
  // A nested canvas needs a raycaster of its own for its mask and buttons to receive taps.
  dlg.AddComponent<GraphicRaycaster>();
  SandboxDialog& d = dlg.AddComponent<SandboxDialog>();

  // Made before root, so it is drawn beneath it. They are siblings, which lets root scale while
  // the mask keeps its size, and keeps a tap on the panel from counting as one on the mask.
  GameObject& mask = ui::NewElement("img_mask", &dlg);
  ui::RectOf(mask).Stretch();
  d.mask = &mask.AddComponent<Image>();
  d.mask->setColor(Color::black().with_alpha(0.7f));
  mask.AddComponent<Button>().onClick.AddListener([&d] { d.Close(); });

  GameObject& root = ui::NewElement("root", &dlg, {0.5f, 0.5f}, {640, 420});
  d.root = &root;
  AddImage(root, "ui_panel");
  AddLabel(root, "lbl_title", "对话框 Dialog", 44, {0.5f, 1}, {560, 70}, {0, -70});
  Label& body = AddLabel(root, "lbl_desc",
                         "按返回键、点遮罩或关闭按钮都能关闭。Back key, mask or the close button closes it.", 28,
                         {0.5f, 0.5f}, {540, 160}, {0, -20});
  body.setWrap(true);
  GameObject& close = ui::NewElement("btn_close", &root, {1, 1}, {84, 84}, {-30, -30});
  AddImage(close, "icon_close", Image::Type::Simple);
  close.AddComponent<Button>().onClick.AddListener([&d] { d.Close(); });
  // Comes last, leaving a complete but hidden dialog for Open to switch on.
  dlg.SetActive(false);
  return d;
}

}  // namespace

void BuildWidgets(GameObject& canvasRoot) {
  GameObject& page = ui::NewElement("widgets", &canvasRoot);
  ui::RectOf(page).Stretch();
  page.AddComponent<Image>().setColor(Color::hex(0xfbf3e4));  // the page's paper, also catches stray taps

  AddLabel(page, "lbl_title", "Widgets · 控件一览", 44, {0.5f, 1}, {860, 70}, {0, -50});
  // Made before the sections below, because buttons, toggles and list entries all report to it.
  Label& status = AddLabel(page, "lbl_status", "Tap something · 点点看", 28, {0.5f, 1}, {860, 44}, {0, -105});
  status.setColor(kGrey);
  // A canvas group on the status line fades it in anew whenever its text
  // changes: the group's opacity tween in action.
  CanvasGroup& flash = status.gameObject().AddComponent<CanvasGroup>();
  status.gameObject().AddComponent<StatusFlash>().Watch(&status, &flash);

  BuildButtons(page, status);
  BuildToggles(page, status);
  BuildBars(page);
  BuildRichText(page);
  BuildGallery(page);
  BuildList(page, status);

  // Hangs beside the page and not inside it, so its stretched area is that of canvasRoot.
  SandboxDialog& dialog = BuildDialog(canvasRoot);
  Button& open =
      AddButton(page, "btn_dialog", "ui_button_secondary", "Dialog 对话框", {270, 80}, "ui_button_secondary_pressed");
  // Replaces the centred placement from AddButton with the free third slot of the bars row: 300
  // right of the middle and 360 below the top.
  ui::RectOf(open.gameObject()).Place({0.5f, 1}, {0.5f, 0.5f}, {270, 80}, {300, -360});
  open.onClick.AddListener([&dialog] { dialog.Open(); });
}

}  // namespace vt::sandbox
