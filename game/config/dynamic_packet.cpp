// The packet cursor: checked little-endian reads, writes for the exporter, and
// the lenient UTF-8 decoding of strings. See dynamic_packet.h.
#include "game/config/dynamic_packet.h"

#include <bit>
#include <cstring>

namespace {

// Length of the well-formed UTF-8 sequence starting at `at`, or 0 when the
// bytes there are not one. `bad_length` gets the length of the maximal
// subpart to replace (at least 1), following the Unicode recommendation that
// .NET and browsers share, so one damaged character becomes one U+FFFD.
size_t Utf8SequenceLength(const uint8_t* at, size_t left, size_t& bad_length) {
  bad_length = 1;
  const uint8_t lead = at[0];
  if (lead < 0x80) return 1;
  size_t need = 0;
  // These bounds apply to the second byte only; later bytes take the full 80 to BF range.
  uint8_t low = 0x80;
  uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2;
    if (lead == 0xE0) low = 0xA0;   // no overlong three-byte forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3;
    if (lead == 0xF0) low = 0x90;   // no overlong four-byte forms
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    // 80 to C1 and F5 to FF cannot start a sequence, so the one byte is replaced by itself.
    return 0;
  }
  for (size_t i = 1; i <= need; ++i) {
    // A sequence cut off by the end of the input counts as damaged, and `bad_length` covers the
    // bytes that were there.
    if (i >= left) return 0;
    const uint8_t b = at[i];
    const uint8_t lo = i == 1 ? low : 0x80;
    const uint8_t hi = i == 1 ? high : 0xBF;
    if (b < lo || b > hi) return 0;
    // Grows with each accepted byte. For E2 82 41 the 82 fits and the 41 does not, so 0 is
    // returned with `bad_length` 2, and the 41 is then decoded afresh as "A".
    bad_length = i + 1;
  }
  return need + 1;
}

}  // namespace

// `run` marks the first byte not yet copied to `out` and `i` the byte being examined; everything
// between them is known to be valid.
std::string DecodeUtf8Lossy(std::span<const uint8_t> bytes) {
  static constexpr char kReplacement[] = "\xEF\xBF\xBD";
  const char* text = reinterpret_cast<const char*>(bytes.data());
  std::string out;
  // Only a first estimate: a single bad byte becomes three, so the result can outgrow the input.
  out.reserve(bytes.size());
  // Valid stretches are copied whole; only a damaged sequence is handled
  // byte by byte.
  size_t run = 0;
  size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] < 0x80) {
      ++i;
      continue;
    }
    size_t bad = 1;
    const size_t n = Utf8SequenceLength(bytes.data() + i, bytes.size() - i, bad);
    if (n != 0) {
      i += n;
      continue;
    }
    out.append(text + run, i - run);
    out.append(kReplacement, 3);
    // `bad` is at least 1, so the loop moves forward even on garbage.
    i += bad;
    run = i;
  }
  // Copies the valid tail; for undamaged input `run` is still 0 and this is the only copy.
  out.append(text + run, bytes.size() - run);
  return out;
}

