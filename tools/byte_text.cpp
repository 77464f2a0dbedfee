// UTF-8 text back to the bytes it stands for.
#include "tools/byte_text.h"

#include <cstdint>

#include "text/cp1251.h"
#include "text/format.h"

namespace wus::tool {
namespace {

// Decodes the UTF-8 sequence at `text[*pos]`, advancing `*pos`. Returns
// false iff the bytes there are no valid, shortest-form sequence.
bool DecodeUtf8(std::string_view text, std::size_t* pos, char32_t* c) {
  // The lead byte alone decides the sequence length and the payload bits it carries, so a stray
  // continuation byte (0x80 to 0xBF) or a byte from 0xF8 up falls through to the final else.
  auto lead = static_cast<unsigned char>(text[*pos]);
  std::size_t length;
  char32_t value;
  char32_t minimum;
  if (lead < 0x80) {
    *c = lead;
    ++*pos;
    return true;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1Fu, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0Fu, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07u, minimum = 0x10000;
  } else {
    return false;
  }
  // A lead byte that promises more bytes than remain fails here, so the loop below never reads
  // past the end of `text`.
  if (text.size() - *pos < length) return false;
  for (std::size_t i = 1; i < length; ++i) {
    auto next = static_cast<unsigned char>(text[*pos + i]);
    if ((next & 0xC0) != 0x80) return false;
    value = (value << 6) | (next & 0x3Fu);
  }
  // Rejects overlong forms, where C0 80 decodes to 0, below the minimum 0x80. Also rejects values
  // past U+10FFFF, where F4 90 80 80 gives 0x110000, and UTF-16 surrogate halves.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
  *c = value;
  *pos += length;
  return true;
}

}  // namespace

bool Utf8ToBytes(std::string_view utf8, std::string* bytes, std::string* error) {
  bytes->clear();
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t c;
    if (!DecodeUtf8(utf8, &pos, &c)) {
      *error = StringPrintf("invalid UTF-8 at byte %zu", pos);
      return false;
    }
    unsigned char byte;
    // Each decoded character must map back to exactly one byte, so the output has one byte per
    // input character.
    if (!Cp1251ByteOf(c, &byte)) {
      *error =
          StringPrintf("U+%04X is not a character of code page 1251", static_cast<unsigned>(c));
      return false;
    }
    bytes->push_back(static_cast<char>(byte));
  }
  return true;
}

}  // namespace wus::tool
