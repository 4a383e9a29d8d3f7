// The phone-side calls, as this desktop build answers them. See public_java_bridge.h.
#include "game/ads/public_java_bridge.h"

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/platform/image.h"
#include "engine/platform/platform.h"
#include "game/flow/game_data_ref.h"

#ifndef VT_BUILD_ID
#define VT_BUILD_ID "unversioned"
#endif

namespace {

// WeChat takes share pictures as JPEG; 75 keeps them small enough to send.
constexpr int kShareJpegQuality = 75;

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  return folder;
}

}  // namespace

void PublicJavaBridge::Init(const AdSettings& settings) {
  settings_ = settings;
  app_id = settings.wechat_app_id;
  appActivity = "desktop";
  shareClass = settings.java_package + ".WXShareBridge";
  publicBridgeClass = settings.java_package + ".PublicBridge";
  vt::log::info("PublicJavaBridge", "bound " + shareClass + " and " + publicBridgeClass + " for " + app_id);
}

std::string PublicJavaBridge::ShareText() {
  return settings_.store_url + "\n" + settings_.share_title + "\n" + settings_.share_desc;
}

vt::Result<std::string> PublicJavaBridge::ShareWeb() {
  vt::Platform::Instance().SetClipboardText(ShareText());
  // The shared values object owns the picture; the settings' copy serves a
  // share made before it exists.
  const GameDataRef* shared = GameDataRef::Instance();
  const std::string& key = shared && !shared->share_img.empty() ? shared->share_img : settings_.share_img;
  std::string source = vt::Assets::dataFolder() + "art/" + key + ".png";
  vt::Result<vt::Bitmap> picture = vt::LoadImageFile(source);
  if (!picture) return picture.error_only();
  std::string folder = shareFolder.empty() ? vt::Platform::Instance().WritableFolder() : WithSlash(shareFolder);
  std::string target = folder + key + ".jpg";
  if (!vt::SaveJPG(*picture, target, kShareJpegQuality)) return vt::Fail(target + ": cannot write the share picture");
  return target;
}

std::string PublicJavaBridge::GetSha1() { return VT_BUILD_ID; }
