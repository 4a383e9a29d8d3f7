// Crash safety of the saves: a writer process stores both records in a loop
// and is killed with SIGKILL at random moments, in a folder of the build tree
// on the real disk. After every kill the files are read raw first: each main
// file must be whole, the last record the writer reported or the one it was
// writing when it died, and each backup a whole record just before it. Then
// both records must load the same way through the game's own Init, no file
// may need to be moved aside, and no temporary file may be left.
//
// Power loss, which a kill does not show, is tested on files in memory in
// tests/game/survival/save_power_loss_test.cpp.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "game/survival/save_data_manager.h"
#include "tests/extra/save_crash_record.h"

namespace fs = std::filesystem;

namespace {

struct Reported {
  int32_t run = 0;
  int32_t profile = 0;
};

// Starts the writer on `folder`; gives its pid and the read end of its stdout.
pid_t StartWriter(const std::string& folder, int& out) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    execl(VT_CRASH_WRITER, VT_CRASH_WRITER, folder.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  out = fds[0];
  return pid;
}

// Waits until the writer has said something (it has loaded the records), up
// to a few seconds; what it said is kept in `text`.
void WaitForWriter(int fd, std::string& text) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, 5000) <= 0) return;
  char buffer[256];
  ssize_t n = read(fd, buffer, sizeof buffer);
  if (n > 0) text.append(buffer, static_cast<size_t>(n));
}

// Reads the writer's reports after its death and keeps the last of each kind.
void ReadReports(int fd, std::string text, Reported& last) {
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(fd);
  std::istringstream lines(text);
  char kind = 0;
  int32_t value = 0;
  while (lines >> kind >> value) {
    if (kind == 'S') last.run = value;
    if (kind == 'G') last.profile = value;
  }
}

// A scratch folder on the disk the build tree is on: the saves of a real
// player are on a disk too, and a memory folder would hide how its calls behave.
std::string ScratchFolder(const char* stem) {
  fs::create_directories(VT_CRASH_FOLDER);
  std::string pattern = std::string(VT_CRASH_FOLDER) + "/" + stem + "_XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data())) return "";
  return name.data();
}

