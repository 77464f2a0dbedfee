// JSON strings and numbers for the page's data.
#include "report/html/json_text.h"

#include <charconv>
#include <cmath>

#include "report/text/cell_text.h"
#include "text/cp1251.h"

namespace wus::html {

void AppendJsonString(std::string* out, std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  out->push_back('"');
  for (char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    if (b >= 0x80) {
      // Code page 1251 holds neither U+2028 nor U+2029, which a script
      // would read as line ends.
      AppendUtf8(Cp1251CodePoint(b), out);
    } else if (b == '"' || b == '\\') {
      out->push_back('\\');
      out->push_back(byte);
    } else if (b < 0x20 || b == '<' || b == '>' || b == '&' || b == 0x7F) {
      out->append("\\u00");
      out->push_back(kHex[b >> 4]);
      out->push_back(kHex[b & 15]);
    } else {
      out->push_back(byte);
    }
  }
  out->push_back('"');
}

void AppendJsonNumber(std::string* out, std::uint32_t value) {
  char digits[16];
  out->append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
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
  if (!std::isfinite(value)) {
    out->append("null");
    return;
  }
  AppendFixedCell(out, value);
  out->pop_back();  // the cell's tab
}

}  // namespace wus::html
