// The engine's log: levelled messages with a channel name.
//
// Everything goes to standard error for now; the platform layer may install a
// sink (Android's log, a file) with set_sink. Callers hand over a finished
// string (this compiler has no <format>; build it with std::string or ostringstream).
// Safe to call from any thread; the sink is called under a lock.
//
// Depends on: the standard library only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vt::log {

enum class Level { Debug = 0, Info = 1, Warning = 2, Error = 3 };

using Sink = std::function<void(Level, std::string_view channel, std::string_view message)>;

// Messages below this level are dropped. Default: Info.
void set_level(Level level);
Level level();

// Replaces where messages go; an empty sink restores standard error.
void set_sink(Sink sink);

// Listeners see every message that passes the level, besides the sink (the
// scripted driver keeps what was logged for its expect-log). Answers an id
// for remove_listener.
int add_listener(Sink listener);
void remove_listener(int id);

void write(Level level, std::string_view channel, std::string_view message);

inline void debug(std::string_view channel, std::string_view message) { write(Level::Debug, channel, message); }
inline void info(std::string_view channel, std::string_view message) { write(Level::Info, channel, message); }
inline void warning(std::string_view channel, std::string_view message) { write(Level::Warning, channel, message); }
inline void error(std::string_view channel, std::string_view message) { write(Level::Error, channel, message); }

std::string_view level_name(Level level);

}  // namespace vt::log
