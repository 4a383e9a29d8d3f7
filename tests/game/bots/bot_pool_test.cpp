// The batch against children that misbehave: each stands in for the game
// as a tiny shell script, so a crash, a hang, a failed exit and a good run
// are each what the batch must tell apart. The batch waits for (or kills)
// every child it starts, so no process outlives a case.
#include "game/bots/bot_pool.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// A good result for whatever the batch asks; the script writes it to the
// path after --bot-result.
std::string GoodResult() {
  bots::RunResult r;
  r.policy = "greedy";
  r.character = 1;
  r.seed = 5;
  r.won = true;
  r.finished = true;
  r.bought = {104};
  return bots::ToJson(r).dump();
}

std::string WriteChild(const fs::path& folder, const std::string& body) {
  const fs::path exe = folder / "child.sh";
  std::ofstream out(exe);
  out << "#!/bin/sh\n"
      << "all=\"$*\"\n"
      << "while [ $# -gt 0 ]; do [ \"$1\" = --bot-result ] && result=\"$2\"; shift; done\n"
      << "echo '" << GoodResult() << "' > \"$result.good\"\n"
      << body << "\n";
  out.close();
  chmod(exe.c_str(), 0755);
  return exe.string();
}

TEST(BotPoolTest, CrashesHangsAndFailedExitsAreToldApartAndTheirSeedsKept) {
  struct Case {
    const char* what;
    const char* body;
    bool crashed, hung;
    const char* broken;  // part of the broken text; empty: the run held
  };
  const Case cases[] = {
      {"a good run", "mv \"$result.good\" \"$result\"", false, false, ""},
      {"killed by a signal", "kill -SEGV $$", true, false, "crashed (signal 11)"},
      {"no result", "exit 3", true, false, "left no result (exit 3)"},
      {"a result, then a failed exit", "mv \"$result.good\" \"$result\"; exit 1", true, false,
       "exited with code 1 after its result"},
      {"never ends", "exec sleep 60", false, true, "hung (killed after"},
      // No body: the program is not there, so no run was played at all.
      {"cannot start", nullptr, true, false, "could not start ("},
  };
  const fs::path root = fs::temp_directory_path() / "vt_bot_pool_test";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root);
    fs::create_directories(root);
    bots::BatchConfig config;
    config.exe = c.body ? WriteChild(root, c.body) : (root / "no-such-program").string();
    config.workFolder = (root / "work").string();
    config.seed = 5;
    config.hangSeconds = 0.5;
    const std::vector<bots::RunResult> results = bots::RunBatch(config);
    ASSERT_EQ(results.size(), 1u);
    const bots::RunResult& r = results[0];
    EXPECT_EQ(r.seed, 5u);
    EXPECT_EQ(r.crashed, c.crashed);
    EXPECT_EQ(r.hung, c.hung);
    if (*c.broken == '\0') {
      EXPECT_EQ(r.broken, "");
      EXPECT_EQ(r.bought, std::vector<int32_t>{104});
      EXPECT_FALSE(fs::exists(root / "work" / "greedy-c1-s5"));  // a good run's folder goes
    } else {
      EXPECT_NE(r.broken.find(c.broken), std::string::npos) << r.broken;
      EXPECT_NE(r.broken.find("save folder kept"), std::string::npos);
      EXPECT_TRUE(fs::exists(root / "work" / "greedy-c1-s5" / "GlobalData.json"));
    }
  }
  fs::remove_all(root);
}

TEST(BotPoolTest, EveryPolicyPlaysEveryCharacterAndSeed) {
  const fs::path root = fs::temp_directory_path() / "vt_bot_pool_order_test";
  fs::remove_all(root);
  fs::create_directories(root);
  bots::BatchConfig config;
  config.exe = WriteChild(root, "exit 3");
  config.workFolder = (root / "work").string();
  config.policies = {bots::Policy::Random, bots::Policy::Scripted};
  config.characters = {2, 4};
  config.runs = 2;
  config.seed = 10;
  config.jobs = 3;
  std::vector<std::string> order;
  for (const bots::RunResult& r : bots::RunBatch(config))
    order.push_back(r.policy + " c" + std::to_string(r.character) + " s" + std::to_string(r.seed));
  EXPECT_EQ(order, (std::vector<std::string>{"random c2 s10", "random c2 s11", "random c4 s10", "random c4 s11",
                                             "scripted c2 s10", "scripted c2 s11", "scripted c4 s10",
                                             "scripted c4 s11"}));
  fs::remove_all(root);
}

TEST(BotPoolTest, NeverBuyBatchesReplayTheGreedySeedsWithoutEachItem) {
  const fs::path root = fs::temp_directory_path() / "vt_bot_pool_never_buy_test";
  fs::remove_all(root);
  fs::create_directories(root);
  bots::BatchConfig config;
  config.exe = WriteChild(root, "echo \"$all\" >> " + (root / "args").string() + "; mv \"$result.good\" \"$result\"");
  config.workFolder = (root / "work").string();
  config.policies = {bots::Policy::Random, bots::Policy::Greedy};
  config.characters = {1, 3};
  config.seed = 10;
  config.jobs = 1;  // one at a time, so the children's lines come in batch order
  const std::vector<bots::NeverBuyBatch> batches = bots::RunNeverBuyBatches(config, {305, 306});
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].item, 305);
  EXPECT_EQ(batches[1].item, 306);
  for (const bots::NeverBuyBatch& b : batches) EXPECT_EQ(b.runs.size(), 2u);  // one seed, two characters
  std::ifstream in(root / "args");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u);
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    EXPECT_NE(lines[i].find("--bot greedy --seed 10 --character " + std::string(i % 2 ? "3" : "1")),
              std::string::npos);
    EXPECT_NE(lines[i].find(i < 2 ? "--never-buy 305" : "--never-buy 306"), std::string::npos);
  }
  EXPECT_FALSE(fs::exists(root / "work" / "never-buy-305"));  // clean runs leave no folder
  config.policies = {bots::Policy::Random};
  EXPECT_TRUE(bots::RunNeverBuyBatches(config, {305}).empty());
  fs::remove_all(root);
}

}  // namespace
