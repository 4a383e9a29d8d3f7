// A process that writes both save records in an endless loop, for the
// crash-safety test, which kills it with SIGKILL at random moments.
//
// It loads the records the way the game does, continues counting from what it
// found, and after every successful write reports "S <n>" or "G <n>" on
// standard output with a raw write, so the report is out before the next
// write begins; "R 0" says the records are loaded. Usage: save_crash_writer <folder>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "game/survival/save_data_manager.h"
#include "tests/extra/save_crash_record.h"

namespace {

void Report(char kind, int32_t n) {
  std::string line = std::string(1, kind) + " " + std::to_string(n) + "\n";
  ssize_t ignored = ::write(STDOUT_FILENO, line.data(), line.size());
  (void)ignored;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: save_crash_writer <folder>\n");
    return 2;
  }
  vt::log::set_level(vt::log::Level::Error);
  SaveDataManager& saves = SaveDataManager::Instance();
  saves.Init(argv[1]);
  int32_t run = saves.data ? saves.data->money : 0;
  int32_t profile = saves.globalSaveData.shards;
  Report('R', 0);  // loaded; the writes begin
  for (;;) {
    ++run;
    saves.data = crash_record::RunFor(run);
    if (saves.Save()) Report('S', run);
    ++profile;
    saves.globalSaveData = crash_record::ProfileFor(profile);
    if (saves.SaveGlobalData()) Report('G', profile);
  }
}
