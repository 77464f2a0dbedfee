// The workbook goes through its own atomic output. A failure at any of its
// appends leaves the workbook's older file as it was and no temporary
// file: a write error still writes the report (the run exits with 1),
// while memory running out ends the whole run (status 2) and leaves the
// older report too.
#include <gtest/gtest.h>

#include <new>

#include "app/driver.h"
#include "tests/faulty_file_system.h"
#include "tests/test_util.h"

namespace wus::test {
namespace {

LocalTime FixedTime() { return {2031, 11, 7, 9, 5, 3}; }

TEST(WorkbookFaultTest, AFailureWhileTheWorkbookIsWrittenLeavesNoPartialFile) {
  const std::string kInput = "(Book)_(Fault).wus", kOld = "older\n",
                    kReport = "(Book)_(Fault)_11.07.2031_09.05.03.txt",
                    kWorkbook = "(Book)_(Fault)_11.07.2031_09.05.03.xlsx";
  // Players with long names of their own, so that the workbook takes
  // several appends however well it packs.
  WusFile file = WorkedExample();
  std::uint32_t seed = 1;
  for (int p = 0; p < 40; ++p) {
    file.players.push_back(file.players[0]);
    std::string name;
    for (int i = 0; i < 1000; ++i) {
      seed = seed * 1103515245u + 12345u;
      name.push_back(static_cast<char>('a' + (seed >> 16) % 26));
    }
    file.players.back().record.name = name;
  }
  TempDir dir;
  ReportOptions options;
  options.paths = {dir.Write(kInput, EncodeWusFile(file))};
  options.xlsx = true;
  options.jobs = 2;
  options.quiet = true;
  auto run = [&](const FaultPlan& plan, int* appends) {
    dir.Write(kReport, kOld);
    dir.Write(kWorkbook, kOld);
    FaultyFileSystem files(FileSystem::Default(), plan);
    DriverEnv env;
    env.fileSystem = &files;
    env.localTime = &FixedTime;
    testing::internal::CaptureStderr();
    int status = -1;
    try {
      status = RunWusReport(options, env);
    } catch (const std::bad_alloc&) {
      status = kExitUsageOrMemory;  // as the program's main answers it
    }
    const std::string err = testing::internal::GetCapturedStderr();
    if (appends != nullptr) *appends = files.appends();
    EXPECT_EQ(ListFiles(dir.path()), (std::vector<std::string>{kInput, kReport, kWorkbook}));
    return std::pair{status, err};
  };

  FaultPlan count;
  count.onlyOutput = 2;  // the workbook: the report is created first
  int workbookAppends = 0;
  ASSERT_EQ(run(count, &workbookAppends).first, 0);
  const std::string report = ReadFileBytes(dir.path() / kReport);
  ASSERT_TRUE(ReadFileBytes(dir.path() / kWorkbook).starts_with("PK"));
  ASSERT_GE(workbookAppends, 3) << "the workbook should take several appends";
  for (bool outOfMemory : {false, true}) {
    for (int step = 1; step <= workbookAppends; ++step) {
      SCOPED_TRACE(testing::Message()
                   << (outOfMemory ? "out of memory" : "write error") << " at append " << step);
      FaultPlan plan = count;
      plan.failAppend = step;
      plan.throwInsteadOfFail = outOfMemory;
      const auto [status, err] = run(plan, nullptr);
      EXPECT_TRUE(ReadFileBytes(dir.path() / kWorkbook) == kOld);
      if (outOfMemory) {
        EXPECT_EQ(status, kExitUsageOrMemory);
        EXPECT_TRUE(ReadFileBytes(dir.path() / kReport) == kOld);
      } else {
        EXPECT_EQ(status, kExitReportNotWritten);
        EXPECT_NE(err.find("cannot write workbook"), std::string::npos) << err;
        EXPECT_TRUE(ReadFileBytes(dir.path() / kReport) == report);
      }
    }
  }
}

}  // namespace
}  // namespace wus::test
