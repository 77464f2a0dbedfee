// The text of one cell as the report writes it: a 32-bit counter as "%d"
// writes it (2^31 and more read negative), a ratio or average as "%.2f"
// writes it, rounded half to even as printf rounds, each followed by a
// tab. The cells are the bulk of a wide report, so they are converted
// without parsing a format, to the same digits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace wus {

// The most bytes WriteCountCell and WriteFixedCell write.
inline constexpr std::size_t kMaxCellBytes = 330;
// Returns the most bytes WriteFixedCell writes for `value`: far fewer than
// kMaxCellBytes for any ratio or average below 2^53.
inline std::size_t FixedCellBytes(double value) {
  return value > -0x1p53 && value < 0x1p53 ? 24 : kMaxCellBytes;
}
inline constexpr std::size_t kCountCellBytes = 12;

// Writes "%d\t" of a 32-bit counter (shown signed) at `out`; returns the
// end of what it wrote.
char* WriteCountCell(char* out, std::uint32_t value);
// Writes "%.2f\t" of `value` at `out`, with `point` as its decimal point
// ("." as printf writes it, "," as the report shows it); returns the end
// of what it wrote.
char* WriteFixedCell(char* out, double value, char point = '.');

// The same, appended to a string.
void AppendCountCell(std::string* cells, std::uint32_t value);
void AppendFixedCell(std::string* cells, double value, char point = '.');

}  // namespace wus
