// A cell's text reads as the report's name, and a number as the report's
// number: names decoded from code page 1251 with what XML cannot hold (and
// what looks like its escape) escaped the way spreadsheets read back;
// ratios rounded as the report rounds them.
#include "report/xlsx/sheet_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace wus::xlsx {
namespace {

TEST(SheetTextTest, NamesReadBackAsTheReportsText) {
  const struct {
    const char* name;
    std::string_view bytes;
    std::string_view cell;
  } cases[] = {
      {"ASCII", "wpn_ak74", "wpn_ak74"},
      {"code page 1251", "\xCD\xEE\xE6 \xA8\xE6", "Нож Ёж"},
      {"the unassigned byte", "a\x98z", "a\xEF\xBF\xBDz"},
      {"XML's own characters, escaped by the library", "<&>\"'", "<&>\"'"},
      {"formula-like", "=1+1", "=1+1"},
      {"tab and line feed stay", "a\tb\nc", "a\tb\nc"},
      {"control bytes", std::string_view("\x01\x1f", 2), "_x0001__x001F_"},
      {"carriage return", "a\rb", "a_x000D_b"},
      {"an escape's look-alike", "_x0041_", "_x005F_x0041_"},
      {"in lower case too", "A_xbeef_B", "A_x005F_xbeef_B"},
      {"not an escape: not hex", "_x00G1_", "_x00G1_"},
      {"not an escape: too short", "_x004_", "_x004_"},
      {"not an escape: no closing underscore", "_x0041", "_x0041"},
      {"a look-alike after a control byte", "\x02_x0000_", "_x0002__x005F_x0000_"},
      {"DEL is held by XML", "\x7f", "\x7f"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string cell = "kept:";
    AppendCellText(&cell, c.bytes);
    EXPECT_EQ(cell, "kept:" + std::string(c.cell));
  }
}

TEST(SheetTextTest, RatiosAreTheReportsTwoDecimals) {
  const struct {
    double value;
    double shown;
  } cases[] = {
      {0.25, 0.25},
      {2.0 / 3.0, 0.67},
      {0.125, 0.12},  // a tie in binary goes to even, as "%.2f" rounds it
      {0.375, 0.38},
      {1.005, 1.0},  // just below 1.005 in binary
      {-100.0, -100.0},
      {1e15 / 3, 333333333333333.31},
      {12345.0 * static_cast<double>(0.001f), 12.35},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    double shown = -1;
    ASSERT_TRUE(RatioNumber(c.value, &shown));
    EXPECT_EQ(shown, c.shown);
  }
  double shown = 7;
  EXPECT_FALSE(RatioNumber(std::numeric_limits<double>::infinity(), &shown));
  EXPECT_FALSE(RatioNumber(std::nan(""), &shown));
  EXPECT_EQ(shown, 7);
}

TEST(SheetTextTest, CountsReadAsPercentDShowsThem) {
  EXPECT_EQ(CountNumber(0), 0);
  EXPECT_EQ(CountNumber(2147483647u), 2147483647.0);
  EXPECT_EQ(CountNumber(2147483648u), -2147483648.0);
  EXPECT_EQ(CountNumber(4294967196u), -100.0);
  EXPECT_EQ(CountWidth(4294967196u), 4u);
  EXPECT_EQ(RatioWidth(-1234.5), 8u);
  EXPECT_EQ(TextWidth("\xCD\xEE\xE6"), 3u);
}

}  // namespace
}  // namespace wus::xlsx
