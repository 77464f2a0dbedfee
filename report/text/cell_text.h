// The text of one cell as the report writes it: a 32-bit counter as "%d"
// writes it (2^31 and more read negative), a ratio or average as "%.2f"
// writes it, rounded half to even as printf rounds, each followed by a
// tab. The cells are the bulk of a wide report, so they are converted
// without parsing a format, to the same digits.
#pragma once

#include <cstdint>
#include <string>

namespace wus {

// Appends "%d\t" of a 32-bit counter (shown signed).
void AppendCountCell(std::string* cells, std::uint32_t value);
// Appends "%.2f\t" of `value` with `point` as its decimal point ("." as
// printf writes it, "," as the report shows it).
void AppendFixedCell(std::string* cells, double value, char point = '.');

}  // namespace wus
