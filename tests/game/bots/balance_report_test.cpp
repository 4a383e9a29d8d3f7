// The balance report of a batch: the figures per character, the broken
// runs with what reproduces them, and every chart the page links written
// beside it. Also the run results' round trip through the children's files.
#include "game/bots/balance_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

namespace {

// The reason counts only for a lost run, as a winner always gets 0. Winners reach day index 7 and
// losers 3, which the averages below are worked out from.
bots::RunResult OneRun(int32_t character, uint64_t seed, bool won, int32_t reason = 0) {
  bots::RunResult r;
  r.policy = "greedy";
  r.character = character;
  r.seed = seed;
  r.won = won;
  r.finished = true;
  r.death_reason = won ? 0 : reason;
  r.day_reached = won ? 7 : 3;
  r.samples = {{0, 6, 25, 25, 0, 0}, {0, 18, 20, 10, 30, 0}, {1, 6, 25, 8, 30, 10}};
  r.actions = {{"visit", 4}, {"eat", 2}};
  r.goods_kept = {{104, 1}};
  r.bought = {202, 106};
  return r;
}

// Fourteen runs: character 1 wins 3 of 10 and its 7 losers die of reason 2; character 2 loses all
// 4 with reason 5. The last of those is then turned into an unfinished, broken and hung run.
std::vector<bots::RunResult> Batch() {
  std::vector<bots::RunResult> runs;
  for (uint64_t s = 0; s < 10; ++s) runs.push_back(OneRun(1, s, s < 3, 2));
  for (uint64_t s = 0; s < 4; ++s) runs.push_back(OneRun(2, s, false, 5));
  runs.back().finished = false;
  runs.back().broken = "money -3 below 0";
  runs.back().broken_step = 17;
  runs.back().hung = true;
  return runs;
}

TEST(BalanceReportTest, ShowsEachCharactersFiguresAndTheBrokenRuns) {
  std::string md = bots::ReportMarkdown({"greedy", 0, "vellumtide --bot greedy"}, Batch());
  EXPECT_NE(md.find("## greedy, character 1"), std::string::npos);
  EXPECT_NE(md.find("## greedy, character 2"), std::string::npos);
  // Each of the 10 runs bought both items, hence 2.0 a run. The counts are equal, and 106 comes
  // first although every run bought 202 before it.
  EXPECT_NE(md.find("Items bought at the library (item id × count; 2.0 a run): 106 × 10, 202 × 10"), std::string::npos);
  // A rate of exactly 30.0 % meets the target, so the lower bound is part of the range.
  EXPECT_NE(md.find("| greedy wins 30–60 % with character 1 | 30.0 % (10.8 % – 60.3 %, 10 runs) | met |"),
            std::string::npos);
  EXPECT_EQ(md.find("## Policies compared"), std::string::npos);  // one policy only
  // 3 of 10: 30 %, Wilson 10.8 % – 60.3 %.
  EXPECT_NE(md.find("| 10 | 3 | 30.0 % | 10.8 % – 60.3 % |"), std::string::npos) << md;
  EXPECT_NE(md.find("- Starving: 7"), std::string::npos);
  EXPECT_NE(md.find("- CollidEnemy: 3"), std::string::npos);  // the broken run did not finish
  EXPECT_NE(md.find("1 run(s) broke one"), std::string::npos);
  EXPECT_NE(md.find("greedy, character 2, seed 3, step 17: money -3 below 0"), std::string::npos);
}

TEST(BalanceReportTest, SeveralPoliciesAreComparedSideBySide) {
  std::vector<bots::RunResult> runs = Batch();
  // These runs repeat character 1 and seeds 0 to 4, so only the policy name keeps them apart from
  // the greedy ones.
  for (uint64_t s = 0; s < 5; ++s) {
    runs.push_back(OneRun(1, s, false, 2));
    runs.back().policy = "random";
  }
  std::string md = bots::ReportMarkdown({"greedy,random", 0, "x"}, runs);
  EXPECT_NE(md.find("## Policies compared"), std::string::npos);
  // The average day is 3 wins at 7 and 7 losses at 3, 42 / 10 = 4.2, shown as 5.2 because days are
  // indexed from 0 and printed from 1.
  EXPECT_NE(md.find("| greedy | 1 | 10 | 30.0 % | 10.8 % – 60.3 % | 5.2 | 30.0 | 2.0 | Starving |"), std::string::npos)
      << md;
  EXPECT_NE(md.find("| random | 1 | 5 | 0.0 % |"), std::string::npos);
  EXPECT_NE(md.find("(policies_win.svg)"), std::string::npos);
  EXPECT_NE(md.find("## random, character 1"), std::string::npos);
  // The target is judged on the rate and not on its interval: 0.0 % meets it although the upper
  // bound of 43.4 % is far above 5 %.
  EXPECT_NE(md.find("| random wins under 5 % (all characters) | 0.0 % (0.0 % – 43.4 %, 5 runs) | met |"),
            std::string::npos);
}

TEST(BalanceReportTest, WritesEveryChartThePageLinks) {
  const std::string folder = (std::filesystem::temp_directory_path() / "vt_balance_report_test").string();
  // The folder name is fixed, so leftovers of an earlier run are removed first. An old chart could
  // otherwise stand in for one that was not written.
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(bots::WriteReport(folder, {"greedy", 0, "x"}, Batch()));
  std::string md;
  {
    std::ifstream in(folder + "/REPORT.md");
    md.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Captures the file name from the end of a Markdown link, so only names ending in .svg are
  // looked up on disk.
  std::regex link(R"(\]\(([^)]+\.svg)\))");
  int links = 0;
  for (auto it = std::sregex_iterator(md.begin(), md.end(), link); it != std::sregex_iterator(); ++it, ++links)
    EXPECT_TRUE(std::filesystem::exists(folder + "/" + (*it)[1].str())) << (*it)[1];
  EXPECT_EQ(links, 8);  // four charts for each of two characters
  std::ifstream lines(folder + "/results.jsonl");
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count)
    EXPECT_TRUE(bots::RunResultFromJson(nlohmann::json::parse(line))) << line;
  // One line for each run, 10 + 4, with the broken one included.
  EXPECT_EQ(count, 14);
  std::filesystem::remove_all(folder);
}

// The never-buy runs are part of the batch: they get their table, and a
// broken one is listed with what replays it and counted as broken.
TEST(BalanceReportTest, NeverBuyBatchesGetTheirTableAndTheirBrokenRunsListed) {
  bots::NeverBuyBatch without{202, {}};
  for (uint64_t s = 0; s < 10; ++s) without.runs.push_back(OneRun(1, s, s < 1, 2));
  // Only the broken fields are set and the run stays finished, so it still counts among the ten
  // behind the 10.0 % below.
  without.runs[4].broken = "shards -1 below 0";
  without.runs[4].broken_step = 9;
  std::vector<bots::RunResult> runs = Batch();
  // Leaves 13 runs and no broken one among them, so the single broken run in the report has to
  // come from the never-buy batch.
  runs.pop_back();  // the batch's own broken run
  const std::string md = bots::ReportMarkdown({"greedy", 0, "x"}, runs, {without});
  EXPECT_NE(md.find("13 runs from seed 0, and 10 greedy runs on the same seeds never buying item 202"),
            std::string::npos)
      << md;
  EXPECT_NE(md.find("1 run(s) broke one"), std::string::npos);
  // Character 1 bought 202 in all 10 runs and won 3 of them; never buying it, 1.
  EXPECT_NE(md.find("| 202 | 1 | 10 of 10 | 30.0 % | 10.0 % | +20.0 points |"), std::string::npos);
  EXPECT_NE(md.find("item 202, character 1, 30.0 % against 10.0 % never buying it, +20.0 points"), std::string::npos);
  EXPECT_NE(md.find("- greedy never buying 202, character 1, seed 4, step 9: shards -1 below 0"), std::string::npos);
}

TEST(BalanceReportTest, RunResultsSurviveTheirFileAndBadOnesAreRefused) {
  // The batch's last run is used because its broken text, step and hung flag are set, so the round
  // trip covers more than default values.
  bots::RunResult r = Batch().back();
  bots::RunResult back = *bots::RunResultFromJson(bots::ToJson(r));
  EXPECT_EQ(bots::ToJson(back), bots::ToJson(r));
  nlohmann::json broken = bots::ToJson(r);
  // A sample holds six numbers, as in OneRun, so one with three must be refused and not filled up.
  broken["samples"] = {{1, 2, 3}};
  EXPECT_FALSE(bots::RunResultFromJson(broken));
  // With the key gone altogether, the error has to name it, so that a bad file can be traced to
  // its field.
  broken.erase("samples");
  vt::Result<bots::RunResult> missing = bots::RunResultFromJson(broken);
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("samples"), std::string::npos);
}

}  // namespace
