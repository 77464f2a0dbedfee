// The command line's long options by prefix, the flags and values they set,
// and WUS_JOBS.
#include "app/options.h"

#include <gtest/gtest.h>

namespace wus {
namespace {

// Each row parses one command line into a fresh ReportOptions. "--htm", "--qu" and "--p" stand for
// whole long options because no other long option starts that way. A value can follow after "=" or
// as the next argument, as with "--j=256" and "--jo 3". After "--", "--htm" is taken as a file
// name, so every flag stays at its default.
TEST(OptionsTest, LongOptionsByExactNameOrUnambiguousPrefix) {
  const struct {
    std::vector<std::string> args;
    CommandLine result;
    std::string output;
    // 0 where no job count is given; the checks below expect that of a fresh ReportOptions.
    unsigned jobs;
    bool quiet, strict, html, progress;
  } cases[] = {
      {{"--htm"}, CommandLine::kRun, "", 0, false, false, true, false},
      {{"--qu", "--st"}, CommandLine::kRun, "", 0, true, true, false, false},
      {{"--q", "--s", "--p"}, CommandLine::kRun, "", 0, true, true, false, true},
      {{"--progress", "a.wus"}, CommandLine::kRun, "", 0, false, false, false, true},
      {{"--out=r.txt", "--jo", "3"}, CommandLine::kRun, "r.txt", 3, false, false, false, false},
      {{"--o", "r.txt", "--j=256"}, CommandLine::kRun, "r.txt", 256, false, false, false, false},
      {{"--hel"}, CommandLine::kHelp, "", 0, false, false, false, false},
      {{"--v"}, CommandLine::kVersion, "", 0, false, false, false, false},
      {{"--", "--htm"}, CommandLine::kRun, "", 0, false, false, false, false},
  };
  for (const auto& c : cases) {
    // Only the first argument names the case in a failure message, which is enough because every
    // row starts differently.
    SCOPED_TRACE(c.args[0]);
    ReportOptions options;
    std::string error;
    EXPECT_EQ(ParseCommandLine(c.args, &options, &error), c.result);
    // Even help and version must leave no error text.
    EXPECT_EQ(error, "");
    // For help and version only the result and the empty error are checked; the flags are not
    // compared.
    if (c.result != CommandLine::kRun) continue;
    EXPECT_EQ(options.output, c.output);
    EXPECT_EQ(options.jobs, c.jobs);
    EXPECT_EQ(options.quiet, c.quiet);
    EXPECT_EQ(options.strict, c.strict);
    EXPECT_EQ(options.html, c.html);
    EXPECT_EQ(options.progress, c.progress);
  }
}

// Each argument is given alone and must be a usage error whose whole text ends with the help hint.
// "--h=1" is reported as '--h', without its value. "--pro=1" and "--jo=x" name the option they
// matched in full.
TEST(OptionsTest, AmbiguousAndUnknownLongOptionsAreUsageErrors) {
  const std::string kHint = "Try 'wusreport --help'.\n";
  const struct {
    std::string arg;
    std::string error;
  } cases[] = {
      {"--h", "wusreport: option '--h' is ambiguous; possibilities: '--html' '--help'\n" + kHint},
      {"--h=1", "wusreport: option '--h' is ambiguous; possibilities: '--html' '--help'\n" + kHint},
      {"--htmlx",
       "wusreport: unknown option '--htmlx'\nwusreport: a file whose name starts with '-' can be "
       "given as './--htmlx' or after '--'\n" +
           kHint},
      {"--=x",
       "wusreport: unknown option '--=x'\nwusreport: a file whose name starts with '-' can be "
       "given as './--=x' or after '--'\n" +
           kHint},
      {"--pro=1", "wusreport: option '--progress' takes no value\n" + kHint},
      {"--jo=x",
       "wusreport: option '--jobs' needs a number of jobs from 1 to 256, not 'x'\n" + kHint},
      {"--ou", "wusreport: option '--output' needs a value\n" + kHint},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arg);
    ReportOptions options;
    std::string error;
    EXPECT_EQ(ParseCommandLine({c.arg}, &options, &error), CommandLine::kError);
    EXPECT_EQ(error, c.error);
  }
}

// Unset or empty gives 0 with no warning. Only "1" to "256" give a count. Anything else, including
// a leading space, a sign or a number too large, gives 0 and a warning.
TEST(OptionsTest, JobsFromEnvironment) {
  const struct {
    const char* value;
    unsigned jobs;
    bool warned;
  } cases[] = {
      {nullptr, 0, false}, {"", 0, false},  {"1", 1, false},          {"256", 256, false},
      {"abc", 0, true},    {"0", 0, true},  {"257", 0, true},         {"4x", 0, true},
      {" 4", 0, true},     {"-1", 0, true}, {"99999999999", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value == nullptr ? "unset" : c.value);
    std::string warning;
    EXPECT_EQ(JobsFromEnvironment(c.value, &warning), c.jobs);
    EXPECT_EQ(!warning.empty(), c.warned) << warning;
    if (c.warned) {
      // Rows that expect a warning never have a null value, so building a string from it is sound.
      EXPECT_EQ(warning, "WUS_JOBS='" + std::string(c.value) +
                             "' is not a number of jobs from 1 to 256; using the default");
    }
  }
}

}  // namespace
}  // namespace wus
