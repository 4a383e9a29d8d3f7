// The balance report. See balance_report.h.
#include "game/bots/balance_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "game/bots/balance_targets.h"
#include "game/bots/bot_stats.h"
#include "game/bots/svg_chart.h"

namespace bots {
namespace {

// Turns finished bot runs into a Markdown page, SVG charts and JSON lines. ReportMarkdown writes
// the header and has Body add the sections: targets, the policy comparison, then each policy's
// characters and purchases. The section functions append text to one stream, and those with
// pictures also push charts onto a shared list under the file names their text links to.
// WriteReport calls Body a second time to get the charts, so Body must give the same names and
// pictures for the same runs.
constexpr int32_t kDays = 8;  // day indices 0..7 (7: the win)

// One picture of the report: its file name inside the report folder and its full SVG text.
struct Chart {
  std::string file;
  std::string svg;
};

std::string Fixed(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", v);
  return buffer;
}

// The set removes duplicates and sorts, so runs of characters 3, 1, 3 give 1, 3 and the sections
// come in rising order.
std::vector<int32_t> Characters(const std::vector<RunResult>& runs) {
  std::set<int32_t> set;
  for (const RunResult& r : runs) set.insert(r.character);
  return {set.begin(), set.end()};
}

// The policies in the order their runs first appear.
std::vector<std::string> Policies(const std::vector<RunResult>& runs) {
  std::vector<std::string> out;
  for (const RunResult& r : runs)
    if (std::find(out.begin(), out.end(), r.policy) == out.end()) out.push_back(r.policy);
  return out;
}

// The field is picked by a plain function, such as DayReached below. No runs give 0, which avoids
// a division by zero.
double Mean(const std::vector<const RunResult*>& runs, double (*of)(const RunResult&)) {
  if (runs.empty()) return 0;
  double sum = 0;
  for (const RunResult* r : runs) sum += of(*r);
  return sum / static_cast<double>(runs.size());
}

// day_reached is an index from 0, so a run that stopped at index 2 counts as day 3 and a win at
// index 7 as day 8.
double DayReached(const RunResult& r) { return r.day_reached + 1; }
// Takes the last sample, so samples must be in time order. A run without samples counts as 0 and
// still weighs in the mean.
double MoneyAtEnd(const RunResult& r) { return r.samples.empty() ? 0 : r.samples.back().money; }
double Purchases(const RunResult& r) { return static_cast<double>(r.bought.size()); }

// Counts only finished runs that were not won. The map is sorted by name and the comparison is
// strict, so on a tie the name that sorts first wins. Without deaths the answer is "none".
std::string CommonestDeath(const std::vector<const RunResult*>& runs) {
  std::map<std::string, int32_t> deaths;
  for (const RunResult* r : runs)
    if (r->finished && !r->won) ++deaths[DeathReasonName(r->death_reason)];
  std::string best = "none";
  int32_t most = 0;
  for (const auto& [name, n] : deaths)
    if (n > most) best = name, most = n;
  return best;
}

// Writes counts in rising id order: 3 bought twice and 7 once gives "3 × 2, 7 × 1".
void ListCounts(std::ostringstream& md, const std::map<int32_t, int32_t>& counts) {
  std::string sep;
  if (counts.empty()) md << "none";
  for (auto [id, count] : counts) {
    md << sep << id << " × " << count;
    sep = ", ";
  }
}

// The mean of a field at the end of each day (the last sample of that day
// index) over the runs that reached the day; NaN for a day none reached.
std::vector<double> MeanByDay(const std::vector<const RunResult*>& runs, int32_t Sample::*field) {
  std::vector<double> sum(kDays, 0), count(kDays, 0);
  for (const RunResult* r : runs) {
    // Later samples of a day overwrite earlier ones, which leaves the end of the day as long as
    // the samples are in time order. Days outside the table are skipped, which keeps the indexing
    // below in range.
    std::map<int32_t, int32_t> last;
    for (const Sample& s : r->samples)
      if (s.day >= 0 && s.day < kDays) last[s.day] = s.*field;
    // Each run adds at most one value a day. If two runs end day 0 with 10 and 20 and only the
    // second reaches day 1, with 40, the means are 15 and 40, not 15 and 20.
    for (auto [day, value] : last) {
      sum[day] += value;
      count[day] += 1;
    }
  }
  // NaN keeps a day nobody reached apart from a day whose mean really is 0.
  std::vector<double> out(kDays);
  for (int32_t d = 0; d < kDays; ++d)
    out[d] = count[d] > 0 ? sum[d] / count[d] : std::numeric_limits<double>::quiet_NaN();
  return out;
}

// Labels count from 1, so index 0 is "1" and the win at index 7 is "8".
std::vector<std::string> DayTicks() {
  std::vector<std::string> ticks;
  for (int32_t d = 0; d < kDays; ++d) ticks.push_back(std::to_string(d + 1));
  return ticks;
}

// One pass over the runs gathers all the tallies; the table, the charts and the lists are then
// written from them. Runs that broke an invariant are counted in their own column but stay in
// every other figure too.
void CharacterSection(std::ostringstream& md, std::vector<Chart>& charts, const std::string& policy, int32_t character,
                      const std::vector<const RunResult*>& runs) {
  // Gives names such as "greedy_c1". The chart files and the image links below are both built from
  // it, so a change to the suffixes has to be made in both places.
  const std::string tag = policy + "_c" + std::to_string(character);
  int64_t wins = 0, finished = 0, broken = 0, revived = 0;
  std::map<std::string, int32_t> deaths;
  std::vector<double> dayCounts(kDays, 0);
  std::map<std::string, double> actions;
  std::map<int32_t, int32_t> kept, bought;
  for (const RunResult* r : runs) {
    wins += r->won ? 1 : 0;
    finished += r->finished ? 1 : 0;
    broken += r->broken.empty() ? 0 : 1;
    revived += r->revived ? 1 : 0;
    if (r->finished && !r->won) ++deaths[DeathReasonName(r->death_reason)];
    // A day outside the range falls into the first or last bar instead of writing past the vector,
    // so the bars still add up to the number of runs.
    dayCounts[std::clamp(r->day_reached, 0, kDays - 1)] += 1;
    for (const auto& [name, n] : r->actions) actions[name] += n;
    // goods_kept already holds a count for each id, while bought lists one id for each purchase,
    // hence adding n here and 1 below.
    for (auto [id, n] : r->goods_kept) kept[id] += n;
    for (int32_t id : r->bought) ++bought[id];
  }
  // Signed, to match the win count passed to Wilson. Body leaves out empty groups, and the n > 0
  // tests below also cover a direct call with no runs.
  const auto n = static_cast<int64_t>(runs.size());
  const Interval ci = Wilson(wins, n);
  md << "## " << policy << ", character " << character << "\n\n"
     << "| runs | wins | win rate | 95 % interval (Wilson) | finished | revived | broken |\n"
     << "| ---: | ---: | ---: | --- | ---: | ---: | ---: |\n"
     << "| " << n << " | " << wins << " | " << Percent(n > 0 ? static_cast<double>(wins) / n : 0) << " | "
     << Percent(ci.low) << " – " << Percent(ci.high) << " | " << finished << " | " << revived << " | " << broken
     << " |\n\n";

  // Only reasons that occurred get a bar, whereas the day chart below has all eight days, zeros
  // included.
  std::vector<Bar> deathBars;
  for (const auto& [name, count] : deaths) deathBars.push_back({name, static_cast<double>(count)});
  charts.push_back(
      {tag + "_deaths.svg",
       BarChartSvg({"Death reasons, character " + std::to_string(character), "reason", "runs"}, deathBars)});
  std::vector<Bar> dayBars;
  for (int32_t d = 0; d < kDays; ++d) dayBars.push_back({std::to_string(d + 1), dayCounts[d]});
  charts.push_back({tag + "_days.svg", BarChartSvg({"Day reached, character " + std::to_string(character),
                                                    "day (8: survived the seventh)", "runs"},
                                                   dayBars)});
  std::vector<Series> economy{{"money", MeanByDay(runs, &Sample::money)}, {"shards", MeanByDay(runs, &Sample::shards)}};
  charts.push_back(
      {tag + "_economy.svg",
       LineChartSvg({"Money and shards at the end of each day (mean)", "day", "amount"}, economy, DayTicks())});
  std::vector<Series> body{{"satiety", MeanByDay(runs, &Sample::satiety)}, {"health", MeanByDay(runs, &Sample::hp)}};
  charts.push_back(
      {tag + "_status.svg",
       LineChartSvg({"Satiety and health at the end of each day (mean)", "day", "points"}, body, DayTicks())});

  md << "Death reasons (runs that ended in death):\n\n";
  if (deaths.empty()) md << "- none\n";
  for (const auto& [name, count] : deaths) md << "- " << name << ": " << count << "\n";
  md << "\n![deaths](" << tag << "_deaths.svg) ![days](" << tag << "_days.svg)\n\n"
     << "![economy](" << tag << "_economy.svg) ![status](" << tag << "_status.svg)\n\n"
     << "Actions per run (mean): ";
  std::string sep;
  for (const auto& [name, total] : actions) {
    // Divides by all runs, including those that never took the action: 30 uses over 4 runs print
    // as 7.5.
    md << sep << name << " " << Fixed(n > 0 ? total / static_cast<double>(n) : 0);
    sep = ", ";
  }
  md << "\n\nItems bought at the library (item id × count; " << Fixed(Mean(runs, Purchases)) << " a run): ";
  ListCounts(md, bought);
  md << "\n\nGoods got by choice, found goods kept and grocery goods earned (bag item id × count): ";
  ListCounts(md, kept);
  md << "\n\n";
}

void TargetsSection(std::ostringstream& md, const std::vector<RunResult>& runs,
                    const std::vector<NeverBuyBatch>& neverBuy) {
  // With nothing to judge, the heading is left out as well.
  const std::vector<Target> targets = JudgeTargets(runs, neverBuy);
  if (targets.empty()) return;
  md << "## Targets\n\n| target | measured (95 % interval) | |\n| --- | --- | --- |\n";
  // judged is tested before met, so a target without a verdict is never shown as missed.
  for (const Target& t : targets)
    md << "| " << t.what << " | " << t.measured << " | " << (!t.judged ? "not judged" : t.met ? "met" : "**missed**") << " |\n";
  md << "\nEach target is judged on the measured rate; the interval tells how far the batch is from settling "
        "it (1,000 runs a policy and character narrow it to about ±3 points).\n\n";
}

// Side by side, when the folder holds more than one policy's runs.
void ComparisonSection(std::ostringstream& md, std::vector<Chart>& charts, const std::vector<RunResult>& runs) {
  const std::vector<std::string> policies = Policies(runs);
  if (policies.size() < 2) return;
  md << "## Policies compared\n\n"
     << "| policy | character | runs | win rate | 95 % interval | day reached (mean) | money at the end (mean) "
        "| library items a run | commonest death |\n"
     << "| --- | ---: | ---: | ---: | --- | ---: | ---: | ---: | --- |\n";
  std::vector<Bar> bars;
  for (const std::string& policy : policies)
    for (int32_t character : Characters(runs)) {
      const std::vector<const RunResult*> mine = RunsOf(runs, policy, character);
      // A policy need not have played every character found in the runs; such a pair gets no row
      // and no bar.
      if (mine.empty()) continue;
      const WinRate w = WinsOf(mine);
      const Interval ci = w.interval();
      md << "| " << policy << " | " << character << " | " << w.runs << " | " << Percent(w.rate()) << " | "
         << Percent(ci.low) << " – " << Percent(ci.high) << " | " << Fixed(Mean(mine, DayReached)) << " | "
         << Fixed(Mean(mine, MoneyAtEnd)) << " | " << Fixed(Mean(mine, Purchases)) << " | " << CommonestDeath(mine)
         << " |\n";
      // rate() is a fraction and the axis is in percent: 0.25 becomes a bar of 25.
      bars.push_back({policy + "\nc" + std::to_string(character), w.rate() * 100});
    }
  charts.push_back({"policies_win.svg", BarChartSvg({"Win rate by policy and character", "", "% of runs"}, bars)});
  md << "\n![win rates](policies_win.svg)\n\n";
}

// Here every purchased item gets a row, even with too few runs; the note in the last column marks
// those whose difference should not be relied on.
void PurchaseSection(std::ostringstream& md, const std::string& policy, const std::vector<const RunResult*>& runs) {
  const std::vector<PurchaseEffect> effects = PurchaseEffects(runs);
  md << "### " << policy << ": the win rate of runs that bought an item against those that did not\n\n";
  if (effects.empty()) {
    md << "No run bought anything.\n\n";
    return;
  }
  md << "The difference compares runs of the same character (see balance_targets.h). It does not judge the "
        "purchase target: a run that lives longer earns more and so buys more, dearer items, so a dear item "
        "looks strong here whatever it does; it only picks the items to play again without.\n\n"
     << "| item | bought in | win rate, bought | win rate, not bought | difference |\n"
     << "| ---: | ---: | ---: | ---: | ---: |\n";
  for (const PurchaseEffect& e : effects) {
    char lift[32];
    // The plus flag writes the sign of gains too, so 4 prints as "+4.0 points" and -2.5 as "-2.5
    // points". The value is already in points and is not scaled here.
    std::snprintf(lift, sizeof lift, "%+.1f points", e.lift);
    md << "| " << e.id << " | " << e.with.runs << " | " << Percent(e.with.rate()) << " | " << Percent(e.without.rate())
       << " | " << lift << (e.judged() ? "" : " (too few runs to judge)") << " |\n";
  }
  md << "\n";
}

// The fair measure of a purchase: the same seeds played never buying it.
void SameSeedSection(std::ostringstream& md, const std::vector<RunResult>& runs,
                     const std::vector<NeverBuyBatch>& neverBuy) {
  // No lifts means no section, as in a report made without never-buy batches to compare.
  const std::vector<SameSeedLift> lifts = SameSeedLifts(runs, neverBuy);
  if (lifts.empty()) return;
  md << "### greedy: the same seeds played never buying an item\n\n"
     << "The items the comparison below ranks highest, each played again on the same characters and seeds with "
        "the bot never buying it, so the runs differ only by that purchase. The lift (win rate with the item on "
        "the shelf minus win rate never buying it) judges the purchase target.\n\n"
     << "| item | character | bought in | win rate | win rate, never buying it | lift |\n"
     << "| ---: | ---: | ---: | ---: | ---: | ---: |\n";
  // The row shows in how many of the runs with the item on the shelf it was bought, because a
  // rarely bought item can hardly move the win rate. Such a row is kept but marked as not judged.
  for (const SameSeedLift& l : lifts) {
    char lift[32];
    std::snprintf(lift, sizeof lift, "%+.1f points", l.lift());
    md << "| " << l.id << " | " << l.character << " | " << l.bought << " of " << l.with.runs << " | "
       << Percent(l.with.rate()) << " | " << Percent(l.without.rate()) << " | " << lift
       << (l.judged() ? "" : " (bought too rarely to judge)") << " |\n";
  }
  md << "\n";
}

// Everything but the header: the sections and the charts they link.
void Body(std::ostringstream& md, std::vector<Chart>& charts, const std::vector<RunResult>& runs,
          const std::vector<NeverBuyBatch>& neverBuy) {
  // The section order is the order on the page, and policies keep the order of their first run.
  // ComparisonSection adds its chart only when there are at least two policies.
  TargetsSection(md, runs, neverBuy);
  ComparisonSection(md, charts, runs);
  for (const std::string& policy : Policies(runs)) {
    for (int32_t character : Characters(runs)) {
      const std::vector<const RunResult*> mine = RunsOf(runs, policy, character);
      if (!mine.empty()) CharacterSection(md, charts, policy, character, mine);
    }
    // The never-buy batches are greedy runs, so their section belongs to that policy alone and
    // comes before its purchase table. It is tied to the exact policy name.
    if (policy == "greedy") SameSeedSection(md, runs, neverBuy);
    PurchaseSection(md, policy, RunsOf(runs, policy, 0));
  }
}

// A non-empty broken text is what marks a run as broken. The note follows the policy name, as in
// "greedy never buying 12, character 1, seed 5, step 40", which gives the values a replay needs.
void ListBroken(std::ostringstream& md, const std::vector<RunResult>& runs, const std::string& note) {
  for (const RunResult& r : runs)
    if (!r.broken.empty())
      md << "- " << r.policy << note << ", character " << r.character << ", seed " << r.seed << ", step "
         << r.broken_step << ": " << r.broken << "\n";
}

int64_t BrokenCount(const std::vector<RunResult>& runs) {
  int64_t broken = 0;
  for (const RunResult& r : runs) broken += r.broken.empty() ? 0 : 1;
  return broken;
}

}  // namespace

std::string ReportMarkdown(const ReportInfo& info, const std::vector<RunResult>& runs,
                           const std::vector<NeverBuyBatch>& neverBuy) {
  // Filled by Body but not used further here: the page needs only the links, and WriteReport makes
  // the files.
  std::vector<Chart> charts;
  std::ostringstream md;
  md << "# Balance report: " << info.policy << " bots\n\n" << runs.size() << " runs from seed " << info.seed;
  int64_t broken = BrokenCount(runs);
  if (!neverBuy.empty()) {
    size_t more = 0;
    std::string items;
    for (size_t i = 0; i < neverBuy.size(); ++i) {
      more += neverBuy[i].runs.size();
      // Broken never-buy runs count as well, so the invariants sentence agrees with the list at
      // the end of the page.
      broken += BrokenCount(neverBuy[i].runs);
      // Joins the ids as prose: 4 alone, "4 and 7" for two, "4, 7 and 9" for three.
      items += (i == 0 ? "" : i + 1 == neverBuy.size() ? " and " : ", ") + std::to_string(neverBuy[i].item);
    }
    md << ", and " << more << " greedy runs on the same seeds never buying item " << items << " (one at a time)";
  }
  md << ". Made by `" << info.command << "`.\n\n";
  md << "Invariants: " << (broken == 0 ? "held in every run" : std::to_string(broken) + " run(s) broke one") << ".\n\n";
  Body(md, charts, runs, neverBuy);
  if (broken > 0) {
    md << "## Broken runs\n\nEach replays with `vellumtide --headless --bot POLICY --character C --seed S --data-dir "
          "DIR --bot-result DIR/result.json` on a fresh folder (and `--never-buy ID` for a never-buy run).\n\n";
    ListBroken(md, runs, "");
    for (const NeverBuyBatch& batch : neverBuy) ListBroken(md, batch.runs, " never buying " + std::to_string(batch.item));
  }
  return md.str();
}

// Stops at the first failure and returns it; files written before that stay in the folder.
vt::Result<> WriteReport(const std::string& folder, const ReportInfo& info, const std::vector<RunResult>& runs,
                         const std::vector<NeverBuyBatch>& neverBuy) {
  std::error_code code;
  // The error_code overload reports failure without throwing, and a folder that already exists is
  // no error.
  std::filesystem::create_directories(folder, code);
  if (code) return vt::Fail("cannot make the report folder " + folder + ": " + code.message());
  // Binary mode keeps line endings the same on every platform, and trunc replaces a file of an
  // earlier report. Writing to a stream that failed to open does nothing, so the one check after
  // the write also catches a failed open.
  auto write = [&folder](const std::string& name, const std::string& text) -> vt::Result<> {
    std::string path = (std::filesystem::path(folder) / name).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) return vt::Fail("cannot write " + path);
    return vt::Ok();
  };
  // The charts are made again here so the page and its files always match.
  std::vector<Chart> charts;
  // Body needs a stream to write to, but only the charts are wanted from this call.
  std::ostringstream ignored;
  Body(ignored, charts, runs, neverBuy);
  for (const Chart& chart : charts)
    if (vt::Result<> ok = write(chart.file, chart.svg); !ok) return ok;
  // dump() without an indent puts no line breaks inside an object, so each run takes exactly one
  // line. No runs give an empty file.
  auto jsonl = [&write](const std::string& name, const std::vector<RunResult>& of) {
    std::string lines;
    for (const RunResult& r : of) lines += ToJson(r).dump() + "\n";
    return write(name, lines);
  };
  if (vt::Result<> ok = jsonl("results.jsonl", runs); !ok) return ok;
  // The item id alone tells these files apart, so two batches for the same item would write to the
  // same file.
  for (const NeverBuyBatch& batch : neverBuy)
    if (vt::Result<> ok = jsonl("never-buy-" + std::to_string(batch.item) + ".jsonl", batch.runs); !ok) return ok;
  // The page goes last, so it is written only once the charts it links to and the results are in
  // place.
  return write("REPORT.md", ReportMarkdown(info, runs, neverBuy));
}

}  // namespace bots
