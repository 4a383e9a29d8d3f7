// The balance targets and the purchases' effect. See balance_targets.h.
#include "game/bots/balance_targets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace bots {
namespace {

// The two win-rate bounds are fractions of 0..1, compared with rate() directly; the spread and the
// lift are in points, compared with values already multiplied by 100.
constexpr double kGreedyLow = 0.30, kGreedyHigh = 0.60;
constexpr double kRandomHigh = 0.05;
constexpr double kCharacterSpread = 15;  // points
constexpr double kPurchaseLift = 20;     // points

// The plus flag keeps the sign on gains as well, so 12.34 reads "+12.3 points" and a loss reads
// "-12.3 points".
std::string Points(double points) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%+.1f points", points);
  return buffer;
}

void GreedyCharacterOne(const std::vector<RunResult>& runs, std::vector<Target>& out) {
  const WinRate c1 = WinsOf(RunsOf(runs, "greedy", 1));
  // With no runs rate() answers 0, which would show as a missed target, so the row is left out
  // instead.
  if (c1.runs == 0) return;
  out.push_back({"greedy wins 30–60 % with character 1", RateWithInterval(c1),
                 c1.rate() >= kGreedyLow && c1.rate() <= kGreedyHigh});
}

void RandomLow(const std::vector<RunResult>& runs, std::vector<Target>& out) {
  const WinRate random = WinsOf(RunsOf(runs, "random", 0));
  if (random.runs == 0) return;
  // The bound is strict here: exactly 5 % misses, while both ends of the greedy band count as met.
  out.push_back({"random wins under 5 % (all characters)", RateWithInterval(random), random.rate() < kRandomHigh});
}

void CharactersClose(const std::vector<RunResult>& runs, std::vector<Target>& out) {
  const WinRate c1 = WinsOf(RunsOf(runs, "greedy", 1));
  // Character 1 is the yardstick; without its runs there is no gap to measure for the others.
  if (c1.runs == 0) return;
  for (int32_t character = 2; character <= 4; ++character) {
    const WinRate other = WinsOf(RunsOf(runs, "greedy", character));
    if (other.runs == 0) continue;
    // Rates of 0.50 against 0.25 give a gap of +25 points, which misses; the sign is shown, but
    // only the size is judged.
    const double gap = (other.rate() - c1.rate()) * 100;
    out.push_back({"greedy character " + std::to_string(character) + " within ±15 points of character 1",
                   RateWithInterval(other) + ", " + Points(gap), std::fabs(gap) <= kCharacterSpread});
  }
}

void PurchasesFair(const std::vector<RunResult>& runs, const std::vector<NeverBuyBatch>& batches,
                   std::vector<Target>& out) {
  if (RunsOf(runs, "greedy", 0).empty()) return;
  const std::string what = "no greedy purchase raises the win rate by more than 20 points";
  if (batches.empty()) {
    // Nothing bought often enough to play again without is a pass; a batch
    // that could have but did not (--lift-items 0, a never-buy batch of its
    // own) cannot tell.
    if (LiftCandidates(runs, 1).empty()) {
      // LiftCandidates returns only judged items, so asking for one is enough to learn whether
      // there are any.
      out.push_back({what, "no item bought and passed by in " + std::to_string(kMinRunsToJudge) + "+ runs each", true});
    } else {
      // The last false clears judged, so the row is shown as undecided and its met value does not
      // count as a miss.
      out.push_back({what, "not measured: no same-seed runs never buying an item", false, false});
    }
    return;
  }
  const std::vector<SameSeedLift> lifts = SameSeedLifts(runs, batches);
  // Points into lifts, so that vector has to stay alive and unchanged until the row has been
  // built.
  const SameSeedLift* worst = nullptr;
  // Unjudged entries are skipped, and the strict comparison keeps the earliest entry on a tie:
  // batch order first, then the lower character number.
  for (const SameSeedLift& l : lifts)
    if (l.judged() && (worst == nullptr || l.lift() > worst->lift())) worst = &l;
  const std::string played = std::to_string(batches.size()) + (batches.size() == 1 ? " item" : " items") +
                             " played again on the same seeds";
  if (worst == nullptr) {
    out.push_back({what, "no item bought in " + std::to_string(kMinRunsToJudge) + "+ runs of a character (" + played +
                             ")",
                   true});
    return;
  }
  // Only the largest judged lift decides: if it stays within 20 points, the smaller ones do too. A
  // negative lift passes.
  out.push_back({what,
                 "largest: item " + std::to_string(worst->id) + ", character " + std::to_string(worst->character) +
                     ", " + Percent(worst->with.rate()) + " against " + Percent(worst->without.rate()) +
                     " never buying it, " + Points(worst->lift()) + " (" + played + ")",
                 worst->lift() <= kPurchaseLift});
}

}  // namespace

// The pointers lead into the caller's vector, which must outlive the result and not be resized
// while it is used.
std::vector<const RunResult*> RunsOf(const std::vector<RunResult>& runs, const std::string& policy,
                                     int32_t character) {
  std::vector<const RunResult*> out;
  for (const RunResult& r : runs)
    if (r.policy == policy && (character == 0 || r.character == character)) out.push_back(&r);
  return out;
}

