// The characters the game can draw: every text cell of the cooked tables (all
// languages), every string and character literal of the game's own code (the
// error screen of a damaged Config.data, the "×" and "…" the panels add), the
// build settings' taglines, and printable ASCII for the numbers and names put
// together at run time.
//
// The build cuts the bundled font to exactly these characters (the font_charset
// tool, run by data/font/cook.cmake), and a test checks that the cut font has a
// glyph for every one of them, naming the text that brought a missing one in.
//
// Depends on game/config (the loaded tables), engine/core/result.h.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace font_charset {

// One text the game may draw and where it comes from, so a missing glyph can be
// traced: "i18nCfg \"ui.main.title\" eng" or "game/ui/ui_panel_setting.cpp:42".
struct ShownText {
  std::string where;
  std::string text;  // UTF-8
};

// Every string cell of every table now loaded (ConfigManager::LoadConfig first).
std::vector<ShownText> ConfigTexts();

// Every string and character literal of one C++ source with its escapes
// decoded; comments are skipped. `name` starts each `where`.
std::vector<ShownText> SourceLiterals(const std::string& name, std::string_view source);

// The C++ sources (.cpp and .h) under the folders, sorted so the output does
// not depend on the order the file system lists them in.
std::vector<std::filesystem::path> SourceFiles(const std::vector<std::filesystem::path>& folders);

// What the tool and the test both read: the tables of `configData`, the
// literals of the sources under `codeFolders` (named relative to `root`) and
// the whole of each file in `textFiles`. Fails naming a file it cannot read.
struct Inputs {
  std::string configData;
  std::filesystem::path root;
  std::vector<std::filesystem::path> codeFolders;
  std::vector<std::filesystem::path> textFiles;
};
vt::Result<std::vector<ShownText>> GatherTexts(const Inputs& inputs);

// The code points of UTF-8 text; malformed bytes are passed over (the code
// holds byte patterns such as a byte-order mark to look for, never drawn).
std::vector<uint32_t> Codepoints(std::string_view utf8);

// The sorted distinct characters of the texts with printable ASCII added;
// control characters are left out, as the text layout never draws them.
std::vector<uint32_t> Charset(const std::vector<ShownText>& texts);

std::string EncodeUtf8(const std::vector<uint32_t>& codepoints);

// One character a text needs that the font lacks.
struct MissingGlyph {
  uint32_t codepoint = 0;
  std::string where;
  std::string text;
};

// The characters of the texts (control characters aside) that `hasGlyph`
// denies, each reported once, at the first text that needs it.
std::vector<MissingGlyph> FindMissing(const std::vector<ShownText>& texts,
                                      const std::function<bool(uint32_t)>& hasGlyph);

bool IsControl(uint32_t codepoint);

}  // namespace font_charset
