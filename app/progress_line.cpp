// The progress line on standard error.
#include "app/progress_line.h"

#include <cstdio>
#include <iterator>
#include <utility>

#include "app/inputs.h"
#include "platform/platform.h"
#include "text/log.h"

namespace wus {
namespace {

// FileDone redraws only when this much time has passed since the last drawing, so a run of small
// files does not flood standard error.
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr unsigned kDefaultColumns = 80;

// "0 B", "999 B", "1.5 kB", "41 MB", "9.5 GB": decimal units, one decimal
// below 10.
std::string Bytes(std::uint64_t bytes) {
  static constexpr const char* kUnits[] = {"B", "kB", "MB", "GB", "TB", "PB", "EB"};
  if (bytes < 1000) return std::to_string(bytes) + " B";
  double value = static_cast<double>(bytes);
  std::size_t unit = 0;
  // The 999.5 threshold keeps rounding from showing "1000 kB": 999,600 bytes becomes 0.9996 MB,
  // shown "1.0 MB". The loop stops at EB.
  while (value >= 999.5 && unit + 1 < std::size(kUnits)) {
    value /= 1000;
    ++unit;
  }
  char text[32];
  // The 9.95 threshold keeps "%.1f" from printing "10.0": 9.96 is printed "10".
  std::snprintf(text, sizeof text, value < 9.95 ? "%.1f %s" : "%.0f %s", value, kUnits[unit]);
  return text;
}

// "0:03", "12:40", "1:02:03".
std::string Duration(std::chrono::milliseconds time) {
  // Negative times count as zero. Below an hour the minutes are not wrapped, so 754 s gives
  // "12:34".
  const long long seconds = time.count() < 0 ? 0 : time.count() / 1000;
  char text[32];
  if (seconds < 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
  }
  return text;
}

void WriteToStderr(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace

std::string ProgressText(std::size_t filesDone, std::size_t files, std::uint64_t bytesDone,
                         std::uint64_t bytes, std::chrono::milliseconds elapsed) {
  std::string text = "wusreport: " + std::to_string(filesDone) + " of " + std::to_string(files) +
                     " files, " + Bytes(bytesDone) + " of " + Bytes(bytes) + ", " +
                     Duration(elapsed) + " elapsed";
  // The share done, from the bytes where they are known.
  double done = 0;
  // When no size is known (all pipes), the share comes from the file count instead.
  if (bytes > 0) {
    done = static_cast<double>(bytesDone) / static_cast<double>(bytes);
  } else if (files > 0) {
    done = static_cast<double>(filesDone) / static_cast<double>(files);
  }
  if (done > 0) {
    // Time left is elapsed time scaled by what remains. For example, 10 s at a quarter done gives
    // 30 s, shown "0:30". A share of 0 gives no estimate.
    const double left = static_cast<double>(elapsed.count()) * (1 - done) / done;
    text +=
        ", about " + Duration(std::chrono::milliseconds(static_cast<long long>(left))) + " left";
  }
  return text;
}

// Draws at once, so the line shows before the first file is done. A width of 0 becomes 80 columns.
ProgressLine::ProgressLine(std::vector<std::uint64_t> sizes,
                           std::function<void(std::string_view)> write,
                           std::function<Clock::time_point()> now, unsigned columns)
    : sizes_(std::move(sizes)),
      write_(std::move(write)),
      now_(std::move(now)),
      columns_(columns == 0 ? kDefaultColumns : columns) {
  for (std::uint64_t size : sizes_) bytes_ += size;
  start_ = now_();
  Draw();
}

ProgressLine::~ProgressLine() {
  // The hook is removed before erasing, so the console no longer calls into this object once it is
  // gone.
  if (hooked_) SetConsoleLineEraser(nullptr);
  Erase();
}

void ProgressLine::EraseBeforeConsoleText() {
  // The console erases the line before it writes its own text, so trace lines do not land on the
  // progress line. The lambda holds `this`, which is why the destructor clears the hook.
  SetConsoleLineEraser([this] { Erase(); });
  hooked_ = true;
}

void ProgressLine::FileDone(std::size_t index) {
  ++filesDone_;
  // An index outside the sizes still counts as a file done, but adds no bytes.
  if (index < sizes_.size()) bytesDone_ += sizes_[index];
  if (now_() - lastDraw_ >= kRedrawInterval) Draw();
}

void ProgressLine::Erase() {
  // Erasing twice writes nothing the second time. The next Draw shows the line again.
  if (!shown_) return;
  shown_ = false;
  write_("\r\x1b[K");
}

void ProgressLine::Draw() {
  lastDraw_ = now_();
  std::string text =
      ProgressText(filesDone_, sizes_.size(), bytesDone_, bytes_,
                   std::chrono::duration_cast<std::chrono::milliseconds>(lastDraw_ - start_));
  // One column short of the width, so that the cursor never wraps.
  if (text.size() >= columns_) text.resize(columns_ - 1);
  write_("\r" + text + "\x1b[K");
  shown_ = true;
}

std::unique_ptr<ProgressLine> StartProgressLine(const ReportOptions& options,
                                                const std::vector<std::string>& files) {
  // A line only for a run with files, and only when --progress is given, or -q with standard error
  // on a terminal.
  if (files.empty() || !(options.progress || (options.quiet && StderrIsTerminal()))) {
    return nullptr;
  }
  auto line = std::make_unique<ProgressLine>(InputSizes(files), WriteToStderr,
                                             &ProgressLine::Clock::now, StderrColumns());
  line->EraseBeforeConsoleText();
  return line;
}

}  // namespace wus
