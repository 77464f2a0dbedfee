// The progress line's text, and when it is drawn and erased, on a clock
// that the test moves.
#include "app/progress_line.h"

#include <gtest/gtest.h>

namespace wus {
namespace {

using std::chrono::milliseconds;

// Sizes use decimal units with one decimal below 10, as in 9'950'000'000 giving "10 GB". Time left
// is not shown before a file is done. Otherwise it comes from bytes: 3 s × (666 − 41.2) / 41.2 is
// about 45.5 s, shown as 0:45. With 0 bytes in total it comes from files: 2 s × 2 / 1 = 0:04.
TEST(ProgressLineTest, Text) {
  const struct {
    std::size_t filesDone, files;
    std::uint64_t bytesDone, bytes;
    // Milliseconds; 59'999 is shown as 0:59, with the part second dropped.
    long long elapsed;
    std::string text;
  } cases[] = {
      {0, 2000, 0, 666'000'000, 0, "0 of 2000 files, 0 B of 666 MB, 0:00 elapsed"},
      {120, 2000, 41'200'000, 666'000'000, 3'000,
       "120 of 2000 files, 41 MB of 666 MB, 0:03 elapsed, about 0:45 left"},
      {1, 4, 2'000'000'000, 9'940'000'000, 61'000,
       "1 of 4 files, 2.0 GB of 9.9 GB, 1:01 elapsed, about 4:02 left"},
      {1, 2, 9'950'000'000, 19'900'000'000, 3'600'000,
       "1 of 2 files, 10 GB of 20 GB, 1:00:00 elapsed, about 1:00:00 left"},
      {5, 10, 1'500, 3'000, 3'725'000,
       "5 of 10 files, 1.5 kB of 3.0 kB, 1:02:05 elapsed, about 1:02:05 left"},
      {1, 3, 0, 0, 2'000, "1 of 3 files, 0 B of 0 B, 0:02 elapsed, about 0:04 left"},
      {3, 3, 999'500, 999'500, 59'999,
       "3 of 3 files, 1.0 MB of 1.0 MB, 0:59 elapsed, about 0:00 left"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ProgressText(c.filesDone, c.files, c.bytesDone, c.bytes, milliseconds(c.elapsed)),
              "wusreport: " + c.text);
  }
}

// A line on a fake terminal whose clock the test sets.
struct FakeTerminal {
  std::string written;
  ProgressLine::Clock::time_point now{};
  // Each draw starts with "\rwusreport", and an erase does not, so this counts draws only.
  int draws() const {
    int n = 0;
    for (std::size_t at = written.find("\rwusreport"); at != std::string::npos;
         at = written.find("\rwusreport", at + 1)) {
      ++n;
    }
    return n;
  }
  // Columns 0 lets the full text through, as in the first test.
  std::unique_ptr<ProgressLine> Line(std::vector<std::uint64_t> sizes, unsigned columns = 0) {
    return std::make_unique<ProgressLine>(
        std::move(sizes), [this](std::string_view text) { written.append(text); },
        [this] { return now; }, columns);
  }
};

TEST(ProgressLineTest, DrawnAtMostTenTimesASecondAndErasedAtTheEnd) {
  FakeTerminal terminal;
  auto line = terminal.Line({100, 200, 300, 400});
  // The sizes add up to 1000 B, shown as 1.0 kB.
  EXPECT_EQ(terminal.written, "\rwusreport: 0 of 4 files, 0 B of 1.0 kB, 0:00 elapsed\x1b[K");
  terminal.now += milliseconds(99);
  line->FileDone(0);
  EXPECT_EQ(terminal.draws(), 1);  // 99 ms after the last draw
  terminal.now += milliseconds(1);
  // FileDone takes a file's index: files 0 and 2 make 100 + 300 = 400 B done.
  line->FileDone(2);
  EXPECT_EQ(terminal.draws(), 2);
  EXPECT_TRUE(terminal.written.ends_with(
      "\rwusreport: 2 of 4 files, 400 B of 1.0 kB, 0:00 elapsed, about 0:00 left\x1b[K"));
  line->Erase();
  line->Erase();  // erased once only
  EXPECT_TRUE(terminal.written.ends_with("\x1b[K\r\x1b[K"));
  EXPECT_FALSE(terminal.written.ends_with("\r\x1b[K\r\x1b[K"));
  terminal.now += milliseconds(50);
  line->FileDone(1);
  EXPECT_EQ(terminal.draws(), 2);  // erased, but drawn only 50 ms ago
  terminal.now += milliseconds(1950);
  line->FileDone(3);
  EXPECT_EQ(terminal.draws(), 3);
  EXPECT_TRUE(terminal.written.ends_with(
      "\rwusreport: 4 of 4 files, 1.0 kB of 1.0 kB, 0:02 elapsed, about 0:00 left\x1b[K"));
  // Destroying the line erases it.
  line.reset();
  EXPECT_TRUE(terminal.written.ends_with("left\x1b[K\r\x1b[K"));
}

TEST(ProgressLineTest, NeverWiderThanTheTerminal) {
  FakeTerminal terminal;
  auto line = terminal.Line({1}, 20);
  // With 20 columns the text after "\r" is cut to 19 characters.
  EXPECT_EQ(terminal.written, "\rwusreport: 0 of 1 f\x1b[K");
}

}  // namespace
}  // namespace wus
