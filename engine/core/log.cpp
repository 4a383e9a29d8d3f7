// Levelled log with a replaceable sink; standard error by default.
//
// Writes may come from worker threads (a background job that fails), so the
// sink is called under a lock and the level is atomic. The lock is recursive:
// a sink that itself logs must not hang the program.
//
// Depends on: log.h.
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace vt::log {
namespace {

std::atomic<Level> g_level{Level::Info};

std::recursive_mutex& sink_mutex() {
  static auto* m = new std::recursive_mutex();  // usable during static destruction
  return *m;
}

Sink& sink() {
  static auto* s = new Sink();
  return *s;
}

struct Listener {
  int id;
  Sink fn;
};
std::vector<Listener>& listeners() {
  static auto* l = new std::vector<Listener>();
  return *l;
}
int g_last_listener = 0;

void write_stderr(Level level, std::string_view channel, std::string_view message) {
  std::fprintf(stderr, "[%.*s] %.*s: %.*s\n", static_cast<int>(level_name(level).size()), level_name(level).data(),
               static_cast<int>(channel.size()), channel.data(), static_cast<int>(message.size()), message.data());
}

}  // namespace

void set_level(Level level) { g_level = level; }
Level level() { return g_level; }

void set_sink(Sink s) {
  std::lock_guard<std::recursive_mutex> lock(sink_mutex());
  sink() = std::move(s);
}

int add_listener(Sink listener) {
  std::lock_guard<std::recursive_mutex> lock(sink_mutex());
  listeners().push_back({++g_last_listener, std::move(listener)});
  return g_last_listener;
}

void remove_listener(int id) {
  std::lock_guard<std::recursive_mutex> lock(sink_mutex());
  std::erase_if(listeners(), [id](const Listener& l) { return l.id == id; });
}

void write(Level level, std::string_view channel, std::string_view message) {
  if (level < g_level.load()) return;
  std::lock_guard<std::recursive_mutex> lock(sink_mutex());
  for (const Listener& l : listeners()) l.fn(level, channel, message);
  if (sink()) {
    sink()(level, channel, message);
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
