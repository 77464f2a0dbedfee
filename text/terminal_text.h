// Console text as a terminal is given it. Names in WUS files are code page
// 1251 bytes and may hold any byte but zero, including the control bytes
// that make a terminal change its title, clear its screen or move its
// cursor. On a terminal every control byte of a name, and every one of
// other console text but the tab and the line end, is shown escaped as
// "\xHH" (two lowercase hex digits); where the terminal shows UTF-8, names
// are decoded from code page 1251 with the program's one decoder
// (text/cp1251.h). Console text that is redirected to a file or a pipe
// never comes here: it stays byte for byte.
#pragma once

#include <string>
#include <string_view>

namespace wus {

// The character set that a terminal shows.
enum class TerminalCharset {
  kUtf8,    // names are decoded; encoded C1 controls (U+0080..U+009F) are escaped
  kCp1251,  // names are shown as they are
  kOther,   // as they are, but bytes 0x80..0x9F are escaped: C1 controls there
};

// The character set that `name` stands for, as ConsoleCharsetName
// (platform/platform.h) gives it: a locale name, whose codeset follows its
// ".", or a code page. "C.UTF-8", "ru_RU.utf8" and "CP65001" give kUtf8;
// "ru_RU.CP1251" and "CP1251" kCp1251; anything else ("C", "ru_RU",
// "ru_RU.KOI8-R") kOther. Letter case, "-" and "_" do not count.
TerminalCharset TerminalCharsetNamed(std::string_view name);

// Appends `text`, console text that is not a name (the trace's own words,
// a path), as a terminal of `charset` is given it: as it is, but for its
// control bytes other than tab and line end, escaped.
void AppendTerminalText(std::string* out, std::string_view text, TerminalCharset charset);

// Appends `name`, a name from a WUS file, as a terminal of `charset` is
// given it: every control byte escaped (tab and line end too, so that a
// name cannot start a line of its own), the rest decoded for kUtf8.
void AppendTerminalName(std::string* out, std::string_view name, TerminalCharset charset);

}  // namespace wus
