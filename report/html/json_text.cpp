// JSON strings and numbers for the page's data.
#include "report/html/json_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "report/text/cell_text.h"
#include "text/cp1251.h"

namespace wus::html {

char* WriteJsonString(char* out, std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  *out++ = '"';
  for (char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    if (b >= 0x80) {
      // Code page 1251 holds neither U+2028 nor U+2029, which a script
      // would read as line ends; its characters take two or three bytes.
      const char32_t c = Cp1251CodePoint(b);
      if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
      } else {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      }
      *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (b == '"' || b == '\\') {
      *out++ = '\\';
      *out++ = byte;
    } else if (b < 0x20 || b == '<' || b == '>' || b == '&' || b == 0x7F) {
      std::memcpy(out, "\\u00", 4);
      out[4] = kHex[b >> 4];
      out[5] = kHex[b & 15];
      out += 6;
    } else {
      *out++ = byte;
    }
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
