// Labels: the layout is cached until something it depends on changes, and
// the preferred size follows wrapping (what list entries are sized by).
#include "engine/ui/label.h"

#include <gtest/gtest.h>

#include "engine/render/text.h"
#include "ui_fixture.h"

namespace vt::testing {
namespace {

class LabelTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GlyphCache::Instance().SetFontPath(GlyphCache::kSystemFont);
    GameObject& obj = ui::NewElement("lbl", canvas, {0.5f, 0.5f}, {300, 100});
    label = &obj.AddComponent<Label>();
    label->setFontSize(30);
  }
  Label* label = nullptr;
};

TEST_F(LabelTest, LayoutIsRebuiltOnlyWhenItsInputsChange) {
  label->setText("<color=#F41C1C>12</color> / 20");
  float scale = ui::View().scale;
  label->Layout(scale);
  label->Layout(scale);
  label->setColor(Color::hex(0x1F9000));  // colour is applied at draw time
  label->Layout(scale);
  EXPECT_EQ(label->layoutCount(), 1);

  label->setText("135 / 20");
  EXPECT_EQ(label->Layout(scale).glyphs.size(), 6u) << "a new text at the same scale gets its own glyphs";
  EXPECT_EQ(label->layoutCount(), 2);
  label->setWrap(true);
  label->Layout(scale);
  ui::RectOf(label->gameObject()).setSizeDelta({200, 100});
  float small_height = label->Layout(scale).glyphs[0].pixels.h;
  EXPECT_EQ(label->layoutCount(), 4);

  // A window resize places the glyphs again at the new pixel size, and does
  // not lay the lines out again.
  EXPECT_NEAR(label->Layout(scale * 2).glyphs[0].pixels.h, small_height * 2, 2);
  EXPECT_FLOAT_EQ(label->Layout(scale).glyphs[0].pixels.h, small_height);
  EXPECT_EQ(label->layoutCount(), 4);
  EXPECT_EQ(label->plainText(), "135 / 20");
}

TEST_F(LabelTest, WrappedTextReportsTheHeightItNeedsAtItsWidth) {
  label->setText("拾荒者在小镇上度过七天，每一天都要找到食物和安身之处。");
  Vec2 single = label->preferredSize();
  EXPECT_GT(single.x, 300) << "unwrapped, the line is as long as the text";
  label->setWrap(true);
  Vec2 wrapped = label->preferredSize();
  EXPECT_FLOAT_EQ(wrapped.x, 300);
  EXPECT_GT(wrapped.y, single.y * 2) << "several lines at 300 units";
  const TextLayout& l = label->Layout(ui::View().scale);
  for (const TextLine& line : l.lines) EXPECT_LE(line.width, 300.5f) << line.text;
}

// A phone's screen size must not change where a label's lines end: the layout
// is in canvas units, and only the glyph bitmaps follow the output pixels.
TEST_F(LabelTest, WrapsToTheSameLinesOnEveryScreenSize) {
  label->setWrap(true);
  label->setFontSize(28);
  label->setText(
      "第三天的清晨，Ms. Whitfield left a <color=#1F9000>warm loaf</color> by the gate; 拾荒者把它放进背包，"
      "<size=36>饱食度 +12</size> and the <color=#F41C1C><size=20>storm</size></color> rolled in over "
      "the old harbour 码头 before noon. 他数了数口袋里的硬币：quite enough for a blanket, 或者两瓶水。");
  struct Screen {
    Vec2 px;
    TextLayout layout;
  };
  std::vector<Screen> screens = {{{540, 960}, {}}, {{1080, 1920}, {}}, {{720, 1560}, {}}, {{1080, 2340}, {}}};
  for (Screen& s : screens) {
    ui::SetOutputSize(s.px);
    s.layout = label->Layout(ui::View().scale);
  }
  const TextLayout& first = screens[0].layout;
  ASSERT_GT(first.lines.size(), 4u);
  for (const Screen& s : screens) {
    SCOPED_TRACE(std::to_string(int(s.px.x)) + " x " + std::to_string(int(s.px.y)));
    ASSERT_EQ(s.layout.lines.size(), first.lines.size());
    for (size_t i = 0; i < first.lines.size(); ++i) {
      EXPECT_EQ(s.layout.lines[i].text, first.lines[i].text);
      EXPECT_FLOAT_EQ(s.layout.lines[i].width, first.lines[i].width);
      EXPECT_FLOAT_EQ(s.layout.lines[i].top, first.lines[i].top);
    }
    EXPECT_EQ(s.layout.size, first.size);
    // The glyphs are drawn at the screen's own size, where the canvas puts
    // them: each glyph's centre, in canvas units, stays within what whole
    // pixels and hinting can move it on the smallest screen (a drift along
    // the line would grow far past that).
    ASSERT_EQ(s.layout.glyphs.size(), first.glyphs.size());
    auto centre = [](const TextLayout& l, size_t i) {
      const Rect& r = l.glyphs[i].pixels;
      return Vec2{(r.x + r.w / 2) / l.pixelScale, (r.y + r.h / 2) / l.pixelScale};
    };
    for (size_t i = 0; i < first.glyphs.size(); ++i) {
      Vec2 a = centre(first, i), b = centre(s.layout, i);
      EXPECT_NEAR(b.x, a.x, 2 / first.pixelScale) << "glyph " << i;
      EXPECT_NEAR(b.y, a.y, 2 / first.pixelScale) << "glyph " << i;
    }
  }
}

}  // namespace
}  // namespace vt::testing
