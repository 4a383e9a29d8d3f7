// The invariants every bot step checks: health and satiety within 0 and
// their ceilings (a dead run may hold the fatal value below 0), money and shards never negative, the clock only moving
// forward within a run, both records on disk loadable, no "#ERROR#" on a
// visible label, no error-level log line. Check answers the first broken one
// in words, or nothing.
//
// The driver's own failures (channel "script") are the bot's business, not
// the game's, and are left out of the log rule; BotPlayer counts them.
//
// Depends on: game/survival (records), engine/ui/inspect.h, engine/core/log.h.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace bots {

class InvariantChecker {
 public:
  explicit InvariantChecker(std::string saveFolder);
  ~InvariantChecker();
  InvariantChecker(const InvariantChecker&) = delete;
  InvariantChecker& operator=(const InvariantChecker&) = delete;

  std::optional<std::string> Check();

  // The parts, public for the tests.
  std::optional<std::string> CheckStatus();
  std::optional<std::string> CheckClock();
  std::optional<std::string> CheckRecords() const;
  static std::optional<std::string> CheckLabels();
  std::optional<std::string> CheckLog();

 private:
  struct ErrorLines {
    std::mutex mutex;
    std::string first;
  };
  std::string folder_;
  std::shared_ptr<ErrorLines> errors_;
  int listener_ = 0;
  uint64_t generation_ = 0;
  int64_t last_hour_ = -1;
};

}  // namespace bots
