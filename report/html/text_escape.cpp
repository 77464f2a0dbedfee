// HTML text escaping.
#include "report/html/text_escape.h"

namespace wus::html {

// Each byte is copied or replaced on its own; UTF-8 bytes of multi-byte characters are all 0x80 or
// above and pass through as they are.
void AppendHtmlText(std::string* out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&':
        *out += "&amp;";
        break;
      case '<':
        *out += "&lt;";
        break;
      case '>':
        *out += "&gt;";
        break;
      case '"':
        *out += "&quot;";
        break;
      case '\'':
        *out += "&#39;";
        break;
      default:
        out->push_back(c);
    }
  }
}

}  // namespace wus::html
