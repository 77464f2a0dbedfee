// wusreport's command line: GNU-style options mixed freely with paths, "--"
// ending the options, long options also by any unambiguous prefix (as
// getopt_long takes them). Without any option every argument is a path, as
// it always was. Also the environment's WUS_JOBS and the writing of --help
// and --version.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace wus {

struct ReportOptions {
  std::vector<std::string> paths;  // files and folders, in order
  std::string output;              // -o: the report's path or folder; "" for the usual place
  bool quiet = false;              // -q: no trace on standard output
  bool strict = false;             // --strict: status 3 when an input was skipped or cut short
  bool html = false;               // --html: also the report as an HTML page
  bool xlsx = false;               // --xlsx: also the report as a workbook
  unsigned jobs = 0;               // -j: loader threads; 0 for the default
  bool progress = false;           // --progress: the progress line on standard error
};

enum class CommandLine {
  kRun,      // run with the options
  kHelp,     // print the usage, status 0
  kVersion,  // print the version, status 0
  kError     // bad usage: the message says why, status 2
};

// Parses the arguments after the program's name into `*options`. On kError
// `*error` holds the message lines to print on standard error.
CommandLine ParseCommandLine(const std::vector<std::string>& args, ReportOptions* options,
                             std::string* error);

// The usage text of --help.
const char* UsageText();

// Writes the usage (kHelp) or the version (kVersion) on standard output.
// Returns the exit status: 0, or 1 when the text could not be written
// whole (a closed pipe, a full disk), told on standard error.
int PrintUsageOrVersion(CommandLine what);

// Writes `text` to `out` and flushes it. Returns true iff every byte was
// handed to the system; else `*error` holds the reason.
bool WriteAndFlush(std::FILE* out, std::string_view text, std::string* error);

// The job count that WUS_JOBS asks for, given its value (null when it is
// not set): 0, the default, when it is unset or empty. A value that is not
// a number from 1 to 256 also gives 0, and `*warning` says so.
unsigned JobsFromEnvironment(const char* value, std::string* warning);

// The exit statuses.
inline constexpr int kExitReportWritten = 0;
inline constexpr int kExitReportNotWritten = 1;
inline constexpr int kExitUsageOrMemory = 2;
inline constexpr int kExitStrictInputs = 3;

}  // namespace wus
