// The UI lint: one screen with a fault of every kind beside elements that
// are fine, so a check that fires too often shows as well as one that misses.
#include "engine/ui/lint.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/platform/image.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace vt::testing {
namespace {

const Color kPaper = Color::hex(0xfbf3e4);

class LintTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GlyphCache::Instance().SetFontPath(GlyphCache::kSystemFont);
    GameObject& page = ui::NewElement("page", canvas);
    ui::RectOf(page).Stretch();
    page.AddComponent<Image>().setColor(kPaper);
    page_ = &page;
  }

  Label& AddText(GameObject& parent, const char* name, const char* text, Vec2 box, Vec2 pos,
                 Color color = Color::black()) {
    GameObject& obj = ui::NewElement(name, &parent, {0.5f, 0.5f}, box, pos);
    Label& l = obj.AddComponent<Label>();
    l.setText(text);
    l.setFontSize(30);
    l.setColor(color);
    return l;
  }

  static std::set<std::string> Found() {
    std::set<std::string> out;
    for (const ui::LintFinding& f : ui::Lint()) out.insert(f.kind + " " + f.path);
    return out;
  }

  GameObject* page_ = nullptr;
};

TEST_F(LintTest, ReportsEveryKindOfFaultAndNothingElse) {
  GameObject& page = *page_;
  AddText(page, "lbl_fits", "fits 合适", {400, 60}, {0, 700});
  AddText(page, "lbl_long", "a line far too long for its box", {100, 40}, {0, 620});
  AddText(page, "lbl_grey", "grey", {200, 60}, {0, 540}, Color::hex(0x959595));
  AddText(page, "lbl_run", "ink and <color=#FFE000>yellow</color>", {400, 60}, {0, 460});
  AddText(page, "lbl_error", "#ERROR#", {300, 60}, {0, 380});
  AddText(page, "lbl_glyph", "smile \xF0\x9F\x98\x80", {300, 60}, {0, 300});
  AddText(page, "lbl_bytes", "bad \xFF byte", {300, 60}, {0, 220});

  GameObject& clip = MakeBox("clip", page, {100, 100}, {-300, 0});
  clip.AddComponent<RectMask>();
  clip.GetComponent<Image>()->setColor(kPaper);
  AddText(clip, "lbl_masked", "x", {200, 40}, {0, 0});

  // A scroll view's viewport cuts its entries at the edges; that is no fault.
  GameObject& list = MakeBox("list", page, {300, 200}, {200, 0});
  list.GetComponent<Image>()->setColor(kPaper);
  list.AddComponent<ScrollRect>();
  GameObject& viewport = ui::NewElement("viewport", &list);
  ui::RectOf(viewport).Stretch();
  viewport.AddComponent<RectMask>();
  AddText(viewport, "lbl_entry", "entry", {280, 60}, {0, 90});

  MakeButton("btn_tiny", page, {40, 40}, {-300, -300}, nullptr);
  MakeButton("btn_off", page, {40, 40}, {-200, -300}, nullptr).setInteractable(false);
  Button& ok = MakeButton("btn_ok", page, {200, 100}, {0, -300}, nullptr);
  AddText(ok.gameObject(), "lbl", "OK", {180, 80}, {0, 0});
  MakeButton("btn_under", page, {200, 100}, {0, -500}, nullptr);
  MakeBox("blocker", page, {200, 100}, {0, -510});

  std::set<std::string> expected = {
      "text-overflow Canvas/page/lbl_long",     "low-contrast Canvas/page/lbl_grey",
      "low-contrast Canvas/page/lbl_run",       "error-text Canvas/page/lbl_error",
      "missing-glyph Canvas/page/lbl_glyph",    "broken-text Canvas/page/lbl_bytes",
      "masked-text Canvas/page/clip/lbl_masked", "small-target Canvas/page/btn_tiny",
      "covered-target Canvas/page/btn_under",
  };
  EXPECT_EQ(Found(), expected);
}

TEST_F(LintTest, JudgesContrastThroughTranslucentPlainColoursButNotOverPictures) {
  // Ink on paper under a half-black veil: both darken, and the ratio with them.
  GameObject& veil = MakeBox("veil", *page_, {400, 200}, {0, 300});
  veil.GetComponent<Image>()->setColor(Color::black().with_alpha(0.8f));
  AddText(veil, "lbl_veiled", "veiled", {300, 60}, {0, 0}, Color::hex(0x3b2f2f));
  // The same colour on a clear hit area still reads against the paper below.
  GameObject& row = MakeBox("row", *page_, {400, 200}, {0, -300});
  row.GetComponent<Image>()->setColor(Color::clear());
  AddText(row, "lbl_row", "row", {300, 60}, {0, 0}, Color::hex(0x3b2f2f));
  // Black at 60 % on paper reads at 5.6:1; its alpha counts once, not twice.
  AddText(*page_, "lbl_soft", "soft", {300, 60}, {0, -600}, Color::black().with_alpha(0.6f));
  // Over a picture the colour behind the text cannot be read off: no verdict.
  GameObject& art = MakeBox("art", *page_, {400, 200}, {0, 0});
  Bitmap dark;
  dark.width = dark.height = 2;
  dark.rgba.assign(16, 0);
  art.GetComponent<Image>()->setSprite(Sprite::FromTexture(Texture::FromImage(dark)));
  AddText(art, "lbl_on_art", "on art", {300, 60}, {0, 0}, Color::hex(0x3b2f2f));
  EXPECT_EQ(Found(), (std::set<std::string>{"low-contrast Canvas/page/veil/lbl_veiled"}));

  EXPECT_NEAR(ui::ContrastRatio(Color::black(), Color::white()), 21.0, 1e-9);
  EXPECT_NEAR(ui::ContrastRatio(Color::hex(0x959595), kPaper), 2.72, 0.01);
}

TEST_F(LintTest, WhatLiesUnderAFullScreenModalIsOutOfPlay) {
  MakeButton("btn_tiny", *page_, {40, 40}, {-300, -300}, nullptr);
  AddText(*page_, "lbl_grey", "grey", {200, 60}, {0, 540}, Color::hex(0x959595));
  ASSERT_EQ(Found().size(), 2u);

  GameObject& modal = MakeCanvas("Modal", 10);
  GameObject& mask = ui::NewElement("img_mask", &modal);
  ui::RectOf(mask).Stretch();
  mask.AddComponent<Image>().setColor(Color::black().with_alpha(0.7f));
  // A tap outside the content closes the pop-up: the mask is a button that the
  // content covers for the most part, and that is how it should be.
  mask.AddComponent<Button>();
  GameObject& panel = MakeBox("panel", modal, {860, 1400});
  panel.GetComponent<Image>()->setColor(Color::white());
  MakeButton("btn_close", panel, {60, 60}, {250, 150}, nullptr);
  EXPECT_EQ(Found(), (std::set<std::string>{"small-target Modal/panel/btn_close"}));

  // A mask that leaves a strip uncovered is no modal: the page stays in play.
  ui::RectOf(mask).setOffsetMin({0, 120});
  EXPECT_EQ(Found().count("small-target Canvas/page/btn_tiny"), 1u);
}

}  // namespace
}  // namespace vt::testing
