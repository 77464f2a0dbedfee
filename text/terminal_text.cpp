// Console text as a terminal is given it.
#include "text/terminal_text.h"

#include "text/cp1251.h"

namespace wus {
namespace {

// C0 controls and DEL are escaped for every character set.
bool IsC0OrDelete(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// Raw bytes 0x80 to 0x9F count as controls only on kOther terminals; for code page 1251 they are
// characters, and in UTF-8 they are continuation bytes.
bool IsC1(unsigned char byte) { return byte >= 0x80 && byte <= 0x9F; }

// Byte 0x1B gives the four characters "\x1b": its high nibble 1, then its low nibble 0xB as 'b'.
void AppendEscape(std::string* out, unsigned char byte) {
  constexpr char kHex[] = "0123456789abcdef";
  out->append("\\x");
  out->push_back(kHex[byte >> 4]);
  out->push_back(kHex[byte & 0xF]);
}

// The letters and digits of `text`, lowercase: "UTF-8" gives "utf8".
std::string Folded(std::string_view text) {
  // An uppercase letter is pushed lowered by the first test and fails the second, which checks the
  // original character, so it is pushed once; every other character is dropped.
  std::string folded;
  for (char c : text) {
    if (c >= 'A' && c <= 'Z') folded.push_back(static_cast<char>(c - 'A' + 'a'));
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) folded.push_back(c);
  }
  return folded;
}

}  // namespace

// For "ru_RU.KOI8-R@x", the codeset after the dot is cut at '@' to "KOI8-R", which folds to
// "koi8r" and gives kOther; a name without a dot, such as "CP1251", is taken whole.
TerminalCharset TerminalCharsetNamed(std::string_view name) {
  std::string_view codeset = name;
  const std::size_t dot = codeset.find('.');
  if (dot != std::string_view::npos) codeset.remove_prefix(dot + 1);
  codeset = codeset.substr(0, codeset.find('@'));
  const std::string folded = Folded(codeset);
  if (folded == "utf8" || folded == "cp65001") return TerminalCharset::kUtf8;
  if (folded == "cp1251" || folded == "windows1251") return TerminalCharset::kCp1251;
  return TerminalCharset::kOther;
}

void AppendTerminalText(std::string* out, std::string_view text, TerminalCharset charset) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\t' || byte == '\n') {
      out->push_back(text[i]);
    } else if (IsC0OrDelete(byte) || (charset == TerminalCharset::kOther && IsC1(byte))) {
      AppendEscape(out, byte);
    } else if (charset == TerminalCharset::kUtf8 && byte == 0xC2 && i + 1 < text.size() &&
               IsC1(static_cast<unsigned char>(text[i + 1]))) {
      // U+0080..U+009F in UTF-8: C1 controls to a UTF-8 terminal.
      AppendEscape(out, byte);
      // The increment consumes the control's second byte, so C2 9B becomes "\xc2\x9b"; a 0xC2 as
      // the last byte has no follower and passes through unchanged.
      AppendEscape(out, static_cast<unsigned char>(text[++i]));
    } else {
      out->push_back(text[i]);
    }
  }
}

void AppendTerminalName(std::string* out, std::string_view name, TerminalCharset charset) {
  std::size_t runStart = 0;
  // Hands the bytes since the last escape on, decoded where the terminal
  // shows UTF-8.
  auto flush = [&](std::size_t end) {
    const std::string_view run = name.substr(runStart, end - runStart);
    if (charset == TerminalCharset::kUtf8) {
      AppendCp1251AsUtf8(out, run);
    } else {
      out->append(run);
    }
  };
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    // Unlike AppendTerminalText, tab and line end are escaped here; on a UTF-8 terminal, bytes
    // 0x80 to 0x9F are not escaped but decoded in their run as code page 1251 characters.
    if (IsC0OrDelete(byte) || (charset == TerminalCharset::kOther && IsC1(byte))) {
      flush(i);
      AppendEscape(out, byte);
      runStart = i + 1;
    }
  }
  // Sends the run after the last escape, or the whole name when there was none; an empty name
  // appends nothing.
  flush(name.size());
}

}  // namespace wus
