// What the scripted driver sees: why a tap would miss, and the dump of the
// visible tree.
#include "engine/ui/inspect.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/label.h"
#include "ui_fixture.h"

namespace vt::testing {
namespace {

// Each box is set up to miss for one reason alone. The cover spans x 600 to 900 and the button x
// 350 to 550, so the cover spoils only the tap on "under".
TEST_F(UiTest, TapChecksNameWhyATapWouldMiss) {
  Button& ok = MakeButton("ok", *canvas, {200, 100}, {0, 0}, nullptr);
  GameObject& caption = ui::NewElement("lbl", &ok.gameObject());
  ui::RectOf(caption).Stretch();
  caption.AddComponent<Label>().setText("<color=#F41C1C>OK</color> 好");
  GameObject& off = MakeBox("off", *canvas, {100, 100}, {0, 2000});
  GameObject& gone = MakeBox("gone", *canvas, {100, 100}, {0, -300});
  gone.SetActive(false);
  GameObject& under = MakeBox("under", *canvas, {100, 100}, {300, 0});
  // Made after "under" at the same centre, so it is drawn on top and hides the smaller box
  // completely.
  GameObject& cover = MakeBox("cover", *canvas, {300, 300}, {300, 0});

  EXPECT_TRUE(ui::CheckTap(ok.gameObject()).ok());
  EXPECT_TRUE(ui::CheckTap(caption).ok()) << "a caption's tap reaches its button";
  struct Case {
    GameObject* target;
    const char* says;
  } cases[] = {{&off, "is off screen"}, {&gone, "is inactive"}, {&under, "would hit \"Canvas/cover\" instead"}};
  for (const Case& c : cases) {
    Result<Vec2> t = ui::CheckTap(*c.target);
    ASSERT_FALSE(t.ok()) << c.target->name();
    EXPECT_NE(t.error().find(c.says), std::string::npos) << t.error();
  }
  // The text comes from the child label, with the colour tags stripped.
  EXPECT_EQ(ui::LabelTextOf(ok.gameObject()), "OK 好");
  (void)cover;
}

TEST_F(UiTest, DumpListsTheVisibleTreeWithRectsAndTexts) {
  GameObject& panel = MakeBox("panel", *canvas, {200, 100});
  GameObject& lbl = ui::NewElement("lbl_name", &panel);
  ui::RectOf(lbl).Stretch();
  lbl.AddComponent<Label>().setText("<size=40>Bag</size> 背包");
  // Would be a second child of the panel if the dump did not skip inactive objects.
  MakeBox("hidden", panel, {10, 10}).SetActive(false);

  auto doc = nlohmann::json::parse(ui::DumpTree());
  ASSERT_EQ(doc["roots"].size(), 1u);
  const auto& root = doc["roots"][0];
  EXPECT_EQ(root["name"], "Canvas");
  EXPECT_EQ(root["sortingOrder"], 0);
  // The expected rect is in output pixels: x is (450 - 100) * 0.6 = 210, y is (960 - 60) / 2 =
  // 450.
  const auto& p = root["children"][0];
  EXPECT_EQ(p["path"], "Canvas/panel");
  EXPECT_EQ(p["visibility"], "visible");
  // 200 × 100 units centred on a 540 × 960 output at 0.6 px per unit.
  EXPECT_EQ(p["rect"], nlohmann::json({210, 450, 120, 60}));
  ASSERT_EQ(p["children"].size(), 1u) << "inactive objects are left out";
  EXPECT_EQ(p["children"][0]["text"], "Bag 背包");

  // Names come from data; a broken byte must not stop the dump.
  panel.setName("bad\xff name");
  // The byte 0xFF never occurs in valid UTF-8, and nlohmann's dump() throws on it under its
  // default error handler. accept() answers false for malformed text instead of throwing.
  EXPECT_TRUE(nlohmann::json::accept(ui::DumpTree()));
}

}  // namespace
}  // namespace vt::testing
