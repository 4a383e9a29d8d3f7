// What the lobby asked of the stand-in shop and equipment pages, in order
// ("shop.Refresh", "equipment.SetData", "equipment.Clear").
#pragma once

#include <string>
#include <vector>

struct LobbyPageCalls {
  static LobbyPageCalls& Instance();
  std::vector<std::string> log;
};
