// The property that the whole-program fuzz target checks: wusreport's
// driver over a command line and several files in memory, through the file
// system layer, gives the same outcome (status, console text, every output
// byte for byte) with 1 to 4 jobs and a loading budget of a few pieces as
// with one job and the default budget, and leaves no temporary file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wus::fuzz {

// The input: a command line (up to the first line end, words split at
// blanks; words holding '/' are dropped, so that no real folder is listed),
// then up to kMaxRunFiles files joined by kMergeSeparator, named "a.wus",
// "b.wus", ... in that order. Returns "" iff the property held, else what
// failed.
inline constexpr std::size_t kMaxRunFiles = 6;
std::string CheckWholeRun(std::string_view input);

// Joins a command line and files into an input of CheckWholeRun.
std::string JoinRunInput(std::string_view commandLine, const std::vector<std::string>& files);

}  // namespace wus::fuzz
