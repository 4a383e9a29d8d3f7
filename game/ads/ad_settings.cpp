// Reading the ad and share build settings. See ad_settings.h.
#include "game/ads/ad_settings.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/platform/files.h"

namespace {

using nlohmann::json;

// Counts code points, since the taglines are Chinese.
size_t Utf8Length(const std::string& text) {
  size_t count = 0;
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so each character adds one
  // through its lead byte. The three bytes E4 BD A0 mask to C0, 80 and 80, and count as 1.
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

bool AllDigits(const std::string& text) {
  if (text.empty()) return false;
  // Read as unsigned char because std::isdigit is undefined for negative values, which a plain
  // char can hold for bytes above 7F.
  for (unsigned char c : text) {
    if (!std::isdigit(c)) return false;
  }
  return true;
}

// Gives every field error one form: path "ads.json", field "share_title" and what "missing" read
// "ads.json: field share_title: missing".
vt::Error FieldError(const std::string& path, const char* field, const std::string& what) {
  return vt::Fail(path + ": field " + field + ": " + what);
}

vt::Result<std::string> Text(const json& doc, const std::string& path, const char* field) {
  auto it = doc.find(field);
  if (it == doc.end()) return FieldError(path, field, "missing");
  if (!it->is_string() || it->get<std::string>().empty()) return FieldError(path, field, "not a non-empty text");
  return it->get<std::string>();
}

// Zero passes here, which lets house_ad_load_delay be 0; CheckShapes is stricter and refuses 0 for
// house_ad_seconds.
vt::Result<double> Seconds(const json& doc, const std::string& path, const char* field) {
  auto it = doc.find(field);
  if (it == doc.end()) return FieldError(path, field, "missing");
  if (!it->is_number() || it->get<double>() < 0) return FieldError(path, field, "not a number of seconds");
  return it->get<double>();
}

// What the network and WeChat accept: fixed-length ids and tagline lengths.
vt::Result<> CheckShapes(const AdSettings& s, const std::string& path) {
  if (s.pangle_app_id.size() != 7 || !AllDigits(s.pangle_app_id))
    return FieldError(path, "pangle_app_id", "not a 7-digit number");
  if (s.pangle_ad_id.size() != 9 || !AllDigits(s.pangle_ad_id))
    return FieldError(path, "pangle_ad_id", "not a 9-digit number");
  if (s.wechat_app_id.size() != 18) return FieldError(path, "wechat_app_id", "not 18 characters");
  // The taglines are measured in code points and the ids above in bytes. With size(), 21 Chinese
  // characters of three bytes each would count as 63 and be refused.
  if (Utf8Length(s.share_title) != 21) return FieldError(path, "share_title", "not 21 characters");
  if (Utf8Length(s.share_desc) != 19) return FieldError(path, "share_desc", "not 19 characters");
  if (s.house_ad_seconds <= 0) return FieldError(path, "house_ad_seconds", "must be above 0");
  return vt::Ok();
}

vt::Result<std::vector<std::pair<std::string, std::string>>> ExtraData(const json& doc, const std::string& path) {
  auto it = doc.find("mediation_extra");
  if (it == doc.end() || !it->is_array()) return FieldError(path, "mediation_extra", "missing or not a list");
  std::vector<std::pair<std::string, std::string>> out;
  for (const json& pair : *it) {
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
      return FieldError(path, "mediation_extra", "each entry must be [key, value] texts");
    out.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
  }
  // Checked after the loop, so a malformed entry is reported before a wrong count. An empty list
  // also ends here.
  if (out.size() != 2) return FieldError(path, "mediation_extra", "needs exactly two entries");
  return out;
}

}  // namespace

// An empty folder gives the relative path "settings/ads.json", not one starting at the root, and a
// folder already ending in a slash gets no second one.
std::string AdSettingsPath(const std::string& dataFolder) {
  if (dataFolder.empty() || dataFolder.back() == '/') return dataFolder + "settings/ads.json";
  return dataFolder + "/settings/ads.json";
}

vt::Result<AdSettings> ParseAdSettings(const std::string& text, const std::string& path) {
  // With exceptions off, malformed text comes back as a discarded value, which the next line turns
  // into an ordinary error.
  json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) return vt::Fail(path + ": not a JSON object");
  AdSettings s;
  struct TextField {
    const char* name;
    std::string* into;
  };
  // Each row pairs a JSON field with the member of s it fills, so a new required text needs only a
  // row here, plus a check in CheckShapes if its form matters. The loop stops at the first bad
  // field, and s is returned only when everything has passed.
  const TextField texts[] = {{"pangle_app_id", &s.pangle_app_id}, {"pangle_ad_id", &s.pangle_ad_id},
                             {"wechat_app_id", &s.wechat_app_id}, {"java_package", &s.java_package},
                             {"store_url", &s.store_url},         {"share_title", &s.share_title},
                             {"share_desc", &s.share_desc},       {"share_img", &s.share_img}};
  for (const TextField& field : texts) {
    vt::Result<std::string> value = Text(doc, path, field.name);
    if (!value) return value.error_only();
    *field.into = std::move(value).value();
  }
  vt::Result<std::vector<std::pair<std::string, std::string>>> extra = ExtraData(doc, path);
  if (!extra) return extra.error_only();
  s.mediation_extra = std::move(extra).value();
  vt::Result<double> seconds = Seconds(doc, path, "house_ad_seconds");
  if (!seconds) return seconds.error_only();
  s.house_ad_seconds = *seconds;
  vt::Result<double> delay = Seconds(doc, path, "house_ad_load_delay");
  if (!delay) return delay.error_only();
  s.house_ad_load_delay = *delay;
  // Runs last because it reads the members filled above; before that the ids would still be empty
  // and fail their length checks.
  if (vt::Result<> shapes = CheckShapes(s, path); !shapes) return shapes.error_only();
  return s;
}

vt::Result<AdSettings> LoadAdSettings(const std::string& path) {
  // A settings file is a few hundred bytes; anything near the bound is damage.
  vt::Result<std::string> text = vt::ReadWholeFile(path, 64 * 1024);
  // A failed read is passed on as it is, so parsing only ever sees text that was read
  // successfully.
  if (!text) return text.error_only();
  return ParseAdSettings(*text, path);
}
