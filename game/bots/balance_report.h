// The balance report of a bot batch: REPORT.md in the report folder, with
// per character the win rate and its 95 % Wilson interval, the death
// reasons, the day reached, money, shards and satiety by day, the actions
// taken and the found goods kept; charts as SVG files beside it, linked from
// the page; every broken run with the seed and step that reproduce it; and
// results.jsonl, one run a line, for further digging. The never-buy
// batches, when there are any, judge the purchase target and get a table of
// their own (and never-buy-ITEM.jsonl each).
//
// Depends on: bot_run_result.h, bot_stats.h, svg_chart.h.
#pragma once

#include <string>
#include <vector>

#include "engine/core/result.h"
#include "game/bots/bot_run_result.h"

namespace bots {

struct ReportInfo {
  std::string policy;
  uint64_t seed = 0;
  std::string command;  // the command line that made it, shown on the page
};

// Writes the report; fails naming the file that could not be written.
vt::Result<> WriteReport(const std::string& folder, const ReportInfo& info, const std::vector<RunResult>& runs,
                         const std::vector<NeverBuyBatch>& neverBuy = {});

// The page alone (the tests read it without a folder).
std::string ReportMarkdown(const ReportInfo& info, const std::vector<RunResult>& runs,
                           const std::vector<NeverBuyBatch>& neverBuy = {});

}  // namespace bots
