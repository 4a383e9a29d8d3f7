// Builds the test data folder of data_fixture.h with our own PNG writer and a
// hand-made WAV, so the tests need nothing from the art or sound cooks.
#include "tests/engine/assets/data_fixture.h"

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/platform/image.h"

namespace vt::testing {
namespace {

void write_text(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

void write_png(const std::string& path, int w, int h) {
  Bitmap b;
  b.width = w;
  b.height = h;
  b.rgba.assign(static_cast<size_t>(w) * h * 4, 200);
  SavePNG(b, path);
}

void put16(std::ofstream& out, uint16_t v) { out.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8)); }
void put32(std::ofstream& out, uint32_t v) {
  put16(out, static_cast<uint16_t>(v & 0xFFFF));
  put16(out, static_cast<uint16_t>(v >> 16));
}

// Half a second of a quiet 440 Hz tone, mono 16-bit at 22050 Hz.
void write_wav(const std::string& path) {
  const uint32_t rate = 22050, samples = rate / 2;
  std::ofstream out(path, std::ios::binary);
  out << "RIFF";
  put32(out, 36 + samples * 2);
  out << "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);
  put16(out, 1);
  put32(out, rate);
  put32(out, rate * 2);
  put16(out, 2);
  put16(out, 16);
  out << "data";
  put32(out, samples * 2);
  for (uint32_t i = 0; i < samples; ++i)
    put16(out, static_cast<uint16_t>(static_cast<int16_t>(2000 * std::sin(i * 2 * 3.14159265 * 440 / rate))));
}

}  // namespace

std::string MakeDataFolder(const std::string& name) {
  // One folder per process: CTest runs every test case as its own process, in parallel.
  std::filesystem::path root = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "art");
  std::filesystem::create_directories(root / "sound");
  std::string art = (root / "art").string() + "/";
  write_png(art + "panel.png", 12, 8);
  write_text(art + "panel.json", R"({"pivot": [6, 0], "border": [3, 2, 3, 2], "pixelsPerUnit": 50, "note": "ignored"})");
  write_png(art + "icon.png", 4, 4);
  write_text(art + "icon.json", R"({"pivot": "middle", "border": [1, 2]})");  // damaged: defaults stay
  write_text(art + "broken.png", "this is not a picture");
  std::string sound = (root / "sound").string() + "/";
  write_wav(sound + "coin.wav");
  write_wav(sound + "bgm.wav");
  write_text(sound + "broken.ogg", "OggS but not really");
  return root.string() + "/";
}

}  // namespace vt::testing
