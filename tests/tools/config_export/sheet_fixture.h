// A small, complete and valid set of the sixteen spreadsheets, held as lines
// so a test can break one thing and see what the exporter says. Every file
// starts with one comment line and its header (line 2); rows follow from
// line 3.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

class SheetFixture {
 public:
  SheetFixture();

  // Adds a row at the end of `file` ("BagItemCfg"); answers its line number.
  int Append(const std::string& file, const std::string& row);
  // Replaces the first line of `file` starting with `prefix`; answers its line.
  int Replace(const std::string& file, const std::string& prefix, const std::string& row);
  // Removes the first line of `file` starting with `prefix`; answers its line.
  int Remove(const std::string& file, const std::string& prefix);
  // Drops a whole file.
  void Drop(const std::string& file) { files.erase(file); }

  // Writes every file as <dir>/<name>.tsv into a fresh folder and answers it.
  std::filesystem::path Write(const std::string& name) const;

  std::map<std::string, std::vector<std::string>> files;
};

// A fresh empty folder under the test temp folder.
std::filesystem::path FreshTempFolder(const std::string& name);
