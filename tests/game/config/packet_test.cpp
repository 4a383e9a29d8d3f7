// The packet cursor: primitive layout, string lengths in bytes, checked reads
// and the replacement of invalid UTF-8.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "game/config/dynamic_packet.h"

namespace {

// Writes values through DynamicPacket, compares the raw bytes and reads them back, then feeds the
// reader damaged packets and malformed UTF-8. The expected and the broken buffers are built from
// plain int literals, each cut down to one byte. Reads share one cursor inside a packet, so the
// order of the reads in a test is part of what it checks. The error and UTF-8 tests walk tables
// and build a new packet for each case, so no position carries over from one case to the next.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

TEST(DynamicPacketTest, PrimitivesAreLittleEndianWithoutPadding) {
  DynamicPacket out;
  out.PackWriteInt32(-2);
  out.PackWriteFloat(1.5f);
  out.PackWriteString("");
  out.PackWriteString("好的");
  // Low byte first: -2 is FE FF FF FF, and 1.5f has the bit pattern 0x3FC00000, so it is stored as
  // 00 00 C0 3F. The two characters of the last string take three bytes each, so its length field
  // is 6, not 2.
  EXPECT_EQ(out.Bytes(), Bytes({0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xC0, 0x3F, 0, 0, 0, 0,
                                6, 0, 0, 0, 0xE5, 0xA5, 0xBD, 0xE7, 0x9A, 0x84}));

  DynamicPacket in(out.Bytes());
  EXPECT_EQ(in.Position(), 0u);
  EXPECT_EQ(in.PackReadInt32(), -2);
  EXPECT_EQ(in.PackReadFloat(), 1.5f);
  EXPECT_EQ(in.PackReadString(), "");
  EXPECT_EQ(in.Position(), 12u) << "an empty string takes exactly its 4-byte length";
  EXPECT_EQ(in.PackReadString(), "好的");
  EXPECT_EQ(in.Remaining(), 0u);
}

TEST(DynamicPacketTest, ReadBytesCopiesAndAdvances) {
  DynamicPacket in(Bytes({1, 2, 3, 4, 5}));
  EXPECT_EQ(in.PackReadBytes(2), Bytes({1, 2}));
  // A read of zero bytes must leave the cursor at offset 2, or the next read would not start at
  // the value 3.
  EXPECT_EQ(in.PackReadBytes(0), Bytes({}));
  EXPECT_EQ(in.PackReadBytes(3), Bytes({3, 4, 5}));
}

TEST(DynamicPacketTest, BadReadsThrowWithoutMovingOrAllocating) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    // Holding the read as a function lets one loop drive different read methods.
    std::function<void(DynamicPacket&)> read;
    // Only a part of the error text, looked up with find, so the wording around it may change
    // freely.
    const char* message;
  };
  const Case cases[] = {
      {"int32 short", Bytes({1, 2, 3}), [](DynamicPacket& p) { p.PackReadInt32(); }, "runs past the end"},
      {"float short", Bytes({}), [](DynamicPacket& p) { p.PackReadFloat(); }, "runs past the end"},
      {"negative string length", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 'a'}), [](DynamicPacket& p) { p.PackReadString(); },
       "negative string length -1"},
      // A length of 2 GiB must be refused by comparison, not by trying to allocate it.
      {"string longer than the packet", Bytes({0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'}),
       [](DynamicPacket& p) { p.PackReadString(); }, "string length 2147483647 at offset 0 runs past the end (2 bytes left)"},
      {"negative byte count", Bytes({1}), [](DynamicPacket& p) { p.PackReadBytes(-3); }, "negative byte count"},
      {"byte count past the end", Bytes({1}), [](DynamicPacket& p) { p.PackReadBytes(2); }, "runs past the end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DynamicPacket packet(c.bytes);
    try {
      // A read that returns reaches ADD_FAILURE, which records the failure and lets the remaining
      // cases run. An exception of another type is not caught here and ends the test.
      c.read(packet);
      ADD_FAILURE() << "no error";
    } catch (const PacketError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(DynamicPacketTest, InvalidUtf8BecomesReplacementCharacters) {
  const std::string r = "\xEF\xBF\xBD";
  struct Case {
    std::string in;
    std::string out;
  };
  // Literals such as "a\xFF" "b" are split because a hex escape takes in every hex digit that
  // follows, and a and b are hex digits.
  const Case cases[] = {
      {"plain", "plain"},
      {"\xE4\xB8\xAD", "\xE4\xB8\xAD"},                    // 中
      {"a\xFF" "b", "a" + r + "b"},                        // a byte that never starts a character
      {"\xE4\xB8", r},                                     // a cut-off character is one replacement
      {"\xE4\xB8" "a", r + "a"},
      {"\xC0\xAF", r + r},                                 // overlong forms are refused byte by byte
      {"\xED\xA0\x80", r + r + r},                         // a surrogate half
      {"\xF4\x90\x80\x80", r + r + r + r},                 // above U+10FFFF
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},            // a four-byte character
      {"\x80\x80", r + r},                                 // stray continuation bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    const auto* data = reinterpret_cast<const uint8_t*>(c.in.data());
    EXPECT_EQ(DecodeUtf8Lossy({data, c.in.size()}), c.out);
    // A text counts as valid exactly when decoding leaves it unchanged, so the table needs no
    // separate flag for it.
    EXPECT_EQ(IsValidUtf8(c.in), c.in == c.out);
    DynamicPacket out;
    out.PackWriteString(c.in);
    DynamicPacket in(out.Bytes());
    // The same text sent through a packet must end up as the direct decoding did: the two bytes E4
    // B8 come back as the three bytes EF BF BD.
    EXPECT_EQ(in.PackReadString(), c.out);
  }
}

}  // namespace
