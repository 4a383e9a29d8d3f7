// The calls the ad layer makes into the phone's side of the application: the
// WeChat share of the game's store page and the signature text the lobby's
// hidden tap counter shows.
//
// On this desktop build there is no phone side: ShareWeb puts the page URL and
// the two taglines on the clipboard and writes the share picture as a JPEG
// (quality 75) into the writable folder; GetSha1 answers the build's own id
// (the commit it was built from), which stays the same for one binary.
//
// Depends on: ad_settings.h, engine/platform (clipboard, folders, image
// files), engine/assets/assets.h (where the cooked art is).
#pragma once

#include <string>

#include "engine/core/result.h"
#include "game/ads/ad_settings.h"

class PublicJavaBridge {
 public:
  // The WeChat application id, from the build settings.
  static inline std::string app_id;
  // Where a share goes on the phone side; on desktop they only name it in logs.
  static inline std::string appActivity;
  static inline std::string shareClass;
  static inline std::string publicBridgeClass;
  // Folder the share picture is written to; empty: the platform's writable folder.
  static inline std::string shareFolder;

  // Takes the ids, the page and the taglines from the settings and binds the
  // phone-side classes (on desktop: only their names).
  static void Init(const AdSettings& settings);
  // Hands the share on. Answers the picture's path, or what went wrong (the
  // text is on the clipboard either way).
  static vt::Result<std::string> ShareWeb();
  static std::string GetSha1();

  // The text put on the clipboard: URL, title and description, one a line.
  static std::string ShareText();

 private:
  static inline AdSettings settings_;
};
