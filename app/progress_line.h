// The progress line: while the inputs are read, one line on standard error
// tells how many files and bytes are done of all, the time taken and the
// time still needed, redrawn in place at most ten times a second and erased
// at the end, so that a long quiet run shows that it moves. Console text
// and warnings erase it before they are written (text/log.h), and it is
// drawn again with the next file done.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"

namespace wus {

// The line's text, without line end: "wusreport: 120 of 2000 files, 41 MB
// of 666 MB, 0:03 elapsed, about 0:45 left". The time left is estimated
// from the bytes done (from the files done where no sizes are known), and
// left out until something is done.
std::string ProgressText(std::size_t filesDone, std::size_t files, std::uint64_t bytesDone,
                         std::uint64_t bytes, std::chrono::milliseconds elapsed);

class ProgressLine {
 public:
  using Clock = std::chrono::steady_clock;

  // A line for files of `sizes` bytes, written through `write` to a
  // terminal of `columns` columns (0: 80), the time read from `now`. Draws
  // the line at once.
  ProgressLine(std::vector<std::uint64_t> sizes, std::function<void(std::string_view)> write,
               std::function<Clock::time_point()> now, unsigned columns);
  // Erases the line.
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // Counts the file at `index` as done, and draws the line again unless it
  // was drawn less than 100 ms ago.
  void FileDone(std::size_t index);

  // Erases the line if it is shown.
  void Erase();

  // Has console text (text/log.h) erase the line before it is written,
  // until the line is destroyed.
  void EraseBeforeConsoleText();

 private:
  void Draw();

  std::vector<std::uint64_t> sizes_;
  std::function<void(std::string_view)> write_;
  std::function<Clock::time_point()> now_;
  unsigned columns_;
  std::uint64_t bytes_ = 0;
  std::uint64_t bytesDone_ = 0;
  std::size_t filesDone_ = 0;
  Clock::time_point start_;
  Clock::time_point lastDraw_;
  bool shown_ = false;
  bool hooked_ = false;
};

// The progress line for reading `files`, on standard error, when
// --progress asks for it or -q is given with standard error a terminal;
// else null. While it lives, console text erases it first.
std::unique_ptr<ProgressLine> StartProgressLine(const ReportOptions& options,
                                                const std::vector<std::string>& files);

}  // namespace wus
