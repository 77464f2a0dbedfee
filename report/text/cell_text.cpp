// Cell texts without a format: to_chars gives the same digits as "%d" and
// "%.2f" (both exact, ties to even).
#include "report/text/cell_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "text/format.h"

namespace wus {
namespace {

// Writes "%.2f" of `value` if 0 <= value < 2^53, from its bits: the exact
// binary value times 100, rounded half to even, as printf rounds it, and
// returns the end; returns null, writing nothing, for any other value.
// Ratios and averages are such values, and this is several times faster
// than the general conversion.
char* WriteSmallFixed(char* out, double value, char point) {
  if (!(value >= 0 && value < 0x1p53) || std::signbit(value)) return nullptr;  // -0.0 too
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const auto exponent = static_cast<int>(bits >> 52);  // the sign bit is 0
  std::uint64_t hundredths = 0;                        // zero and subnormals round to 0
  if (exponent != 0) {
    // value = significand * 2^-shift, 0 <= shift since value < 2^53.
    const std::uint64_t scaled =
        ((bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52)) * 100;
    const int shift = 1075 - exponent;
    if (shift == 0) {
      hundredths = scaled;
    } else if (shift < 64) {
      hundredths = scaled >> shift;
      const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
      const std::uint64_t half = std::uint64_t{1} << (shift - 1);
      if (rest > half || (rest == half && (hundredths & 1) != 0)) ++hundredths;
    }  // else scaled < 2^60 is less than half of 2^shift: 0
  }
  char* end = std::to_chars(out, out + 24, hundredths / 100).ptr;
  const auto cents = static_cast<unsigned>(hundredths % 100);
  *end++ = point;
  *end++ = static_cast<char>('0' + cents / 10);
  *end++ = static_cast<char>('0' + cents % 10);
  return end;
}

}  // namespace

char* WriteCountCell(char* out, std::uint32_t value) {
  char* end = std::to_chars(out, out + 16, AsSigned(value)).ptr;
  *end++ = '\t';
  return end;
}

char* WriteFixedCell(char* out, double value, char point) {
  char* end = WriteSmallFixed(out, value, point);
  if (end == nullptr && !std::isfinite(value)) {
    // inf, nan: no point to change.
    end = out + std::snprintf(out, kMaxCellBytes - 1, "%.2f", value);
  } else if (end == nullptr) {
    // The longest finite value, DBL_MAX, takes 309 digits, a sign and ".00".
    end = std::to_chars(out, out + kMaxCellBytes - 1, value, std::chars_format::fixed, 2).ptr;
    end[-3] = point;
  }
  *end++ = '\t';
  return end;
}

void AppendCountCell(std::string* cells, std::uint32_t value) {
  char text[kMaxCellBytes];
  cells->append(text, WriteCountCell(text, value));
}

void AppendFixedCell(std::string* cells, double value, char point) {
  char text[kMaxCellBytes];
  cells->append(text, WriteFixedCell(text, value, point));
}

}  // namespace wus
