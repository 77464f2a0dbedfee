// JSON pieces for the page's data, written as they are produced: strings
// decoded from code page 1251 and escaped so that the JSON is safe inside
// a <script> element ("<", ">" and "&" as \u escapes, so no text can close
// the element), and numbers as JSON reads them back exactly. Each comes in
// two forms: written at a pointer into room the caller made (the Bytes
// functions say how much), or appended to a string.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace wus::html {

// The most bytes one byte of a string takes in JSON (a \u00XX escape).
inline constexpr std::size_t kJsonBytesPerByte = 6;
// The most bytes WriteJsonString writes for `bytes`.
inline std::size_t JsonStringBytes(std::string_view bytes) {
  return kJsonBytesPerByte * bytes.size() + 2;
}
// The most bytes WriteJsonNumber of a 32-bit number writes.
inline constexpr std::size_t kJsonCountBytes = 10;

// Writes `bytes` (code page 1251) as a quoted JSON string at `out`; returns
// the end of what it wrote.
char* WriteJsonString(char* out, std::string_view bytes);
// Writes an unsigned 32-bit number.
char* WriteJsonNumber(char* out, std::uint32_t value);
// Writes `value` with the two decimals that "%.2f" gives it, the digits the
// report shows; null for a value JSON cannot hold. At most
// FixedCellBytes(value) bytes (report/text/cell_text.h).
char* WriteJsonFixed(char* out, double value);

void AppendJsonString(std::string* out, std::string_view bytes);
void AppendJsonNumber(std::string* out, std::uint32_t value);
// Appends `value` in the shortest form that reads back as the same double;
// null for a value JSON cannot hold (an infinity, not a number).
void AppendJsonNumber(std::string* out, double value);
void AppendJsonFixed(std::string* out, double value);

}  // namespace wus::html
