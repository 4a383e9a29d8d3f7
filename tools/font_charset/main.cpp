// font_charset <out chars.txt> <Config.data> <source root> [--code DIR]... [--text FILE]...
//
// Writes, as one line of UTF-8, every character the game can draw: the texts
// of Config.data, the literals of the C++ sources under each --code folder and
// the whole of each --text file (see font_charset.h). The font cook hands the
// list to the subsetter. The file is rewritten only when the list changes, so
// an edit to the code that brings no new character does not cut the font again.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/platform/files.h"
#include "tools/font_charset/font_charset.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: font_charset <out chars.txt> <Config.data> <source root> [--code DIR]... [--text FILE]...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return Usage();
  const std::string out = argv[1];
  font_charset::Inputs inputs;
  inputs.configData = argv[2];
  inputs.root = argv[3];
  for (int i = 4; i < argc; i += 2) {
    if (i + 1 >= argc) return Usage();
    if (std::strcmp(argv[i], "--code") == 0) {
      inputs.codeFolders.emplace_back(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--text") == 0) {
      inputs.textFiles.emplace_back(argv[i + 1]);
    } else {
      return Usage();
    }
  }
  const vt::Result<std::vector<font_charset::ShownText>> texts = font_charset::GatherTexts(inputs);
  if (!texts) {
    std::fprintf(stderr, "font_charset: %s\n", texts.error().c_str());
    return 1;
  }
  const std::vector<uint32_t> chars = font_charset::Charset(*texts);
  const std::string line = font_charset::EncodeUtf8(chars) + "\n";
  const vt::Result<std::string> old = vt::ReadWholeFile(out);
  if (old && *old == line) return 0;
  const vt::Result<> written = vt::WriteFileAtomic(out, line);
  if (!written) {
    std::fprintf(stderr, "font_charset: %s\n", written.error().c_str());
    return 1;
  }
  std::printf("font_charset: %zu characters from %zu texts, written to %s\n", chars.size(), texts->size(), out.c_str());
  return 0;
}
