// The packet cursor the configuration tables are read from (and, in the
// exporter, written to): little-endian int32, float32 and length-prefixed
// UTF-8 strings, with no alignment or padding.
//
// Reading is checked: a read that would run past the end, or a negative string
// length, throws PacketError, and lengths are compared with the bytes left
// before anything is allocated, so a damaged file can never make us allocate
// or read out of bounds. Invalid UTF-8 is replaced by U+FFFD as it is decoded.
//
// Depends on the standard library only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A bad read of the packet: past the end, or a negative length.
class PacketError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bytes of the packet and the cursor shared by its reader and writer.
struct PacketMemStream {
  std::vector<uint8_t> bytes;
  size_t position = 0;
};

// Reads primitives at the stream's cursor and moves it on.
class PacketBinaryReader {
 public:
  explicit PacketBinaryReader(PacketMemStream& stream) : stream_(stream) {}
  int32_t ReadInt32();
  float ReadSingle();
  // Exactly `count` bytes; throws before allocating when fewer are left.
  std::vector<uint8_t> ReadBytes(size_t count);
  // A view of the next `count` bytes, for decoding without a copy.
  std::span<const uint8_t> ReadSpan(size_t count);

 private:
  void Require(size_t count, const char* what) const;
  PacketMemStream& stream_;
};

// Writes primitives at the stream's cursor, growing the stream as needed.
class PacketBinaryWriter {
 public:
  explicit PacketBinaryWriter(PacketMemStream& stream) : stream_(stream) {}
  void WriteInt32(int32_t value);
  void WriteSingle(float value);
  void WriteBytes(std::span<const uint8_t> bytes);

 private:
  PacketMemStream& stream_;
};

class DynamicPacket {
 public:
  // An empty packet to write into.
  DynamicPacket();
  // A packet over a copy of `bytes`, cursor at 0.
  explicit DynamicPacket(std::span<const uint8_t> bytes);
  DynamicPacket(const DynamicPacket&) = delete;
  DynamicPacket& operator=(const DynamicPacket&) = delete;

  int32_t PackReadInt32();
  float PackReadFloat();
  // An int32 byte count L, then L bytes of UTF-8. L = 0 reads nothing more.
  std::string PackReadString();
  std::vector<uint8_t> PackReadBytes(int32_t count);

  void PackWriteInt32(int32_t value);
  void PackWriteFloat(float value);
  // Writes the byte count and the bytes as they are (no re-encoding).
  void PackWriteString(std::string_view text);

  size_t Position() const { return mMemStream.position; }
  size_t Remaining() const { return mMemStream.bytes.size() - mMemStream.position; }
  void Seek(size_t position);
  const std::vector<uint8_t>& Bytes() const { return mMemStream.bytes; }

  PacketMemStream mMemStream;
  PacketBinaryReader mReader;
  PacketBinaryWriter mWriter;
};

// Decodes UTF-8, replacing each maximal invalid subsequence by U+FFFD.
std::string DecodeUtf8Lossy(std::span<const uint8_t> bytes);
// True when `text` is well-formed UTF-8 (no surrogates, no overlong forms).
bool IsValidUtf8(std::string_view text);
