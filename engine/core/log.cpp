// Levelled log with a replaceable sink; standard error by default.
// Depends on: log.h.
#include "engine/core/log.h"

#include <cstdio>
#include <utility>

namespace vt::log {
namespace {

Level g_level = Level::Info;
Sink g_sink;

void write_stderr(Level level, std::string_view channel, std::string_view message) {
  std::fprintf(stderr, "[%.*s] %.*s: %.*s\n", static_cast<int>(level_name(level).size()), level_name(level).data(),
               static_cast<int>(channel.size()), channel.data(), static_cast<int>(message.size()), message.data());
}

}  // namespace

void set_level(Level level) { g_level = level; }
Level level() { return g_level; }
void set_sink(Sink sink) { g_sink = std::move(sink); }

void write(Level level, std::string_view channel, std::string_view message) {
  if (level < g_level) return;
  if (g_sink) {
    g_sink(level, channel, message);
    return;
  }
  write_stderr(level, channel, message);
}

std::string_view level_name(Level level) {
  switch (level) {
    case Level::Debug: return "debug";
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
  }
  return "?";
}

}  // namespace vt::log
