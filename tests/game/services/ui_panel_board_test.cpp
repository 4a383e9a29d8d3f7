// The notice board's paging (wrapping both ways, kept between openings), its
// tips kept in the language of the first opening, and the tutorial step each
// of the two town panels posts when it closes.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "game/config/config_tables.h"
#include "game/core/game_types.h"
#include "game/core/i18n_data_manager.h"
#include "game/services/ui_panel_board.h"
#include "game/services/ui_panel_chair.h"
#include "tests/game/services/run_panels_fixture.h"

namespace {

// Opens the board and the bench through the panel manager, presses their buttons and compares the
// label or the posted tutorial step. Tip works out the expected text from the tips table in the
// language set at the time of the call, so a test can tell a text kept by the panel from a fresh
// translation. Half-second waits let one panel finish closing before the next opens.
class BoardTest : public RunPanelsTest {
 protected:
  UIPanelBoard& OpenBoard() { return ShowPanel<UIPanelBoard>(UIPanelType::UIPanelBoard); }
  static std::string Tip(size_t i) {
    std::vector<std::string> keys;
    for (const auto& [id, row] : BoardTipsCfgMgr::Instance().Dict()) keys.push_back(row.tips);
    return i18nDataManager::Instance().GetText(keys.at(i));
  }
  static size_t TipCount() { return BoardTipsCfgMgr::Instance().Dict().size(); }
};

TEST_F(BoardTest, PagingWrapsBothWaysAndReopensOnTheTipLastSeen) {
  // With three tips or more, index 2 exists and differs from the first tip, where a board that
  // forgot its page would reopen.
  ASSERT_GE(TipCount(), 3u);
  const size_t last = TipCount() - 1;
  UIPanelBoard& board = OpenBoard();
  EXPECT_EQ(board.lbl_tips->text(), Tip(0));
  Tap(board.gameObject(), "tran_root/btn_prev");
  EXPECT_EQ(board.lbl_tips->text(), Tip(last)) << "back from the first";
  Tap(board.gameObject(), "tran_root/btn_next");
  EXPECT_EQ(board.lbl_tips->text(), Tip(0)) << "on from the last";
  // From tip 0, two presses lead to tip 2, the page the reopened board must show.
  Tap(board.gameObject(), "tran_root/btn_next");
  Tap(board.gameObject(), "tran_root/btn_next");
  Back();
  Seconds(0.5);
  EXPECT_FALSE(board.gameObject().activeSelf());
  EXPECT_EQ(OpenBoard().lbl_tips->text(), Tip(2));
}

TEST_F(BoardTest, TheTipsStayInTheLanguageOfTheFirstOpening) {
  UIPanelBoard& board = OpenBoard();
  const std::string english = board.lbl_tips->text();
  board.Hide();
  Seconds(0.5);
  SetLanguage("zh");
  EXPECT_EQ(OpenBoard().lbl_tips->text(), english);
  // Without this check the test would also pass if both languages had the same text.
  EXPECT_NE(Tip(0), english) << "the table does have the tip in Chinese";
}

TEST_F(BoardTest, AnEmptyTipsTableShowsAnEmptyLabel) {
  // With no rows there is no index to wrap around, so paging must cope with a count of zero.
  BoardTipsCfgMgr::Instance().Clear();
  UIPanelBoard& board = OpenBoard();
  EXPECT_EQ(board.lbl_tips->text(), "");
  Tap(board.gameObject(), "tran_root/btn_next");
  Tap(board.gameObject(), "tran_root/btn_prev");
  EXPECT_EQ(board.lbl_tips->text(), "");
}

TEST_F(BoardTest, ClosingTheBenchOrTheBoardPostsItsTutorialStep) {
  NewRun();
  struct Case {
    UIPanelType type;
    TutorialProgress step;
  };
  const Case cases[] = {{UIPanelType::UIPanelChair, TutorialProgress::FocusBoard},
                        {UIPanelType::UIPanelBoard, TutorialProgress::PreStart}};
  Record({GameEventType::TutorEnterCheck});
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // The recorder lives on across the cases, so the payloads of the previous panel are dropped
    // here.
    payloads.clear();
    ui().ShowUI(c.type);
    Seconds(0.5);
    // Opening must post nothing, which ties the single post below to the close button.
    EXPECT_TRUE(payloads.empty());
    Tap(PanelObject(c.type), "tran_root/btn_close");
    ASSERT_EQ(payloads.size(), 1u);
    EXPECT_EQ(std::any_cast<TutorialProgress>(payloads[0].at(0)), c.step);
    Seconds(0.5);
  }
}

}  // namespace
