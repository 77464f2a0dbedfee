// The code page 1251 table, both ways, and UTF-8 encoding.
#include "text/cp1251.h"

#include <algorithm>
#include <array>

namespace wus {
namespace {

constexpr char32_t kUnassigned = 0xFFFD;  // the character of byte 0x98

// Code points of the bytes 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F
// and 0x00 to 0x7F stand for themselves.
constexpr std::array<char32_t, 64> kHighBytes = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  //
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  //
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  //
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  //
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  //
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};
// The assertion ties the table's entry for 0x98 to kUnassigned, so that Cp1251ByteOf finds 0x98
// again for U+FFFD and every byte string survives decoding and encoding.
static_assert(kHighBytes[0x98 - 0x80] == kUnassigned);

// One entry for each byte 0x80 to 0xBF, pairing the code point it stands for with the byte itself.
struct ReverseEntry {
  char32_t codePoint;
  unsigned char byte;
};

// The characters of the bytes 0x80 to 0xBF, sorted by code point.
constexpr std::array<ReverseEntry, 64> kReverse = [] {
  std::array<ReverseEntry, 64> entries{};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    entries[i] = {kHighBytes[i], static_cast<unsigned char>(0x80 + i)};
  }
  // kHighBytes is in byte order; sorting by code point lets Cp1251ByteOf look a character up with
  // a binary search instead of a scan.
  std::sort(entries.begin(), entries.end(),
            [](const ReverseEntry& a, const ReverseEntry& b) { return a.codePoint < b.codePoint; });
  return entries;
}();

}  // namespace

// Every byte maps to a character, so this never fails: ASCII stands for itself, 0xC0 to 0xFF are a
// fixed offset (0xC5 gives 0x0410 + 5 = U+0415), and only 0x80 to 0xBF need the table.
char32_t Cp1251CodePoint(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte >= 0xC0) return 0x0410 + (byte - 0xC0u);
  return kHighBytes[byte - 0x80u];
}

// The two linear ranges are checked first, so U+0415 gives 0xC0 + 5 = 0xC5 without a search; on
// false, *byte is left unwritten.
bool Cp1251ByteOf(char32_t c, unsigned char* byte) {
  if (c < 0x80) {
    *byte = static_cast<unsigned char>(c);
    return true;
  }
  if (c >= 0x0410 && c <= 0x044F) {
    *byte = static_cast<unsigned char>(0xC0 + (c - 0x0410));
    return true;
  }
  // U+0098 is in no table entry, since 0x98 stands for U+FFFD, so it is accepted here; both U+0098
  // and U+FFFD give 0x98.
  if (c == 0x0098) {
    *byte = 0x98;
    return true;
  }
  auto it = std::lower_bound(
      kReverse.begin(), kReverse.end(), c,
      [](const ReverseEntry& entry, char32_t key) { return entry.codePoint < key; });
  // lower_bound gives the first entry whose code point is not below c; reaching the end or finding
  // another code point means no byte stands for c.
  if (it == kReverse.end() || it->codePoint != c) return false;
  *byte = it->byte;
  return true;
}

// The number of bytes follows the range of c; for U+0415, below 0x800, this writes 0xC0 | 0x10 =
// 0xD0 and then 0x80 | 0x15 = 0x95.
void AppendUtf8(char32_t c, std::string* out) {
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (c >> 6)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (c >> 12)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (c >> 18)));
    out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

void AppendCp1251AsUtf8(std::string* out, std::string_view bytes) {
  for (char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    // ASCII bytes are copied directly, which gives the same output as decoding them, without the
    // call.
    if (b < 0x80) {
      out->push_back(byte);
    } else {
      AppendUtf8(Cp1251CodePoint(b), out);
    }
  }
}

std::string Cp1251ToUtf8(std::string_view bytes) {
  std::string out;
  // Each byte yields at least one UTF-8 byte, so the input size is a lower bound for the output.
  out.reserve(bytes.size());
  AppendCp1251AsUtf8(&out, bytes);
  return out;
}

}  // namespace wus
