// The whole-program fuzz target's property.
#include "tests/fuzz/run_check.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/driver.h"
#include "app/options.h"
#include "tests/fuzz/fuzz_checks.h"
#include "tests/memory_file_system.h"
#include "text/format.h"
#include "text/log.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace wus::fuzz {
namespace {

using test::MemoryFileSystem;

LocalTime FixedTime() { return {2030, 1, 2, 3, 4, 5}; }

std::string FileName(std::size_t i) { return std::string(1, static_cast<char>('a' + i)) + ".wus"; }

// Standard error goes nowhere for its lifetime: the warnings of every run
// would otherwise flood the fuzzer's log.
class QuietStderr {
 public:
  QuietStderr() {
#ifndef _WIN32
    std::fflush(stderr);
    saved_ = dup(2);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 2);
      close(null);
    }
#endif
  }
  ~QuietStderr() {
#ifndef _WIN32
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, 2);
      close(saved_);
    }
#endif
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

struct Outcome {
  int status = -1;
  std::string console;
  MemoryFileSystem files;  // the inputs and what the run left
};

// True iff `a` and `b` hold the same paths with the same bytes.
bool SameFiles(const MemoryFileSystem& a, const MemoryFileSystem& b) {
  const std::vector<std::string> paths = a.Paths();
  if (paths != b.Paths()) return false;
  return std::all_of(paths.begin(), paths.end(),
                     [&](const std::string& path) { return *a.Find(path) == *b.Find(path); });
}

// Marks the names of the temporary files: a blank, which no path of the
// command line holds (its words are split at blanks), so that an output
// named like a temporary file is never taken for one.
constexpr std::string_view kTemporaryMark = " temporary ";

// Runs the driver over `inputs` in memory. The temporary files are named by
// a count, which spares the system's random source a visit per output.
Outcome Run(const std::vector<std::pair<std::string, std::string>>& inputs,
            const ReportOptions& options, const LoadLimits& load) {
  Outcome outcome;
  for (const auto& [name, bytes] : inputs) outcome.files.SetFile(name, bytes);
  DriverEnv env;
  env.fileSystem = &outcome.files;
  env.localTime = &FixedTime;
  env.load = load;
  env.temporaryFile.suffix = [count = 0]() mutable {
    return std::string(kTemporaryMark) + std::to_string(count++);
  };
  SetConsoleCapture(&outcome.console);
  outcome.status = RunWusReport(options, env);
  SetConsoleCapture(nullptr);
  return outcome;
}

}  // namespace

std::string JoinRunInput(std::string_view commandLine, const std::vector<std::string>& files) {
  return std::string(commandLine) + "\n" + JoinMergeInput(files);
}

std::string CheckWholeRun(std::string_view input) {
  const std::size_t lineEnd = std::min(input.find('\n'), input.size());
  std::vector<std::string> words;
  std::string_view line = input.substr(0, lineEnd);
  while (!line.empty() && words.size() < 16) {
    const std::size_t blank = std::min(line.find(' '), line.size());
    std::string word(line.substr(0, blank));
    line.remove_prefix(std::min(blank + 1, line.size()));
    if (!word.empty() && word.find('/') == std::string::npos && word != "." && word != "..") {
      words.push_back(std::move(word));
    }
  }
  std::vector<std::pair<std::string, std::string>> inputs;
  if (lineEnd < input.size()) {
    std::string_view rest = input.substr(lineEnd + 1);
    while (inputs.size() + 1 < kMaxRunFiles) {
      const std::size_t at = rest.find(kMergeSeparator);
      if (at == std::string_view::npos) break;
      inputs.emplace_back(FileName(inputs.size()), std::string(rest.substr(0, at)));
      rest.remove_prefix(at + kMergeSeparator.size());
    }
    inputs.emplace_back(FileName(inputs.size()), std::string(rest));
  }

  ReportOptions options;
  std::string error;
  if (ParseCommandLine(words, &options, &error) != CommandLine::kRun) return "";
  // 1 to 4 jobs, as the command line says or else no more than there are
  // paths to read at once: more only start more threads, which cost a
  // third of the time of a run.
  const std::size_t paths = std::clamp<std::size_t>(options.paths.size(), 1, 4);
  const unsigned jobs = options.jobs >= 1 && options.jobs <= 4
                            ? options.jobs
                            : 1 + static_cast<unsigned>(input.size() % paths);
  LoadLimits small;
  small.budgetBytes = 4096;
  small.pieceBytes = 512;
  options.jobs = jobs;
  QuietStderr quiet;
  const Outcome tested = Run(inputs, options, small);
  options.jobs = 1;
  const Outcome reference = Run(inputs, options, LoadLimits());

  if (tested.status != 0 && tested.status != 1 && tested.status != 3)
    return StringPrintf("wusreport returned %d", tested.status);
  for (const std::string& path : tested.files.Paths()) {
    if (path.find(kTemporaryMark) != std::string::npos) return "a temporary file was left: " + path;
  }
  if (tested.status != reference.status)
    return StringPrintf("%u jobs returned %d, one job %d", jobs, tested.status, reference.status);
  if (tested.console != reference.console)
    return StringPrintf("the console texts of %u jobs and one job differ", jobs);
  if (!SameFiles(tested.files, reference.files))
    return StringPrintf("the files of %u jobs and one job differ", jobs);
  return "";
}

}  // namespace wus::fuzz