WinRate WinsOf(const std::vector<const RunResult*>& runs) {
  WinRate w;
  for (const RunResult* r : runs) {
    w.wins += r->won ? 1 : 0;
    ++w.runs;
  }
  return w;
}

// Gathers the bought ids in a set, which gives each item one entry in ascending order, then passes
// over all the runs once per item.
std::vector<PurchaseEffect> PurchaseEffects(const std::vector<const RunResult*>& runs) {
  std::set<int32_t> ids;
  for (const RunResult* r : runs) ids.insert(r->bought.begin(), r->bought.end());
  std::vector<PurchaseEffect> out;
  for (int32_t id : ids) {
    PurchaseEffect e;
    e.id = id;
    std::map<int32_t, std::pair<WinRate, WinRate>> byCharacter;  // with, without
    for (const RunResult* r : runs) {
      // Asks whether the item was bought at all, so a run that bought it twice still counts as one
      // run.
      const bool bought = std::find(r->bought.begin(), r->bought.end(), id) != r->bought.end();
      // Each run is counted twice: in the totals, which judged() reads, and on its character's
      // side, which the lift reads. Indexing the map creates a missing character with zero counts.
      for (WinRate* side : {bought ? &e.with : &e.without,
                            bought ? &byCharacter[r->character].first : &byCharacter[r->character].second}) {
        side->wins += r->won ? 1 : 0;
        ++side->runs;
      }
    }
    double sum = 0, weights = 0;
    for (const auto& [character, sides] : byCharacter) {
      const auto& [with, without] = sides;
      // A character with runs on one side only has no difference to offer, and its rate of 0 for
      // the empty side would pass for a real one.
      if (with.runs == 0 || without.runs == 0) continue;
      const auto both = static_cast<double>(with.runs + without.runs);
      // 10 runs with and 30 without weigh 300 / 40 = 7.5; 20 and 20 weigh 10. If the rates differ
      // by 0.3 and 0.1, the lift is (2.25 + 1) / 17.5, about 18.6 points.
      const double weight = static_cast<double>(with.runs * without.runs) / both;
      sum += weight * (with.rate() - without.rate());
      weights += weight;
    }
    e.lift = weights > 0 ? sum / weights * 100 : 0;
    out.push_back(e);
  }
  return out;
}

std::vector<int32_t> LiftCandidates(const std::vector<RunResult>& runs, int32_t count) {
  std::vector<PurchaseEffect> effects = PurchaseEffects(RunsOf(runs, "greedy", 0));
  // Thinly measured items go before the ranking; otherwise one lucky run with an item could put it
  // at the top.
  std::erase_if(effects, [](const PurchaseEffect& e) { return !e.judged(); });
  // Effects arrive by id, and the stable sort keeps that order among equal lifts, so the same runs
  // give the same choice.
  std::stable_sort(effects.begin(), effects.end(),
                   [](const PurchaseEffect& a, const PurchaseEffect& b) { return a.lift > b.lift; });
  std::vector<int32_t> out;
  for (const PurchaseEffect& e : effects)
    if (static_cast<int32_t>(out.size()) < count) out.push_back(e.id);
  return out;
}

std::vector<SameSeedLift> SameSeedLifts(const std::vector<RunResult>& runs, const std::vector<NeverBuyBatch>& batches) {
  std::vector<SameSeedLift> out;
  for (const NeverBuyBatch& batch : batches) {
    std::set<int32_t> characters;
    // The characters come from the never-buy batch, so one that appears only in the main runs gets
    // no entry.
    for (const RunResult& r : batch.runs) characters.insert(r.character);
    for (int32_t character : characters) {
      SameSeedLift l;
      l.id = batch.item;
      l.character = character;
      const std::vector<const RunResult*> with = RunsOf(runs, "greedy", character);
      // Takes all greedy runs of the character, buyers or not: keeping only buyers would bring
      // back the bias towards long-lived runs. Seeds are not matched here; both sides have to be
      // played on the same ones.
      l.with = WinsOf(with);
      l.without = WinsOf(RunsOf(batch.runs, "greedy", character));
      for (const RunResult* r : with)
        l.bought += std::find(r->bought.begin(), r->bought.end(), batch.item) != r->bought.end() ? 1 : 0;
      out.push_back(l);
    }
  }
  return out;
}

// The order of the calls is the order of the rows; a judge without runs to go by adds none.
std::vector<Target> JudgeTargets(const std::vector<RunResult>& runs, const std::vector<NeverBuyBatch>& batches) {
  std::vector<Target> out;
  GreedyCharacterOne(runs, out);
  RandomLow(runs, out);
  CharactersClose(runs, out);
  PurchasesFair(runs, batches, out);
  return out;
}

std::string Percent(double rate) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f %%", rate * 100);
  return buffer;
}

std::string RateWithInterval(const WinRate& rate) {
  const Interval ci = rate.interval();
  return Percent(rate.rate()) + " (" + Percent(ci.low) + " – " + Percent(ci.high) + ", " + std::to_string(rate.runs) +
         " runs)";
}

}  // namespace bots
