// Cell texts and numbers of the workbook.
#include "report/xlsx/sheet_text.h"

#include <charconv>
#include <cmath>

#include "report/text/cell_text.h"
#include "text/cp1251.h"

namespace wus::xlsx {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Returns true iff `text` starts with "_x", four hex digits and "_": what a
// spreadsheet reads as an escaped character.
bool StartsLikeEscape(std::string_view text) {
  return text.size() >= 7 && text[0] == '_' && (text[1] == 'x' || text[1] == 'X') &&
         IsHexDigit(text[2]) && IsHexDigit(text[3]) && IsHexDigit(text[4]) && IsHexDigit(text[5]) &&
         text[6] == '_';
}

// Appends "_xHHHH_" for the character `c` (below U+10000).
void AppendEscape(std::string* out, char32_t c) {
  out->append("_x");
  for (int shift = 12; shift >= 0; shift -= 4) out->push_back(kHexDigits[(c >> shift) & 0xF]);
  out->push_back('_');
}

// The report's "%.2f" text of `value` with a decimal point.
std::string FixedText(double value) {
  std::string text;
  AppendFixedCell(&text, value);
  text.pop_back();  // the tab after the cell
  return text;
}

}  // namespace

void AppendCellText(std::string* out, std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == '_' && StartsLikeEscape(bytes.substr(i))) {
      AppendEscape(out, U'_');
    } else if (byte < 0x20 && byte != '\t' && byte != '\n') {
      AppendEscape(out, byte);
    } else {
      AppendUtf8(Cp1251CodePoint(byte), out);
    }
  }
}

bool RatioNumber(double value, double* shown) {
  if (!std::isfinite(value)) return false;
  const std::string text = FixedText(value);
  const char* end = text.data() + text.size();
  return std::from_chars(text.data(), end, *shown).ptr == end;
}

std::size_t CountWidth(std::uint32_t value) {
  char text[16];
  return static_cast<std::size_t>(std::to_chars(text, text + sizeof text, AsSigned(value)).ptr -
                                  text);
}

std::size_t RatioWidth(double value) { return FixedText(value).size(); }

}  // namespace wus::xlsx
