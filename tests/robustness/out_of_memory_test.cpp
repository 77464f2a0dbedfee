// Memory running out at every single allocation of a small run, one after
// the other, with and without the HTML page, on one job and on two: each
// time the run ends with the error (wusreport's status 2) and leaves no
// temporary file and no partial output behind. (Once an output is renamed
// into place, memory can still run out before the run ends: that output
// then stays, whole.)
#include <gtest/gtest.h>

#include <new>

#include "app/driver.h"
#include "platform/temporary_files.h"
#include "tests/heap_usage.h"
#include "tests/memory_file_system.h"
#include "tests/test_util.h"
#include "text/log.h"

namespace wus::test {
namespace {

LocalTime FixedTime() { return {2031, 11, 7, 9, 5, 3}; }

struct Outcome {
  int status = -1;
  std::uint64_t allocations = 0;  // made by the run, the failed one included
};

// The options of a run over two files and a missing one.
struct RunCase {
  const char* name;
  bool html;
  unsigned jobs;
};

// Runs wusreport's driver as `run` says, with the `failAt`-th allocation
// of the run failing (0 for none). The status is 2 for out of memory, as
// the program's main gives it.
Outcome RunFailingAt(MemoryFileSystem& files, const RunCase& run, std::uint64_t failAt) {
  ReportOptions options;
  options.paths = {"(A)_(B)_1.wus", "missing.wus", "(A)_(B)_2.wus"};
  options.jobs = run.jobs;
  options.html = run.html;
  DriverEnv env;
  env.fileSystem = &files;
  env.localTime = &FixedTime;
  std::string console;
  SetConsoleCapture(&console);
  testing::internal::CaptureStderr();
  Outcome outcome;
  const std::uint64_t before = AllocationCount();
  FailAllocation(failAt);
  try {
    outcome.status = RunWusReport(options, env);
  } catch (const std::bad_alloc&) {
    outcome.status = kExitUsageOrMemory;
  }
  FailAllocation(0);
  outcome.allocations = AllocationCount() - before;
  testing::internal::GetCapturedStderr();
  SetConsoleCapture(nullptr);
  return outcome;
}

TEST(OutOfMemoryTest, EveryAllocationFailingEndsTheRunAndLeavesNoPartialFile) {
  if (!FailAllocation(0)) GTEST_SKIP() << "operator new is not counted here";
  const std::string first = EncodeWusFile(WorkedExample());
  WusFile other = WorkedExample();
  other.players[0].record.name = "Ann";
  const std::string second = EncodeWusFile(other);
  auto inputs = [&] {
    MemoryFileSystem files;
    files.SetFile("(A)_(B)_1.wus", first);
    files.SetFile("(A)_(B)_2.wus", second);
    return files;
  };
  const RunCase cases[] = {{"the report", false, 1},
                           {"the report and its page", true, 1},
                           // Allocations fail on the readers' and the
                           // tables' threads too, in an order that varies.
                           {"the report and its page on two jobs", true, 2}};
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The first run also grows buffers that the program keeps from run to
    // run: the second one counts the allocations of every later run.
    MemoryFileSystem warmUp = inputs();
    ASSERT_EQ(RunFailingAt(warmUp, c, 0).status, 0);
    MemoryFileSystem clean = inputs();
    const Outcome whole = RunFailingAt(clean, c, 0);
    ASSERT_EQ(whole.status, 0);
    ASSERT_GT(whole.allocations, 100u);
    ASSERT_EQ(clean.Paths().size(), c.html ? 4u : 3u);
    const int registered = CountTemporaryFiles();
    std::size_t outputsLeft = 0;
    for (std::uint64_t failAt = 1; failAt <= whole.allocations; ++failAt) {
      SCOPED_TRACE(failAt);
      MemoryFileSystem files = inputs();
      const Outcome failed = RunFailingAt(files, c, failAt);
      // A run that reached the failing allocation ends with the error: no
      // failure is absorbed. On one job every run reaches it.
      if (c.jobs == 1) {
        ASSERT_GE(failed.allocations, failAt);
      }
      ASSERT_EQ(failed.status, failed.allocations >= failAt ? kExitUsageOrMemory : 0);
      // Every file is an input or a whole output of the clean run.
      for (const std::string& path : files.Paths()) {
        ASSERT_NE(clean.Find(path), nullptr) << path;
        ASSERT_TRUE(*files.Find(path) == *clean.Find(path)) << path << " is cut short";
      }
      ASSERT_EQ(CountTemporaryFiles(), registered);
      if (failed.allocations >= failAt) outputsLeft += files.Paths().size() - 2;
    }
    // Only the last few allocations come after a rename.
    EXPECT_LT(outputsLeft, 40u);
  }
}

}  // namespace
}  // namespace wus::test
