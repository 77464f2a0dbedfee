// Windows code page 1251, the 8-bit character set of the report's titles
// and, normally, of the names in WUS files. This is the program's one
// decoder between those bytes and Unicode: wherever a name is shown as
// Unicode (the HTML page, the workbook, wustool's JSON, a UTF-8 terminal)
// it goes through here. The report itself never converts a byte.
//
// Every byte stands for a character of its own. The one byte the code page
// leaves unassigned, 0x98, stands for U+FFFD, the replacement character, so
// that a reader sees that something is there; encoding U+FFFD gives 0x98
// back, so every byte string survives the round trip.
#pragma once

#include <string>
#include <string_view>

namespace wus {

// Returns the character that `byte` stands for.
char32_t Cp1251CodePoint(unsigned char byte);

// Returns true iff `c` stands for a byte of the code page, and stores it.
// U+0098 is taken as 0x98 too, the way earlier versions showed that byte.
bool Cp1251ByteOf(char32_t c, unsigned char* byte);

// Appends the UTF-8 form of the character `c` (at most U+10FFFF).
void AppendUtf8(char32_t c, std::string* out);

// Appends `bytes` decoded from code page 1251 as UTF-8, one character a
// byte.
void AppendCp1251AsUtf8(std::string* out, std::string_view bytes);
std::string Cp1251ToUtf8(std::string_view bytes);

}  // namespace wus
