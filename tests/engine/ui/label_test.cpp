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
    GlyphCache::Instance().SetFontPath("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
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

  label->setText("13 / 20");
  label->Layout(scale);
  EXPECT_EQ(label->layoutCount(), 2);
  label->setWrap(true);
  label->Layout(scale);
  ui::RectOf(label->gameObject()).setSizeDelta({200, 100});
  label->Layout(scale);
  label->Layout(scale * 2);  // a window resize changes the pixel size
  EXPECT_EQ(label->layoutCount(), 5);
  EXPECT_EQ(label->plainText(), "13 / 20");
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

}  // namespace
}  // namespace vt::testing