// Stops at the first damaged sequence. Empty text is valid.
bool IsValidUtf8(std::string_view text) {
  const auto* data = reinterpret_cast<const uint8_t*>(text.data());
  size_t i = 0;
  while (i < text.size()) {
    size_t bad = 1;
    const size_t n = Utf8SequenceLength(data + i, text.size() - i, bad);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Reader and writer

void PacketBinaryReader::Require(size_t count, const char* what) const {
  // Comparing with the bytes left, rather than adding `count` to the position, avoids overflow for
  // huge counts. It relies on the position never exceeding the size.
  const size_t left = stream_.bytes.size() - stream_.position;
  if (count <= left) return;
  throw PacketError("reading " + std::string(what) + " of " + std::to_string(count) + " bytes at offset " +
                    std::to_string(stream_.position) + " runs past the end (" + std::to_string(left) +
                    " bytes left)");
}

int32_t PacketBinaryReader::ReadInt32() {
  Require(4, "an int32");
  const uint8_t* p = stream_.bytes.data() + stream_.position;
  // Assembling by shifts gives the same value on any host byte order and needs no alignment: 2C 01
  // 00 00 reads as 300.
  const uint32_t bits = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  stream_.position += 4;
  return static_cast<int32_t>(bits);
}

float PacketBinaryReader::ReadSingle() {
  Require(4, "a float");
  const uint8_t* p = stream_.bytes.data() + stream_.position;
  const uint32_t bits = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  stream_.position += 4;
  // Reinterprets the bits without converting the number: 00 00 80 3F gives 1.0.
  return std::bit_cast<float>(bits);
}

// The view points into the stream's own vector, so a later write that grows the stream can leave
// it dangling.
std::span<const uint8_t> PacketBinaryReader::ReadSpan(size_t count) {
  Require(count, "a byte run");
  std::span<const uint8_t> out(stream_.bytes.data() + stream_.position, count);
  stream_.position += count;
  return out;
}

std::vector<uint8_t> PacketBinaryReader::ReadBytes(size_t count) {
  std::span<const uint8_t> run = ReadSpan(count);
  return std::vector<uint8_t>(run.begin(), run.end());
}

// Overwrites from the cursor and grows the stream only past its end. With 10 bytes and the cursor
// at 4, writing 4 bytes leaves the size at 10 and the cursor at 8.
void PacketBinaryWriter::WriteBytes(std::span<const uint8_t> bytes) {
  const size_t end = stream_.position + bytes.size();
  if (end > stream_.bytes.size()) stream_.bytes.resize(end);
  // An empty span may carry a null pointer, which memcpy must not be given even for zero bytes.
  if (!bytes.empty()) std::memcpy(stream_.bytes.data() + stream_.position, bytes.data(), bytes.size());
  stream_.position = end;
}

void PacketBinaryWriter::WriteInt32(int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  const uint8_t raw[4] = {uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16), uint8_t(bits >> 24)};
  WriteBytes(raw);
}

void PacketBinaryWriter::WriteSingle(float value) { WriteInt32(std::bit_cast<int32_t>(value)); }

// ---------------------------------------------------------------------------
// DynamicPacket

DynamicPacket::DynamicPacket() : mReader(mMemStream), mWriter(mMemStream) {}

DynamicPacket::DynamicPacket(std::span<const uint8_t> bytes) : DynamicPacket() {
  mWriter.WriteBytes(bytes);
  // Writing left the cursor at the end; without the rewind the first read would find nothing left.
  mMemStream.position = 0;
}

void DynamicPacket::Seek(size_t position) {
  // A position equal to the size is allowed: it is where appending continues.
  if (position > mMemStream.bytes.size()) throw PacketError("seek past the end of the packet");
  mMemStream.position = position;
}

int32_t DynamicPacket::PackReadInt32() { return mReader.ReadInt32(); }

float DynamicPacket::PackReadFloat() { return mReader.ReadSingle(); }

std::vector<uint8_t> DynamicPacket::PackReadBytes(int32_t count) {
  // Checked before the cast, which would turn a negative count into an enormous one.
  if (count < 0) throw PacketError("negative byte count " + std::to_string(count));
  return mReader.ReadBytes(static_cast<size_t>(count));
}

std::string DynamicPacket::PackReadString() {
  // Kept before the length is read, so errors name the offset where the string's prefix starts.
  const size_t at = mMemStream.position;
  const int32_t length = mReader.ReadInt32();
  if (length == 0) return {};
  if (length < 0) {
    throw PacketError("negative string length " + std::to_string(length) + " at offset " + std::to_string(at));
  }
  // ReadSpan would refuse this too, but its message would not say that a string length was at
  // fault.
  if (static_cast<size_t>(length) > Remaining()) {
    throw PacketError("string length " + std::to_string(length) + " at offset " + std::to_string(at) +
                      " runs past the end (" + std::to_string(Remaining()) + " bytes left)");
  }
  // The cursor moves by the stored length even when replacements change the decoded size, so the
  // next field is still read from the right place.
  return DecodeUtf8Lossy(mReader.ReadSpan(static_cast<size_t>(length)));
}

void DynamicPacket::PackWriteInt32(int32_t value) { mWriter.WriteInt32(value); }

void DynamicPacket::PackWriteFloat(float value) { mWriter.WriteSingle(value); }

void DynamicPacket::PackWriteString(std::string_view text) {
  // Refused before anything is written, so the stream is not left with a prefix lacking its text.
  if (text.size() > static_cast<size_t>(INT32_MAX)) throw PacketError("string too long for the packet");
  mWriter.WriteInt32(static_cast<int32_t>(text.size()));
  mWriter.WriteBytes(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}
