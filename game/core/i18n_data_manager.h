// Localised text: looks a text key up in the text table (i18nCfg) and fills
// in its format arguments, in the device's language.
//
// The language is decided once, the first time a text is asked for: any
// Chinese system language (Simplified or Traditional) picks the zh_cn column,
// anything else, or no known language, the eng column. The system's preferred
// locales come from a provider (the platform's list by default), so tests and
// the game's --lang switch can set them, or force a language outright.
//
// Texts are composite formats: {n} is argument n in its plain text form,
// {n:fmt} with a number format ("0", "0.0", "F1", "D2", "N0", "P0" and the
// like), {n,w} pads to width w, and "{{" / "}}" are single braces. Rich-text
// tags pass through untouched. An unknown key gives "#ERROR#"; a text that
// names an argument that was not passed (or is malformed) comes back as
// written, unformatted.
//
// Players may also choose the language in the settings, applied at once: a
// change of the language in use (SetLanguageOverride) tells every listener
// registered with OnLanguageChanged, so fixed labels (i18nText) and the
// panels that are showing formatted texts put them up again.
//
// Depends on game/config/config_tables.h (i18nCfgMgr), engine/core/args.h,
// engine/core/log.h, engine/platform/platform.h (the default locale list).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/args.h"

class i18nDataManager {
 public:
  enum class Language { zh_cn, eng };
  using LocaleProvider = std::function<std::vector<std::string>()>;

  static i18nDataManager& Instance();

  // The text for `key` in the chosen language with `args` filled in.
  std::string GetText(const std::string& key, const vt::Args& args = vt::NoArgs()) const;

  // The language in use, decided on first use and then kept.
  Language lang() const;

  // Where the preferred locales come from ("zh_CN", "zh-Hant", "en_US"...).
  // Takes effect only before the language has been decided.
  void SetLocaleProvider(LocaleProvider provider);
  // Forces a language ("zh", "zh_cn", "en", "eng"); std::nullopt removes the
  // override. Answers false for a name it does not know, changing nothing.
  // When the language in use changes, the listeners are told, in the order
  // they registered.
  bool SetLanguageOverride(const std::optional<std::string>& name);

  // A registration for language changes that ends itself: the function is
  // called after each change while the token lives. Move-only.
  class [[nodiscard]] LanguageListener {
   public:
    LanguageListener() = default;
    LanguageListener(LanguageListener&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    LanguageListener& operator=(LanguageListener&& other) noexcept;
    LanguageListener(const LanguageListener&) = delete;
    LanguageListener& operator=(const LanguageListener&) = delete;
    ~LanguageListener() { reset(); }
    void reset();
    bool active() const { return id_ != 0; }

   private:
    friend class i18nDataManager;
    explicit LanguageListener(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
  };
  LanguageListener OnLanguageChanged(std::function<void()> fn);
  size_t languageListenerCount() const { return listeners_.size(); }
  // Forgets the decided language, the provider and the override (tests).
  void Reset();

  // The language rule over a preferred-locale list: the first entry is the
  // system language.
  static Language LanguageForLocales(const std::vector<std::string>& locales);

  // Composite formatting alone. Answers std::nullopt when the format is
  // malformed or names an argument that is missing or of an unknown kind.
  static std::optional<std::string> Format(const std::string& format, const vt::Args& args);
  // The plain text form of one argument under an optional number format.
  static std::optional<std::string> FormatArg(const std::any& arg, const std::string& format);

 private:
  i18nDataManager() = default;

  // The language in use if it is known yet (an override, or the decided one).
  std::optional<Language> KnownLanguage() const;

  LocaleProvider provider_;
  // By registration number, so they are told in the order they came.
  std::map<uint64_t, std::function<void()>> listeners_;
  uint64_t last_listener_ = 0;
  std::optional<Language> forced_;
  mutable std::optional<Language> decided_;
};
