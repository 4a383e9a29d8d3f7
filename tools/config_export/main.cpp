// config_export <tables dir> <out Config.data>
//
// Reads the sixteen spreadsheets, checks them and writes Config.data. Every
// problem is printed as "file:line: column: message"; with any problem no
// file is written (and an old one is removed, so the build cannot go on with
// stale data). Warnings are printed but do not stop the export.
//
// Depends on game/config/sheet_export.h.
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/config/sheet_export.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: config_export <tables dir> <out Config.data>\n");
    return 2;
  }
  const std::string tables = argv[1];
  const std::string out = argv[2];
  const vt::Result<SheetExport> result = ExportSheets(tables);
  if (!result) {
    std::fprintf(stderr, "%s\nconfig_export: %s not written\n", result.error().c_str(), out.c_str());
    std::error_code ec;
    std::filesystem::remove(out, ec);
    return 1;
  }
  for (const std::string& warning : result->warnings) std::fprintf(stderr, "%s\n", warning.c_str());
  const vt::Result<> written = WriteFileAtomically(out, result->bytes);
  if (!written) {
    std::fprintf(stderr, "config_export: %s\n", written.error().c_str());
    return 1;
  }
  std::printf("config_export: wrote %zu bytes to %s\n", result->bytes.size(), out.c_str());
  return 0;
}
