// The balance targets a batch is judged against, and what each library
// purchase did to the win rate. Both read only the runs' results, so a
// report folder made from several batches (one per policy) is judged the
// same way as one batch.
//
//   greedy, character 1      wins 30–60 % of its runs
//   random                   wins under 5 % of its runs (all characters)
//   greedy, characters 2–4   each within ±15 points of character 1
//   greedy purchases         no single item raises a character's win rate by
//                            more than 20 points over the same seeds played
//                            never buying it
//
// The purchase target is judged on the never-buy batches (NeverBuyBatch).
// The runs that bought an item against those that did not is no fair
// measure: runs that live long earn more and buy the dear items, so a dear
// item looks strong there whatever it does. That comparison only picks the
// items worth playing again without (LiftCandidates).
//
// A target whose runs are not in the batch is left out; a purchase bought
// (or not bought) in fewer than kMinRunsToJudge runs is shown but not
// judged, since a handful of runs says nothing about 20 points.
//
// Depends on: bot_run_result.h, bot_stats.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/bots/bot_run_result.h"
#include "game/bots/bot_stats.h"

namespace bots {

constexpr int64_t kMinRunsToJudge = 10;
// How many items a full greedy batch plays again never buying (the ones the
// bought/not-bought comparison ranks highest); `--lift-items` overrides it.
constexpr int32_t kLiftItems = 3;

// Wins out of runs, with the rate's 95 % interval.
struct WinRate {
  int64_t wins = 0;
  int64_t runs = 0;
  double rate() const { return runs > 0 ? static_cast<double>(wins) / static_cast<double>(runs) : 0; }
  Interval interval() const { return Wilson(wins, runs); }
};

WinRate WinsOf(const std::vector<const RunResult*>& runs);

// The runs of a policy and character (0: every character), in batch order.
std::vector<const RunResult*> RunsOf(const std::vector<RunResult>& runs, const std::string& policy,
                                     int32_t character);

// One library item against the win rate: the runs that bought it at least
// once against those that never did.
struct PurchaseEffect {
  int32_t id = 0;
  WinRate with, without;  // over all the runs given
  // Points the win rate of buyers lies above that of the others (negative:
  // below), compared within each character and then averaged, each
  // character weighted by how well it measures the difference
  // (with·without / (with + without) runs). A strong character buys more
  // and wins more; compared across characters, that alone would look like
  // the item's doing. 0 when no character has runs on both sides.
  double lift = 0;
  bool judged() const { return with.runs >= kMinRunsToJudge && without.runs >= kMinRunsToJudge; }
};

// Every item bought in any of the runs, by id.
std::vector<PurchaseEffect> PurchaseEffects(const std::vector<const RunResult*>& runs);

// The judged items of the greedy runs, highest bought/not-bought difference
// first, at most `count` of them: the ones to play again never buying.
std::vector<int32_t> LiftCandidates(const std::vector<RunResult>& runs, int32_t count);

// One item and one character on the same seeds: the batch's greedy runs
// against the runs of its never-buy batch.
struct SameSeedLift {
  int32_t id = 0;
  int32_t character = 0;
  WinRate with, without;
  int64_t bought = 0;  // how many of the `with` runs bought the item
  double lift() const { return (with.rate() - without.rate()) * 100; }
  // An item a character rarely buys changes few of its runs: too few to say
  // anything about 20 points.
  bool judged() const { return bought >= kMinRunsToJudge && without.runs > 0; }
};

// Per never-buy batch (in their order), one entry per character it played.
std::vector<SameSeedLift> SameSeedLifts(const std::vector<RunResult>& runs, const std::vector<NeverBuyBatch>& batches);

struct Target {
  std::string what;      // "greedy wins 30–60 % with character 1"
  std::string measured;  // "42.0 % (39.0 % – 45.1 %, 1000 runs)"
  bool met = false;
  bool judged = true;  // false: the batch cannot tell (shown, neither met nor missed)
};

std::vector<Target> JudgeTargets(const std::vector<RunResult>& runs, const std::vector<NeverBuyBatch>& batches = {});

// "42.0 %": a rate of 0..1 as a percentage with one decimal.
std::string Percent(double rate);
// "42.0 % (39.0 % – 45.1 %, 1000 runs)".
std::string RateWithInterval(const WinRate& rate);

}  // namespace bots
