// The report, its page and its workbook are written in one pass, each
// through its own atomic output. A failure while the page or the workbook
// is written, at any of its appends, leaves that file's older version as it
// was and no temporary file: a failed write still writes the report (the
// run exits with 1), while memory running out ends the whole run (the
// program exits with 2) and leaves the older report too.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>

#include "app/driver.h"
#include "tests/faulty_file_system.h"
#include "tests/test_util.h"

namespace wus::test {
namespace {

LocalTime FixedTime() { return {2031, 11, 7, 9, 5, 3}; }

TEST(OutputFaultTest, AFailureWhileAnOutputIsWrittenLeavesNoPartialFile) {
  const std::string kInput = "(Out)_(Fault).wus", kOld = "older\n",
                    kReport = "(Out)_(Fault)_11.07.2031_09.05.03.txt";
  // Long player names of random letters, which every table with a column
  // per player repeats, so that each file takes several appends however
  // well it packs.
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
  const std::string input = dir.Write(kInput, EncodeWusFile(file));
  const struct {
    const char* name;
    bool ReportOptions::*option;
    std::string file;
  } outputs[] = {
      {"page", &ReportOptions::html, "(Out)_(Fault)_11.07.2031_09.05.03.html"},
      {"workbook", &ReportOptions::xlsx, "(Out)_(Fault)_11.07.2031_09.05.03.xlsx"},
  };
  for (const auto& output : outputs) {
    SCOPED_TRACE(output.name);
    ReportOptions options;
    options.paths = {input};
    options.*output.option = true;
    options.jobs = 2;
    options.quiet = true;
    auto run = [&](const FaultPlan& plan, int* appends) {
      dir.Write(kReport, kOld);
      dir.Write(output.file, kOld);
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
      std::vector<std::string> expected{kInput, kReport, output.file};
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(ListFiles(dir.path()), expected);
      return std::pair{status, err};
    };

    FaultPlan count;
    count.onlyOutput = 2;  // the report is created first
    int appends = 0;
    ASSERT_EQ(run(count, &appends).first, 0);
    const std::string report = ReadFileBytes(dir.path() / kReport);
    ASSERT_NE(ReadFileBytes(dir.path() / output.file), kOld);
    ASSERT_GE(appends, 3) << "the file should take several appends";
    for (bool outOfMemory : {false, true}) {
      for (int step = 1; step <= appends; ++step) {
        SCOPED_TRACE(testing::Message()
                     << (outOfMemory ? "out of memory" : "write error") << " at append " << step);
        FaultPlan plan = count;
        plan.failAppend = step;
        plan.throwInsteadOfFail = outOfMemory;
        const auto [status, err] = run(plan, nullptr);
        EXPECT_TRUE(ReadFileBytes(dir.path() / output.file) == kOld);
        if (outOfMemory) {
          EXPECT_EQ(status, kExitUsageOrMemory);
          EXPECT_TRUE(ReadFileBytes(dir.path() / kReport) == kOld);
        } else {
          EXPECT_EQ(status, kExitReportNotWritten);
          EXPECT_NE(err.find(std::string("cannot write ") + output.name), std::string::npos) << err;
          EXPECT_TRUE(ReadFileBytes(dir.path() / kReport) == report);
        }
      }
    }
    std::filesystem::remove(dir.path() / output.file);
  }
}

}  // namespace
}  // namespace wus::test
