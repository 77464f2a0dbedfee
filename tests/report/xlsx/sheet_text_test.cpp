// A count reads as the report's %d shows it, wrapped past 2^31, and the
// widths of cells count characters, not bytes. (Names and ratios are read
// back against the report by check_workbook.py.)
#include "report/xlsx/sheet_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace wus::xlsx {
namespace {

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
