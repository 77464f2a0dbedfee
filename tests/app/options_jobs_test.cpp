// The job count on the command line: every spelling of a valid count runs
// with it, from 1 up to 256 and no further; anything else is a usage error.
#include <gtest/gtest.h>

#include "app/options.h"

namespace wus {
namespace {

TEST(OptionsJobsTest, ValidCountsRunAndTheBoundaryIs256) {
  const struct {
    std::vector<std::string> args;
    unsigned jobs;  // 0: a usage error
  } cases[] = {
      {{"-j", "1"}, 1},          {{"-j8"}, 8},
      {{"--jobs=2"}, 2},         {{"--jobs", "16"}, 16},
      {{"-qj", "255"}, 255},     {{"-j", "256"}, 256},
      {{"-j256", "a.wus"}, 256}, {{"-j", "257"}, 0},
      {{"--jobs=0"}, 0},         {{"-j", "-1"}, 0},
      {{"-j", "4294967297"}, 0}, {{"-j", "2x"}, 0},
      {{"-j", ""}, 0},           {{"-j", " 3"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    ReportOptions options;
    std::string error;
    const CommandLine parsed = ParseCommandLine(c.args, &options, &error);
    if (c.jobs == 0) {
      EXPECT_EQ(parsed, CommandLine::kError);
      EXPECT_NE(error.find("from 1 to 256"), std::string::npos) << error;
    } else {
      EXPECT_EQ(parsed, CommandLine::kRun) << error;
      EXPECT_EQ(options.jobs, c.jobs);
    }
  }
}

}  // namespace
}  // namespace wus
