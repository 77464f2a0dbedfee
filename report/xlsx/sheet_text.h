// Texts and numbers as the workbook's cells hold them, so that a cell reads
// as the text report's cell does.
//
// Names are bytes as read (normally code page 1251); a cell holds UTF-8
// decoded by the program's one decoder (text/cp1251.h). XML cannot hold most
// control characters, and an XML reader turns a carriage return into a line
// feed, so these are written as the escape "_xHHHH_", which spreadsheets
// read back as the character; a name that itself reads "_xHHHH_" gets its
// first underscore escaped ("_x005F_") so that it is not taken for one.
//
// Numbers are the report's numbers: a counter as "%d" shows it (2^31 and
// more negative), a ratio or average rounded to the two decimals the report
// shows, so that every spreadsheet shows the report's digits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/format.h"

namespace wus::xlsx {

// Appends `bytes` (code page 1251) as a cell's UTF-8 text, escaped as above.
void AppendCellText(std::string* out, std::string_view bytes);

// The number of a counter's cell.
inline double CountNumber(std::uint32_t value) { return AsSigned(value); }

// Stores in `*shown` the number that the report shows for a ratio or
// average `value`: "%.2f" of it (ties to even on the exact binary value),
// read back as the nearest double. Returns false, storing nothing, for a
// value that is not finite: such a cell holds the report's text instead.
bool RatioNumber(double value, double* shown);

// Returns how many characters the report's text of each kind of cell has:
// bytes of a code page 1251 text, "%d" of a counter, "%.2f" of a ratio.
inline std::size_t TextWidth(std::string_view bytes) { return bytes.size(); }
std::size_t CountWidth(std::uint32_t value);
std::size_t RatioWidth(double value);

}  // namespace wus::xlsx