// The counter of the record stored raw in a file: none when the file is
// missing, -1 when it is there but not whole or not one the writer wrote.
std::optional<int32_t> RawCounter(const std::string& path, bool run) {
  if (!fs::exists(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  nlohmann::json stored = nlohmann::json::parse(in, nullptr, false);
  if (stored.is_discarded()) return -1;
  if (run) {
    auto record = SaveDataManager::ParseRunRecord(stored);
    if (!record || !*record) return -1;
    return crash_record::CounterOf(**record).value_or(-1);
  }
  auto record = SaveDataManager::ParseProfileRecord(stored);
  if (!record) return -1;
  return crash_record::CounterOf(*record).value_or(-1);
}

// Checks one record's two files as the kill left them, before anything reads
// them; gives the main file's counter (0 when no write of it ever finished).
int32_t CheckRawFiles(const std::string& folder, const char* key, bool run, int32_t last) {
  const std::string main = folder + "/" + key + ".json";
  const std::optional<int32_t> stored = RawCounter(main, run);
  const std::optional<int32_t> backup = RawCounter(main + ".bak", run);
  if (!stored) {
    EXPECT_EQ(last, 0) << main << " is missing although a write of it was reported";
    EXPECT_FALSE(backup.has_value()) << main << " is missing but its backup is there";
    return 0;
  }
  EXPECT_TRUE(*stored == last || *stored == last + 1) << main << " holds " << *stored << ", last reported " << last;
  // The backup is the record before the main one, or already the main one
  // when the kill fell between refreshing it and renaming the new record in.
  if (*stored <= 1 && !backup) return *stored;
  EXPECT_TRUE(backup && (*backup == *stored - 1 || *backup == *stored))
      << main << ".bak holds " << backup.value_or(-2) << " beside " << *stored;
  return *stored;
}

// How long one turn of the writer's loop (both records) takes on this disk,
// measured on a scratch folder; durable writes cost what fsync costs here.
std::chrono::microseconds TimeOfOneTurn() {
  const std::string name = ScratchFolder("vt_crash_time");
  if (name.empty()) return std::chrono::milliseconds(5);
  SaveDataManager& saves = SaveDataManager::Instance();
  saves.Init(name);
  constexpr int kTurns = 5;
  auto start = std::chrono::steady_clock::now();
  for (int n = 1; n <= kTurns; ++n) {
    saves.data = crash_record::RunFor(n);
    saves.Save();
    saves.globalSaveData = crash_record::ProfileFor(n);
    saves.SaveGlobalData();
  }
  auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  fs::remove_all(name);
  return took / kTurns;
}

// The files of the folder, sorted.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SaveCrashSafety, EveryKillLeavesTheLastOrThePreviousRecord) {
  const std::string folder = ScratchFolder("vt_crash");
  ASSERT_FALSE(folder.empty());
  vt::log::set_level(vt::log::Level::Error);

  std::mt19937 rng(20261223);
  // Most kills land while the writer is in its loop, within its first two
  // turns after it has loaded, so they fall on every step of a write; every
  // fifth comes at any moment from its start, often while it is still
  // loading what the previous kill left.
  const int turn = static_cast<int>(std::clamp<int64_t>(TimeOfOneTurn().count(), 500, 100000));
  std::uniform_int_distribution<int> loopDelay(0, 2 * turn);
  std::uniform_int_distribution<int> startDelay(0, 2 * turn + 10000);
  constexpr int kKills = 210;
  Reported last;
  int killsInTheLoop = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    int out = -1;
    pid_t pid = StartWriter(folder, out);
    ASSERT_GT(pid, 0);
    std::string said;
    if (kill % 5 != 0) {
      WaitForWriter(out, said);
      killsInTheLoop += said.rfind("R 0", 0) == 0;
      std::this_thread::sleep_for(std::chrono::microseconds(loopDelay(rng)));
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(startDelay(rng)));
    }
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself with status " << status;
    ReadReports(out, said, last);

    // The files as the kill left them...
    const int32_t rawRun = CheckRawFiles(folder, SaveDataManager::kRunKey, true, last.run);
    const int32_t rawProfile = CheckRawFiles(folder, SaveDataManager::kProfileKey, false, last.profile);
    if (::testing::Test::HasFailure()) break;

    // ...and both records as the game loads them: the same, with nothing
    // moved aside and the temporary files of the cut-short write gone.
    SaveDataManager& saves = SaveDataManager::Instance();
    saves.Init(folder);
    int32_t run = 0;
    if (saves.data) {
      auto counter = crash_record::CounterOf(*saves.data);
      ASSERT_TRUE(counter.has_value()) << "the run record is not one the writer wrote";
      run = *counter;
    }
    int32_t profile = 0;
    if (!(saves.globalSaveData == GlobalSaveData{})) {
      auto counter = crash_record::CounterOf(saves.globalSaveData);
      ASSERT_TRUE(counter.has_value()) << "the profile record is not one the writer wrote";
      profile = *counter;
    }
    EXPECT_EQ(run, rawRun);
    EXPECT_EQ(profile, rawProfile);
    for (const std::string& name : FilesIn(folder)) {
      EXPECT_TRUE(name.ends_with(".json") || name.ends_with(".json.bak")) << name << " is left in the save folder";
    }
    if (::testing::Test::HasFailure()) break;
    last = {run, profile};
  }
  // The kills must really have hit a writer at work, not only its start-up,
  // and writes must have completed between them (the counter only grows
  // through completed writes), so kills fell on many different writes.
  EXPECT_GE(killsInTheLoop, kKills * 3 / 4);
  EXPECT_GT(last.run, kKills / 4);
  fs::remove_all(folder);
}

}  // namespace
