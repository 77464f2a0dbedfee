// The run as the page tells it: numbers grouped as the page's script
// groups them, the match and moment in the title, and the page's period
// filled in and escaped; then the same from the program's own settings.
#include "report/html/page_period.h"

#include <gtest/gtest.h>

#include <string>

#include "app/driver.h"
#include "report/html/embedded.h"
#include "report/html/html_page.h"
#include "tests/golden_inputs.h"
#include "tests/test_util.h"

namespace wus {
namespace {

// The cases cover the group boundary at 999 and 1000 and the largest 32-bit value, which takes
// four groups.
TEST(PagePeriodTest, GroupsDigitsByThreeWithNoBreakSpaces) {
  const struct {
    std::uint64_t value;
    const char* shown;
  } cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1\u00a0000"},
      {2000, "2\u00a0000"},
      {123456, "123\u00a0456"},
      {1234567, "1\u00a0234\u00a0567"},
      {4294967295u, "4\u00a0294\u00a0967\u00a0295"},
  };
  for (const auto& c : cases) EXPECT_EQ(html::GroupDigits(c.value), c.shown) << c.value;
}

TEST(PagePeriodTest, TitleNamesTheMatchAndTheMoment) {
  const LocalTime time{2031, 1, 7, 9, 5, 3};
  const struct {
    const char* token1;
    const char* token2;
    LocalTime madeAt;
    const char* match;
    const char* title;
  } cases[] = {
      {"Alpha", "Bravo", time, "Alpha – Bravo",
       "Alpha – Bravo · 07.01.2031 09:05 · Статистика оружия"},
      {"Alpha", "", time, "Alpha", "Alpha · 07.01.2031 09:05 · Статистика оружия"},
      {"", "", time, "", "07.01.2031 09:05 · Статистика оружия"},
      {"", "", LocalTime{}, "", "Статистика оружия"},
      // Tokens are code page 1251.
      {"\xc8\xe2\xe0\xed", "B", LocalTime{}, "Иван – B", "Иван – B · Статистика оружия"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    ReportSettings settings;
    settings.nameToken1 = c.token1;
    settings.nameToken2 = c.token2;
    settings.madeAt = c.madeAt;
    EXPECT_EQ(html::MatchName(settings), c.match);
    EXPECT_EQ(html::PageTitle(settings), c.title);
  }
  // ShownTime keeps the seconds the title drops; IsoTime gives the datetime attribute form.
  EXPECT_EQ(html::ShownTime(time), "07.01.2031 09:05:03");
  EXPECT_EQ(html::IsoTime(time), "2031-01-07T09:05:03");
}

// Renders a page from settings alone with an empty aggregate, so only the period fields carry
// data.
std::string Page(const ReportSettings& settings) {
  const StatsAggregate aggregate;
  return test::WriteOnce([&](ReportStream& out) { WriteHtmlPage(aggregate, settings, out); });
}

TEST(PagePeriodTest, PageTellsThePeriodAsText) {
  ReportSettings settings;
  settings.nameToken1 = "<script>";
  settings.nameToken2 = "a&b";
  settings.madeAt = {2031, 11, 7, 9, 5, 3};
  // 1234 files make the count need a separator: 1 234 with a no-break space.
  for (int i = 0; i < 1234; ++i) settings.filesRead.push_back("f" + std::to_string(i) + ".wus");
  // The first and last names check HTML escaping and the code page 1251 to UTF-8 conversion of the
  // last one.
  settings.filesRead.front() = "<i>first</i>.wus";
  settings.filesRead.back() = "\xc8\xe2\xe0\xed.wus";
  const std::string page = Page(settings);
  EXPECT_NE(
      page.find("<title>&lt;script&gt; – a&amp;b · 07.11.2031 09:05 · Статистика оружия</title>"),
      std::string::npos);
  EXPECT_NE(page.find("<span class=\"match\">&lt;script&gt; – a&amp;b</span>"), std::string::npos);
  EXPECT_NE(page.find("<dd id=\"made-at\"><time datetime=\"2031-11-07T09:05:03\">07.11.2031 "
                      "09:05:03</time></dd>"),
            std::string::npos);
  EXPECT_NE(page.find("<dd id=\"first-file\">&lt;i&gt;first&lt;/i&gt;.wus</dd>"),
            std::string::npos);
  EXPECT_NE(page.find("<dd id=\"last-file\">Иван.wus</dd>"), std::string::npos);
  EXPECT_NE(page.find("<dd id=\"count-files\">1\u00a0234</dd>"), std::string::npos);
  EXPECT_NE(page.find("Использованные файлы (1\u00a0234)"), std::string::npos);
  EXPECT_EQ(page.find("<script>&"), std::string::npos);

  // Nothing known: dashes, and the title alone.
  const std::string empty = Page(ReportSettings{});
  EXPECT_NE(empty.find("<title>Статистика оружия</title>"), std::string::npos);
  EXPECT_NE(empty.find("<dd id=\"made-at\">–</dd>"), std::string::npos);
  EXPECT_NE(empty.find("<dd id=\"first-file\">–</dd>"), std::string::npos);
  EXPECT_NE(empty.find("<dd id=\"count-files\">0</dd>"), std::string::npos);
}

TEST(PagePeriodTest, FigurePartsAreTheBodyPartTablesColumns) {
  // The script shades element data-part="N" by part column N of the body
  // part table: 16 parts on the figure, the bones of no part after them.
  const std::string_view page = html::PageTemplateFile().bytes;
  // The check passes for 0 to 15 only when the attribute occurs exactly once, and for 16 only when
  // it does not occur exactly once.
  for (int part = 0; part <= 16; ++part) {
    const std::string attribute = "data-part=\"" + std::to_string(part) + "\"";
    const std::size_t at = page.find(attribute);
    EXPECT_EQ(
        at != std::string_view::npos && page.find(attribute, at + 1) == std::string_view::npos,
        part < 16)
        << attribute;
  }
}

// Fixed clock handed to the driver through env.localTime, so the output file name and the page's
// times are predictable.
LocalTime FixedTime() { return {2031, 11, 7, 9, 5, 3}; }

TEST(PagePeriodTest, TheProgramFillsInItsRun) {
  test::TempDir dir;
  ReportOptions options;
  // Each golden input is written into the temporary folder and passed by its path.
  for (const auto& [name, bytes] : test::GoldenInputs())
    options.paths.push_back(dir.Write(name, bytes));
  options.html = true;
  options.quiet = true;
  DriverEnv env;
  env.localTime = &FixedTime;
  // Standard error is captured and dropped so the run's messages do not clutter the test output.
  testing::internal::CaptureStderr();
  const int status = RunWusReport(options, env);
  testing::internal::GetCapturedStderr();
  // Any status other than kExitReportWritten means there is no page to read.
  ASSERT_EQ(status, kExitReportWritten);
  // The page is expected in the inputs' folder, named from the two tokens and the time with the
  // month before the day (11.07), while the page itself shows the day first (07.11).
  const std::string page =
      test::ReadFileBytes(dir.path() / "(Alpha)_(Bravo)_11.07.2031_09.05.03.html");
  EXPECT_NE(page.find("<title>Alpha – Bravo · 07.11.2031 09:05 · Статистика оружия</title>"),
            std::string::npos);
  EXPECT_NE(page.find("<time datetime=\"2031-11-07T09:05:03\">"), std::string::npos);
  EXPECT_NE(page.find("<dd id=\"first-file\">(Alpha)_(Bravo)_1.wus</dd>"), std::string::npos);
  EXPECT_NE(page.find("<dd id=\"last-file\">(Charlie)_(Delta)_2.wus</dd>"), std::string::npos);
  // Exactly one golden input is counted as skipped.
  EXPECT_NE(page.find("<dd id=\"count-skipped\">1</dd>"), std::string::npos);
}

}  // namespace
}  // namespace wus
