// The build settings of the ad and share layer, read from
// <data>/settings/ads.json at start: the ad network's ids and the mediation's
// reward-check data, the WeChat application id, the store page, the two share
// taglines, the share picture's art key and the house ad's timing.
//
// Depends on: engine/core/result.h, nlohmann-json (in the .cpp).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/result.h"

struct AdSettings {
  std::string pangle_app_id;  // 7 digits
  std::string pangle_ad_id;   // 9 digits
  std::vector<std::pair<std::string, std::string>> mediation_extra;
  std::string wechat_app_id;  // 18 characters
  std::string java_package;
  std::string store_url;
  std::string share_title;  // 21 characters
  std::string share_desc;   // 19 characters
  std::string share_img;    // art key of the share picture
  // Length of the house ad's "video" and the wait before it counts as loaded.
  double house_ad_seconds = 5;
  double house_ad_load_delay = 1;
};

// The settings file under a data folder ("<folder>/settings/ads.json").
std::string AdSettingsPath(const std::string& dataFolder);

// Reads and checks the file. The error names the file and the field.
vt::Result<AdSettings> LoadAdSettings(const std::string& path);
// The same from text already read; `path` only names it in errors.
vt::Result<AdSettings> ParseAdSettings(const std::string& text, const std::string& path);
