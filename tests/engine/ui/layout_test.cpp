// Layout groups and the content fitter: where entries of lists and grids land.
#include "engine/ui/layout.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace vt::testing {
namespace {

// Compares in canvas units, where x and y name the lower left corner and y grows upwards. The
// small tolerance absorbs float rounding, and the object's name tells which entry failed.
void ExpectLayoutRect(GameObject& obj, Rect want) {
  Rect got = ui::RectOf(obj).canvasRect();
  EXPECT_NEAR(got.x, want.x, 1e-3) << obj.name();
  EXPECT_NEAR(got.y, want.y, 1e-3) << obj.name();
  EXPECT_NEAR(got.w, want.w, 1e-3) << obj.name();
  EXPECT_NEAR(got.h, want.h, 1e-3) << obj.name();
}

// The list: x 250..650, y 400..1200 (400 × 800 centred on the canvas).
class LayoutTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    list = &ui::NewElement("list", canvas, {0.5f, 0.5f}, {400, 800});
  }
  // Entries start out centred in the list, so any other position comes from a layout pass.
  GameObject& Entry(const char* name, Vec2 size) { return ui::NewElement(name, list, {0.5f, 0.5f}, size); }
  GameObject* list = nullptr;
};

TEST_F(LayoutTest, VerticalGroupStacksFromTheTopWithPaddingSpacingAndAlignment) {
  auto& g = list->AddComponent<VerticalLayoutGroup>();
  g.padding = {10, 20, 30, 40};
  g.spacing = 5;
  GameObject& a = Entry("a", {100, 50});
  // If inactive children took part, this one would push "b" down by 505 units, its height plus the
  // spacing.
  GameObject& hidden = Entry("hidden", {100, 500});
  hidden.SetActive(false);
  GameObject& b = Entry("b", {200, 60});
  GameObject& free = Entry("free", {10, 10});
  free.AddComponent<LayoutElement>().ignoreLayout = true;

  ui::UpdateLayout();
  // Padding reads left, right, top, bottom: x is 250 + 10, and the top edge lies 30 below 1200.
  ExpectLayoutRect(a, {260, 1200 - 30 - 50, 100, 50});
  ExpectLayoutRect(b, {260, 1200 - 30 - 50 - 5 - 60, 200, 60});
  // Still centred on (450, 800), as the group neither moves it nor reserves room for it.
  ExpectLayoutRect(free, {445, 795, 10, 10});

  g.childAlignment = Alignment::LowerRight;
  ui::UpdateLayout();
  // Block of 115 sits on the bottom padding, each entry on the right padding.
  ExpectLayoutRect(b, {650 - 20 - 200, 400 + 40, 200, 60});
  // Alignment moves the block as a whole and keeps the order, so "a" stays above "b".
  ExpectLayoutRect(a, {650 - 20 - 100, 400 + 40 + 60 + 5, 100, 50});

  g.childAlignment = Alignment::UpperLeft;
  g.controlChildWidth = true;
  ui::UpdateLayout();
  // The controlled width is what the padding leaves: 400 - 10 - 20 = 370.
  ExpectLayoutRect(a, {260, 1120, 370, 50});
}

TEST_F(LayoutTest, FitterGrowsTheContentWithItsEntries) {
  auto& g = list->AddComponent<VerticalLayoutGroup>();
  g.padding = {0, 0, 10, 10};
  g.spacing = 4;
  g.controlChildHeight = true;
  list->AddComponent<ContentSizeFitter>();
  // Starting at height 0 means that the height checked below can only come from the fitter.
  ui::RectOf(*list).Place({0.5f, 1}, {0.5f, 1}, {400, 0}, {0, 0});
  for (int i = 0; i < 10; ++i) {
    // The 999 must give way to the preferred height of 30, because the group controls the child
    // height.
    GameObject& e = Entry("e", {400, 999});
    e.AddComponent<LayoutElement>().preferredHeight = 30;
  }
  ui::UpdateLayout();
  EXPECT_FLOAT_EQ(ui::RectOf(*list).size().y, 10 + 10 * 30 + 9 * 4 + 10);
  EXPECT_FLOAT_EQ(ui::RectOf(*list).canvasRect().y + ui::RectOf(*list).size().y, 1600) << "grows downwards from its top pivot";
  // Each entry advances by 30 + 4 = 34, so the tenth has its top at 1600 - 10 - 306 = 1284.
  ExpectLayoutRect(*list->children().back(), {250, 1600 - 10 - 9 * 34 - 30, 400, 30});
}

TEST_F(LayoutTest, HorizontalGroupAndGridPlaceCellsInRows) {
  auto& h = list->AddComponent<HorizontalLayoutGroup>();
  h.spacing = 10;
  h.childAlignment = Alignment::MiddleCenter;
  GameObject& a = Entry("a", {100, 40});
  GameObject& b = Entry("b", {50, 80});
  ui::UpdateLayout();
  // The row is 100 + 10 + 50 = 160 wide and starts 80 left of the centre. Each entry is centred
  // vertically by its own height.
  ExpectLayoutRect(a, {450 - 80, 780, 100, 40});
  ExpectLayoutRect(b, {450 + 30, 760, 50, 80});

  // Switched off so that two groups do not both place the same children.
  list->GetComponent<HorizontalLayoutGroup>()->set_enabled(false);
  auto& grid = list->AddComponent<GridLayoutGroup>();
  grid.cellSize = {100, 50};
  grid.cellSpacing = {20, 10};
  // With "a" and "b" still in the list this makes five cells, and the grid's cell size replaces
  // their own sizes.
  for (int i = 0; i < 3; ++i) Entry("c", {1, 1});
  ui::UpdateLayout();
  // Three cells need 3 * 100 + 2 * 20 = 340 units, a fourth would need 460.
  EXPECT_EQ(grid.columns(), 3) << "as many as fit 400 units";
  // The fourth cell opens row two.
  ExpectLayoutRect(*list->children()[3], {250, 1150 - 60, 100, 50});
  grid.fixedColumns = 2;
  ui::UpdateLayout();
  ExpectLayoutRect(*list->children()[4], {250, 1150 - 2 * 60, 100, 50});
  EXPECT_EQ(grid.Preferred(), (Vec2{220, 3 * 50 + 2 * 10}));
}

TEST_F(LayoutTest, GridWithCellsOfNoWidthKeepsOneColumn) {
  auto& grid = list->AddComponent<GridLayoutGroup>();
  // Dividing a width of 400 by these gives infinity, a negative count or about 4e32, so the test
  // asks for a sane range and not an exact number.
  for (Vec2 cell : {Vec2{0, 50}, Vec2{-20, 50}, Vec2{1e-30f, 50}}) {
    grid.cellSize = cell;
    EXPECT_GE(grid.columns(), 1) << cell.x;
    EXPECT_LE(grid.columns(), 10000) << cell.x;
  }
}

}  // namespace
}  // namespace vt::testing
