// JSON pieces for the page's data, written as they are produced: strings
// decoded from code page 1251 and escaped so that the JSON is safe inside
// a <script> element ("<", ">" and "&" as \u escapes, so no text can close
// the element), and numbers as JSON reads them back exactly.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace wus::html {

// Appends `bytes` (code page 1251) as a quoted JSON string.
void AppendJsonString(std::string* out, std::string_view bytes);
// Appends an unsigned 32-bit number.
void AppendJsonNumber(std::string* out, std::uint32_t value);
// Appends `value` in the shortest form that reads back as the same double;
// null for a value JSON cannot hold (an infinity, not a number).
void AppendJsonNumber(std::string* out, double value);
// Appends `value` with the two decimals that "%.2f" gives it, the digits
// the report shows; null for a value JSON cannot hold.
void AppendJsonFixed(std::string* out, double value);

}  // namespace wus::html
