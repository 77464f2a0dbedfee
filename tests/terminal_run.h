// Running a shell script on a pseudo-terminal, for the tests of what the
// programs show a terminal (POSIX only).
#pragma once

#ifndef _WIN32

#include <filesystem>
#include <string>

namespace wus::test {

struct TerminalRun {
  int exitStatus = -1;   // -1 when the script did not exit normally
  std::string terminal;  // every byte the script wrote to the terminal
};

// Runs the POSIX shell `script` in the folder `cwd` with its standard
// input, output and error on a new pseudo-terminal of 80 columns in raw
// mode (so a line end reaches the terminal as it was written), as a new
// session whose controlling terminal it is. The script redirects what it
// wants elsewhere; it starts the build's programs through ProgramCommand.
// A script that runs longer than a minute is killed.
TerminalRun RunOnTerminal(const std::string& script, const std::filesystem::path& cwd);

}  // namespace wus::test

#endif
