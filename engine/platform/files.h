// Reading the read-only packaged data. On desktop it is a folder; inside an
// Android package it is not a folder at all, so every read of packaged data
// (art side files, the configuration file, existence checks) goes through
// SDL's file streams, which reach into the package there.
//
// Depends on: nothing outside the standard library (SDL2 in the .cpp).
#pragma once

#include <string>

namespace vt {

// True when the file can be opened for reading.
bool PackagedFileExists(const std::string& path);
// Reads the whole file. On failure answers false and puts a message naming
// the file into *error.
bool ReadPackagedFile(const std::string& path, std::string& out, std::string* error);

}  // namespace vt
