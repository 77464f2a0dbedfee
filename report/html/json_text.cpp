// JSON strings and numbers for the page's data.
#include "report/html/json_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "report/text/cell_text.h"
#include "text/cp1251.h"

namespace wus::html {

namespace {

// What one byte of a name becomes inside a JSON string: at most six bytes.
struct JsonByte {
  unsigned char size;
  char text[kJsonBytesPerByte];
};

JsonByte EncodeJsonByte(unsigned char b) {
  static constexpr char kHex[] = "0123456789abcdef";
  JsonByte e{};
  if (b >= 0x80) {
    // Code page 1251 holds neither U+2028 nor U+2029, which a script
    // would read as line ends; its characters take two or three bytes.
    const char32_t c = Cp1251CodePoint(b);
    if (c < 0x800) {
      e.text[e.size++] = static_cast<char>(0xC0 | (c >> 6));
    } else {
      e.text[e.size++] = static_cast<char>(0xE0 | (c >> 12));
      e.text[e.size++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    e.text[e.size++] = static_cast<char>(0x80 | (c & 0x3F));
  } else if (b == '"' || b == '\\') {
    e.text[e.size++] = '\\';
    e.text[e.size++] = static_cast<char>(b);
  } else if (b < 0x20 || b == '<' || b == '>' || b == '&' || b == 0x7F) {
    std::memcpy(e.text, "\\u00", 4);
    e.text[4] = kHex[b >> 4];
    e.text[5] = kHex[b & 15];
    e.size = 6;
  } else {
    e.text[e.size++] = static_cast<char>(b);
  }
  return e;
}

// Every byte's form, worked out once: a name is then copied a table entry
// a byte, with no test per byte.
const std::array<JsonByte, 256>& JsonBytes() {
  static const std::array<JsonByte, 256> table = [] {
    std::array<JsonByte, 256> t{};
    for (unsigned b = 0; b < 256; ++b) t[b] = EncodeJsonByte(static_cast<unsigned char>(b));
    return t;
  }();
  return table;
}

}  // namespace

char* WriteJsonString(char* out, std::string_view bytes) {
  const std::array<JsonByte, 256>& table = JsonBytes();
  *out++ = '"';
  for (char byte : bytes) {
    // The room JsonStringBytes asks for holds a whole entry at any byte.
    const JsonByte& e = table[static_cast<unsigned char>(byte)];
    std::memcpy(out, e.text, kJsonBytesPerByte);
    out += e.size;
  }
  *out++ = '"';
  return out;
}

char* WriteJsonNumber(char* out, std::uint32_t value) {
  return std::to_chars(out, out + kJsonCountBytes, value).ptr;
}

char* WriteJsonFixed(char* out, double value) {
  if (!std::isfinite(value)) {
    std::memcpy(out, "null", 4);
    return out + 4;
  }
  return WriteFixedCell(out, value) - 1;  // without the cell's tab
}

void AppendJsonString(std::string* out, std::string_view bytes) {
  const std::size_t size = out->size();
  out->resize(size + JsonStringBytes(bytes));
  out->resize(static_cast<std::size_t>(WriteJsonString(out->data() + size, bytes) - out->data()));
}

void AppendJsonNumber(std::string* out, std::uint32_t value) {
  char digits[kJsonCountBytes];
  out->append(digits, WriteJsonNumber(digits, value));
}

void AppendJsonNumber(std::string* out, double value) {
  if (!std::isfinite(value)) {
    out->append("null");
    return;
  }
  char digits[32];
  out->append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void AppendJsonFixed(std::string* out, double value) {
  char text[kMaxCellBytes];
  out->append(text, WriteJsonFixed(text, value));
}

}  // namespace wus::html
