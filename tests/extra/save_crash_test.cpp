// Crash safety of the saves: a writer process stores both records in a loop
// and is killed with SIGKILL at random moments. After every kill both records
// must load, whole, each equal to the last one the writer reported or the one
// it was writing when it died; no file may ever need to be moved aside.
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

// A scratch folder, in memory when the system has one: a SIGKILL leaves the
// page cache intact, so what is tested here does not depend on fsync, and a
// memory folder keeps the test quick and steady on a busy disk.
std::string ScratchFolder(const char* stem) {
  std::string base = fs::is_directory("/dev/shm") && access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  std::string pattern = base + "/" + stem + "_XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data())) return "";
  return name.data();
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

bool AnyFileMovedAside(const std::string& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
  }
  return false;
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

    // Both records load as the game loads them...
    SaveDataManager& saves = SaveDataManager::Instance();
    saves.Init(folder);
    ASSERT_FALSE(AnyFileMovedAside(folder)) << "a record was damaged";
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
    // ...and each is the last reported write or the one that was under way.
    EXPECT_TRUE(run == last.run || run == last.run + 1) << "run " << run << ", last reported " << last.run;
    EXPECT_TRUE(profile == last.profile || profile == last.profile + 1)
        << "profile " << profile << ", last reported " << last.profile;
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
