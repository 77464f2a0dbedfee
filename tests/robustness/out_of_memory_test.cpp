// Memory running out at every single allocation of a small run, one after
// the other: each time the run ends with the error (wusreport's status 2)
// and leaves no temporary file and no partial report behind. (Once the
// report is renamed into place, memory can still run out in the summary on
// standard error: the whole report then stays.)
#include <gtest/gtest.h>

#include <new>

#include "app/driver.h"
#include "tests/heap_usage.h"
#include "tests/memory_file_system.h"
#include "tests/test_util.h"
#include "text/log.h"

namespace wus::test {
namespace {

LocalTime FixedTime() { return {2031, 11, 7, 9, 5, 3}; }

// Runs wusreport's driver over two files and a missing one, on one job;
// returns its status, 2 for out of memory as the program's main gives it.
// Not with --html: the JSON library that builds the page allocates while it
// destroys its values, so memory running out there ends the process.
int RunFailingAt(MemoryFileSystem& files, std::uint64_t failAt) {
  ReportOptions options;
  options.paths = {"(A)_(B)_1.wus", "missing.wus", "(A)_(B)_2.wus"};
  options.jobs = 1;
  DriverEnv env;
  env.fileSystem = &files;
  env.localTime = &FixedTime;
  std::string console;
  SetConsoleCapture(&console);
  testing::internal::CaptureStderr();
  int status;
  FailAllocation(failAt);
  try {
    status = RunWusReport(options, env);
  } catch (const std::bad_alloc&) {
    status = kExitUsageOrMemory;
  }
  FailAllocation(0);
  testing::internal::GetCapturedStderr();
  SetConsoleCapture(nullptr);
  return status;
}

TEST(OutOfMemoryTest, EveryAllocationFailingEndsTheRunAndLeavesNoFile) {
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
  MemoryFileSystem clean = inputs();
  const std::uint64_t before = AllocationCount();
  ASSERT_EQ(RunFailingAt(clean, 0), 0);
  const std::uint64_t allocations = AllocationCount() - before;
  ASSERT_GT(allocations, 100u);
  ASSERT_EQ(clean.Paths().size(), 3u);  // the inputs and the report
  int reportsLeft = 0;
  int absorbed = 0;
  for (std::uint64_t failAt = 1; failAt <= allocations; ++failAt) {
    SCOPED_TRACE(failAt);
    MemoryFileSystem files = inputs();
    const int status = RunFailingAt(files, failAt);
    // A few allocations may fail without harm (where a fallback exists).
    absorbed += status == 0 ? 1 : 0;
    EXPECT_TRUE(status == 0 || status == kExitUsageOrMemory) << status;
    for (const std::string& path : files.Paths()) {
      ASSERT_NE(clean.Find(path), nullptr) << path;
      EXPECT_EQ(*files.Find(path), *clean.Find(path)) << path;
    }
    reportsLeft += files.Paths().size() == 3 ? 1 : 0;
  }
  // Only the last few allocations come after the rename.
  EXPECT_LT(reportsLeft, 40);
  EXPECT_LT(absorbed, 10);
}

}  // namespace
}  // namespace wus::test
