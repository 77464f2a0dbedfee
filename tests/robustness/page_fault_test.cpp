// The report and its page are written in one pass. A failure while the page
// is written, at any of its appends, leaves the page's older file as it
// was and no temporary file: a failed write still writes the report (the
// run exits with 1), while memory running out ends the whole run (the
// program exits with 2) and leaves the older report too.
#include <gtest/gtest.h>

#include <new>

#include "app/driver.h"
#include "tests/faulty_file_system.h"
#include "tests/test_util.h"

namespace wus::test {
namespace {

LocalTime FixedTime() { return {2031, 11, 7, 9, 5, 3}; }

TEST(PageFaultTest, AFailureWhileThePageIsWrittenLeavesNoPartialFile) {
  const std::string kInput = "(Page)_(Fault).wus", kOld = "older\n",
                    kReport = "(Page)_(Fault)_11.07.2031_09.05.03.txt",
                    kPage = "(Page)_(Fault)_11.07.2031_09.05.03.html";
  // Long player names, which every table with a column per player repeats,
  // so that both files take many appends.
  WusFile file = WorkedExample();
  for (char c = 'a'; c <= 'z'; ++c) {
    file.players.push_back(file.players[0]);
    file.players.back().record.name = std::string(3000, c);
  }
  TempDir dir;
  ReportOptions options;
  options.paths = {dir.Write(kInput, EncodeWusFile(file))};
  options.html = true;
  options.jobs = 2;
  options.quiet = true;
  auto run = [&](const FaultPlan& plan, int* appends) {
    dir.Write(kReport, kOld);
    dir.Write(kPage, kOld);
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
    EXPECT_EQ(ListFiles(dir.path()), (std::vector<std::string>{kInput, kPage, kReport}));
    return std::pair{status, err};
  };

  FaultPlan count;
  count.onlyOutput = 2;  // the page: the report is created first
  int pageAppends = 0;
  ASSERT_EQ(run(count, &pageAppends).first, 0);
  const std::string report = ReadFileBytes(dir.path() / kReport);
  ASSERT_GE(pageAppends, 4) << "the page should take several appends";
  for (bool outOfMemory : {false, true}) {
    for (int step = 1; step <= pageAppends; ++step) {
      SCOPED_TRACE(testing::Message()
                   << (outOfMemory ? "out of memory" : "write error") << " at append " << step);
      FaultPlan plan = count;
      plan.failAppend = step;
      plan.throwInsteadOfFail = outOfMemory;
      const auto [status, err] = run(plan, nullptr);
      EXPECT_TRUE(ReadFileBytes(dir.path() / kPage) == kOld);
      if (outOfMemory) {
        EXPECT_EQ(status, kExitUsageOrMemory);
        EXPECT_TRUE(ReadFileBytes(dir.path() / kReport) == kOld);
      } else {
        EXPECT_EQ(status, kExitReportNotWritten);
        EXPECT_NE(err.find("cannot write page"), std::string::npos) << err;
        EXPECT_TRUE(ReadFileBytes(dir.path() / kReport) == report);
      }
    }
  }
}

}  // namespace
}  // namespace wus::test
